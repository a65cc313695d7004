// The customisation pop-up of one menu item: size, add-ons, preferences and a kitchen note, then
// "Add Item". It holds no state of its own: it draws the hub's customisation fields and redraws
// whenever the hub changes.
#pragma once

#include "menu/screens/pop_up_card.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class CustomSquareCheckBox;

namespace kv {

class ElidedLabel;
class MenuScreenProvider;
class PopUpCard;
class PopUpTotalButton;

class ItemCustomizationPopUp : public QWidget {
    Q_OBJECT
public:
    // The item is the one the hub was prepared for (prepareItemCustomization), the entry at that
    // position of the grid's list when the pop-up opened.
    ItemCustomizationPopUp(MenuScreenProvider& hub, int position, QWidget* parent = nullptr);

    // Opens the pop-up as a dialog over the context's window; a tap outside does not close it.
    static ItemCustomizationPopUp* open(QWidget* context, MenuScreenProvider& hub, int position);

    int position() const { return m_position; }
    QWidget* panel() const { return m_panel; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QPushButton* closeButton() const { return m_close; }
    QAbstractButton* addItemButton() const;
    QLineEdit* noteField() const { return m_note; }
    QString headerName() const;
    QString headerPrice() const;
    QString totalText() const;
    QList<QAbstractButton*> sizeRadios() const { return m_sizeRadios; }
    // The card of an add-on group or preference group, as drawn now.
    PopUpCard* addOnCard(int group) const { return m_addOnCards.value(group); }
    PopUpCard* preferenceCard(int group) const { return m_preferenceCards.value(group); }
    QAbstractButton* plusButton(int group, int addOn) const;
    QAbstractButton* minusButton(int group, int addOn) const;
    QString quantityText(int group, int addOn) const;
    CustomSquareCheckBox* preferenceBox(int group, int option) const;

    // The panel's width for a window width: all of a phone's, 1/2.8 of a desktop window.
    static int panelWidthFor(int windowWidth, bool phone);
    // The whole window: the panel is placed inside it.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void refresh();
    void placePanel();
    void addItem();
    QWidget* buildHeader();
    PopUpCard* buildSizeCard();
    PopUpCard* buildAddOnCard(int group);
    PopUpCard* buildPreferenceCard(int group);
    PopUpCard* buildNoteCard();

    MenuScreenProvider& m_hub;
    int m_position;
    QFrame* m_panel = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    QPushButton* m_close = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLineEdit* m_note = nullptr;
    PopUpTotalButton* m_total = nullptr;
    QList<QAbstractButton*> m_sizeRadios;
    QList<PopUpCard*> m_addOnCards;
    QList<PopUpCard*> m_preferenceCards;
    QList<QList<QAbstractButton*>> m_plus;
    QList<QList<QAbstractButton*>> m_minus;
    QList<QList<QLabel*>> m_quantities;
    QList<QList<ElidedLabel*>> m_addOnPrices;
    QList<QList<CustomSquareCheckBox*>> m_preferenceBoxes;
};

} // namespace kv
