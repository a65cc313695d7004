// The tile of one menu item in the item grid: picture, name, price and vegetarian mark; a tap
// puts the item into the cart or opens its customisation pop-up.
#pragma once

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
    void placePicture();
    QRectF textArea() const;

    MenuScreenProvider& m_hub;
    GeneralProvider& m_general;
    int m_position;
    NetworkImage* m_picture;
    SplashShimmer* m_shimmer;
    // Children, so the mark stays above the picture.
    SvgPicture* m_vegMark;
    SvgPicture* m_nonVegMark;
    QUrl m_pictureUrl;
};

} // namespace kv
