// The phone layout's cashier card on the staff pages.
#pragma once

#include "staff/screens/staff_card.h"

namespace kv {

class CashierDetailM : public staff::StaffCard {
    Q_OBJECT
public:
    explicit CashierDetailM(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Cashier, staff::StaffLayout::Phone, position, parent) {}
};

} // namespace kv
