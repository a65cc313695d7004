// The phone layout's waiter card on the staff pages.
#pragma once

#include "staff/screens/staff_card.h"

namespace kv {

class WaiterDetailM : public staff::StaffCard {
    Q_OBJECT
public:
    explicit WaiterDetailM(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Waiter, staff::StaffLayout::Phone, position, parent) {}
};

} // namespace kv
