// A staff member's card on the staff pages: given only its member's position in the staff list,
// it fetches the list itself, draws the entry there and redraws only itself after its actions.
#pragma once

#include "staff/screens/staff_form_fields.h"

#include <nlohmann/json.hpp>

#include <QWidget>

namespace kv {
namespace staff {

class StaffCard : public QWidget {
    Q_OBJECT
public:
    enum class Role { Cashier, Waiter, Owner, Manager };

    StaffCard(Role role, StaffLayout layout, int position, QWidget* parent = nullptr);

    Role role() const { return m_role; }
    StaffLayout layout() const { return m_layout; }
    int position() const { return m_position; }

    // Fetches the list again; until the answer comes the card keeps what it shows. Only the
    // newest answer is drawn.
    void build();

    // The card a page makes for a staff-list entry: by "user_type" (1 cashier, 2 waiter, 3
    // owner, else manager on the desktop; 1 cashier, else waiter on the phone); none for an entry
    // that is no record or has no "user_type".
    static StaffCard* forEntry(const nlohmann::ordered_json& entry, int position,
                               StaffLayout layout);

signals:
    // A build's answer has been drawn (tests wait on it).
    void built();

private:
    Role m_role;
    StaffLayout m_layout;
    int m_position;
};

} // namespace staff

// The card kinds by the names the pages use.
class CashierDetail : public staff::StaffCard {
    Q_OBJECT
public:
    explicit CashierDetail(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Cashier, staff::StaffLayout::Desktop, position, parent) {}
};
class WaiterDetail : public staff::StaffCard {
    Q_OBJECT
public:
    explicit WaiterDetail(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Waiter, staff::StaffLayout::Desktop, position, parent) {}
};
class OwnerDetail : public staff::StaffCard {
    Q_OBJECT
public:
    explicit OwnerDetail(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Owner, staff::StaffLayout::Desktop, position, parent) {}
};
class ManagerDetail : public staff::StaffCard {
    Q_OBJECT
public:
    explicit ManagerDetail(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Manager, staff::StaffLayout::Desktop, position, parent) {}
};
class CashierDetailM : public staff::StaffCard {
    Q_OBJECT
public:
    explicit CashierDetailM(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Cashier, staff::StaffLayout::Phone, position, parent) {}
};
class WaiterDetailM : public staff::StaffCard {
    Q_OBJECT
public:
    explicit WaiterDetailM(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Waiter, staff::StaffLayout::Phone, position, parent) {}
};

} // namespace kv
