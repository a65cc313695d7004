// The phone cart page: the order type, the earlier KOTs of the open order or table above the new
// cart lines, the total and the buttons that place, print, clear and settle.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kv {

class GeneralProvider;
class MenuScreenButton;
class MenuScreenProvider;
class TablesProvider;
struct ViewOrderStep;

class ViewOrderM : public QWidget {
    Q_OBJECT
public:
    explicit ViewOrderM(QWidget* parent = nullptr);

    // The stored menu loaded again and the earlier KOTs of the open order or table; runs on the
    // turn of the event loop after the page is made.
    void getData();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildTabs();
    QWidget* buildHeadings();
    QWidget* buildBottom();
    void redraw();
    void redrawLines();
    void placeAddItem();
    void storeSelectedCategoryData();
    void carryOut(const ViewOrderStep& step);
    void replaceWith(QWidget* page);
    void openClearCartDialog();
    void settle();
    void quickSettle();
    void printBill();
    void goBack();

    MenuScreenProvider* generalProvider;
    GeneralProvider* dataProvider;
    TablesProvider* tablesProvider;

    MenuScreenButton* m_takeAwayTab = nullptr;
    MenuScreenButton* m_dineInTab = nullptr;
    MenuScreenButton* m_deliveryTab = nullptr;
    QLabel* m_orderTag = nullptr;
    QScrollArea* m_lineScroll = nullptr;
    QVBoxLayout* m_lines = nullptr;
    QWidget* m_totalRow = nullptr;
    QLabel* m_totalAmount = nullptr;
    MenuScreenButton* m_settle = nullptr;
    MenuScreenButton* m_place = nullptr;
    MenuScreenButton* m_quickSettle = nullptr;
    MenuScreenButton* m_printBill = nullptr;
    MenuScreenButton* m_addItem = nullptr;
    QString m_shownLines; // what the lines area was last built for
    double m_addItemLift = 0.15;
};

} // namespace kv
