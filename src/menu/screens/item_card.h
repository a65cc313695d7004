// The tile of one menu item in the item grid: picture, name, price and vegetarian mark; a tap
// puts the item into the cart or opens its customisation pop-up.
#pragma once

#include "menu/screens/menu_text.h"

#include <QAbstractButton>
#include <QUrl>

class NetworkImage;
class SvgPicture;

namespace kv {

class GeneralProvider;
class MenuItem;
class MenuScreenProvider;
class SplashShimmer;

class ItemCard : public QAbstractButton {
    Q_OBJECT
public:
    // The item is the entry at that position of the hub's shownItemList, looked up at every draw
    // and tap. The shared hub and online flag come from the application's registry.
    explicit ItemCard(int position, QWidget* parent = nullptr);
    ItemCard(MenuScreenProvider& hub, GeneralProvider& general, int position,
             QWidget* parent = nullptr);

    int position() const { return m_position; }
    // Shows the entry at another position: a grid hands its tiles on as the cashier scrolls.
    void setPosition(int position);
    // The picture address now shown; empty when the tile shows no picture.
    QUrl pictureUrl() const { return m_pictureUrl; }
    bool showsPicture() const { return !m_pictureUrl.isEmpty(); }
    NetworkImage* picture() const { return m_picture; }
    // What the tile shows as a person reads it.
    QString nameText() const;
    QStringList nameLines() const;
    QString priceText() const;
    bool showsNonVegMark() const;

    // The address of a menu picture: the first back end's "/FoodItemImages/" and the file name
    // as one path segment. Empty when that back end's address is not set.
    static QUrl foodItemImageUrl(const QString& fileName);

    // Prepares the hub's customisation state for the tile's item and opens the pop-up.
    void showItemCustomizationPopUp();

    QSize sizeHint() const override { return {160, 176}; }
    QSize minimumSizeHint() const override { return {110, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool itemAt(MenuItem& item) const;
    void tap();
    void refresh();
    // The online flag decides the picture; the clock text that the same object announces every
    // second changes nothing here.
    void followConnectivity();
    void placePicture();
    QRectF textArea() const;
    // The name as drawn at the tile's width, measured again only when the text, the width, the
    // line limit, the direction or the font has changed: fitting lays the text out at every size
    // from the largest down.
    const FittedText& fittedName(const QString& name) const;

    MenuScreenProvider& m_hub;
    GeneralProvider& m_general;
    int m_position;
    NetworkImage* m_picture;
    SplashShimmer* m_shimmer;
    // Children, so the mark stays above the picture.
    SvgPicture* m_vegMark;
    SvgPicture* m_nonVegMark;
    QUrl m_pictureUrl;
    bool m_online = false;
    struct NameFit {
        QString text;
        qreal width = -1;
        int maxLines = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QFont font;
        FittedText fitted;
    };
    mutable NameFit m_nameFit;
};

} // namespace kv
