// The phone order history, middle tab of the phone ordering page: open KOTs or settled orders,
// with the order-type filter, the searches and the date pick.
#pragma once

#include <QWidget>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class OrderDetailsMLazyList;
class OrderDetailsMShimmer;
class OrderDetailsProvider;

class OrderDetailsM : public QWidget {
    Q_OBJECT
public:
    explicit OrderDetailsM(QWidget* parent = nullptr);

    // What the screen shows now, for tests and tools.
    QLineEdit* activeSearchField() const { return m_activeSearch; }
    QLineEdit* pastSearchField() const { return m_pastSearch; }
    int shownCardCount() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Each showing of the tab opens on the active list under the filter All.
    void start();
    void redraw();
    void chooseTimeline(qint64 timeline);
    void chooseOrderType(qint64 orderType);
    void openDatePicker();
    void activeOrderSearchFilter(const QString& query);
    void pastOrderSearchFilter(const QString& query);
    QWidget* makePastCard(int position, QWidget* parent);
    void openPastOrder(int position);

    OrderDetailsProvider* m_provider;
    bool m_started = false;
    bool m_stale = false;
    QPushButton* m_activeButton;
    QPushButton* m_pastButton;
    std::array<QPushButton*, 4> m_typeButtons{};
    QWidget* m_pastRow;
    QLineEdit* m_pastSearch;
    QPushButton* m_dateBox;
    QWidget* m_activeEmpty;
    QLineEdit* m_activeSearch;
    OrderDetailsMLazyList* m_activeList;
    QLabel* m_noKot;
    OrderDetailsMLazyList* m_pastList;
    OrderDetailsMShimmer* m_shimmer;
    QWidget* m_pastEmpty;
};

} // namespace kv
