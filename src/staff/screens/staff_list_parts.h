// What the desktop and phone staff lists share: the list state that fetches the staff anew on
// each build and draws only the newest answer, the role legend, the cards' wrapping flow and the
// no-staff picture.
#pragma once

#include "foundation/async_task.h"
#include "staff/screens/staff_form_fields.h"

#include <nlohmann/json.hpp>

#include <QLayout>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace kv {

class Route;

namespace staff {

class StaffAddForm;
class StaffCard;

// Cards in reading order, wrapped into further rows; right to left the rows start at the right.
class StaffFlowLayout : public QLayout {
public:
    explicit StaffFlowLayout(int gap, QWidget* parent = nullptr);
    ~StaffFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_gap;
};

// A plain horizontal line of that thickness and colour.
QWidget* staffDividerLine(int height, const QColor& color);

// The four role colours in legend order: Owner, Manager, Cashier, Waiter.
QList<QColor> staffRoleColours();

// The role legend: on the desktop four chips (a small square of the role's colour, then its
// name), on the phone four equal boxes in the role's colour with the name centred. Object names
// "staffLegend" and "staffLegend_Owner" ... "staffLegend_Waiter".
QWidget* staffLegend(StaffLayout layout, const QWidget* context);

// The staff list's state, shared by StaffManagement and StaffManagementM. It keeps the add
// dialog's entries for as long as the list is shown and fetches the list on every build.
class StaffListBody : public QWidget {
    Q_OBJECT
public:
    StaffListBody(StaffLayout layout, QWidget* parent = nullptr);
    ~StaffListBody() override;

    StaffLayout staffLayout() const { return m_layout; }
    StaffAddForm& addForm() const { return *m_addForm; }
    // The cards shown now, in list order.
    QList<StaffCard*> cards() const;
    bool isNoStaffShown() const;
    // Whether an answer has been drawn since the last build began.
    bool isDrawn() const { return m_drawn; }

    // Asks for the staff list again; only the newest build's answer is drawn.
    void build();
    // The add dialog over the page.
    Route* showAddStaffDialog();
    // The success dialog; the list is drawn again as it opens and as it closes.
    Route* showStaffAddDialog();

signals:
    // A build's answer has been drawn (tests wait on it).
    void drawn();

protected:
    // While the request runs, and with its answer (an empty list when it failed).
    virtual void drawLoading() = 0;
    virtual void drawList(const nlohmann::ordered_json& list) = 0;

    // The members of the list: their cards in a wrapping flow, or the no-staff picture when no
    // entry gives a card (an empty list, a refused request's fallback text).
    QWidget* membersView(const nlohmann::ordered_json& list);
    // The "Add Staff" button ("addStaffButton") that opens the add dialog.
    QWidget* addStaffButton();

private:
    QCoro::Task<> load(std::uint64_t generation);

    StaffLayout m_layout;
    StaffAddForm* m_addForm;
    std::uint64_t m_generation = 0;
    bool m_drawn = false;
    QPointer<QWidget> m_members;
};

} // namespace staff
} // namespace kv
