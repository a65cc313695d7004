// The tables page of the ordering body, desktop and phone from one source: every table as a card
// in table-number order, and the actions on the tables as a whole (add, reserve, upload and, on
// the desktop, back to the menu).
#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QScrollArea;

namespace kv {

class CardFlowLayout;
class MenuScreenProvider;
class TableCard;
class TablesProvider;

class TablesPage : public QWidget {
    Q_OBJECT
public:
    bool isPhoneLayout() const { return m_phone; }
    // The table numbers of the cards, in the order they are shown.
    const QStringList& shownTables() const { return m_shown; }
    TableCard* card(const QString& tableNumber) const { return m_cards.value(tableNumber); }

protected:
    TablesPage(bool phone, QWidget* parent);

private:
    // Follows the table box: cards already shown stay as they are, new tables get theirs.
    void redraw();
    void layOutCards();
    QWidget* titleBar();
    QWidget* legend();
    QPushButton* actionButton(const QString& objectName, const QString& label,
                              const QString& picture);

    bool m_phone;
    MenuScreenProvider* m_hub;
    TablesProvider* m_tables;
    QPushButton* m_reservationButton = nullptr;
    QWidget* m_noTableFound = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_cardArea = nullptr;
    CardFlowLayout* m_flow = nullptr;
    QHash<QString, TableCard*> m_cards;
    QStringList m_shown;
    bool m_redrawing = false;
    bool m_redrawAgain = false;
};

// The desktop page, shown by the desktop ordering body while its selected page is 3.
class Tables : public TablesPage {
    Q_OBJECT
public:
    explicit Tables(QWidget* parent = nullptr) : TablesPage(false, parent) {}
};

} // namespace kv
