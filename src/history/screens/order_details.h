// The desktop order history of the ordering body: a rail that switches between the open KOTs and
// the settled orders and filters them by order type, the open KOTs as a grid of cards, the
// settled orders as a table with their details, and the way back to the order screen. The lists
// belong to the history's state object; this screen only switches, searches and draws them.
#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;

namespace kv {

class MasonryLayout;
class OrderDetailsCard;
class OrderDetailsProvider;

class OrderDetails : public QWidget {
    Q_OBJECT
public:
    explicit OrderDetails(QWidget* parent = nullptr);

    // The displayed lists become the whole lists.
    void storeActiveOrderData();
    void storePastOrderData();
    // The searches of the two boxes; each puts its result in the displayed list and redraws.
    void activeOrderSearchFilter(const QString& query);
    void pastOrderSearchFilter(const QString& query);

    // The headers of the settled-order table, in column order.
    static QStringList pastTableHeaders();

    QTableWidget* pastTable() const { return m_pastTable; }
    // The cards of the grid, in list order.
    const QList<OrderDetailsCard*>& cards() const { return m_cards; }
    MasonryLayout* grid() const { return m_grid; }

private:
    QWidget* rail();
    QWidget* activeContent();
    QWidget* pastContent();
    QAbstractButton* railEntry(const QString& name, const QString& label);

    void redraw();
    void redrawRail();
    void redrawActive();
    void redrawPast();
    void fillPastTable();
    void fitPastColumns();
    // The tap on the Past entry: the settled orders of the box under today's date, and today's
    // orders from the back end when online.
    void pastRefresh();
    void onDateBoxTapped();

    bool eventFilter(QObject* watched, QEvent* event) override;

    OrderDetailsProvider* m_provider;
    QAbstractButton* m_activeEntry = nullptr;
    QAbstractButton* m_pastEntry = nullptr;
    QList<QAbstractButton*> m_typeEntries;
    QStackedWidget* m_content = nullptr;

    QWidget* m_activePage = nullptr;
    QWidget* m_activeEmpty = nullptr;
    QLineEdit* m_activeSearch = nullptr;
    QLabel* m_noKotFound = nullptr;
    QScrollArea* m_activeScroll = nullptr;
    MasonryLayout* m_grid = nullptr;
    QList<OrderDetailsCard*> m_cards;

    QWidget* m_pastPage = nullptr;
    QLineEdit* m_pastSearch = nullptr;
    QPushButton* m_dateBox = nullptr;
    QStackedWidget* m_pastBody = nullptr;
    QWidget* m_pastLoading = nullptr;
    QTableWidget* m_pastTable = nullptr;
    QWidget* m_pastEmpty = nullptr;
};

} // namespace kv
