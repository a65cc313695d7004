#include "staff/screens/staff_card.h"

namespace kv::staff {

// A first card: sized, named and chosen by role; it draws nothing yet.
StaffCard::StaffCard(Role role, StaffLayout layout, int position, QWidget* parent)
    : QWidget(parent), m_role(role), m_layout(layout), m_position(position) {
    setObjectName(QStringLiteral("staffCard"));
    setFixedSize(200, 140);
}

void StaffCard::build() {
    emit built();
}

StaffCard* StaffCard::forEntry(const nlohmann::ordered_json& entry, int position,
                               StaffLayout layout) {
    if (!entry.is_object()) return nullptr;
    const auto type = entry.find("user_type");
    if (type == entry.end() || type->is_null()) return nullptr;
    const bool isInteger = type->is_number_integer() || type->is_number_unsigned();
    const auto value = isInteger ? type->get<std::int64_t>() : -1;
    if (layout == StaffLayout::Phone) {
        if (value == 1) return new CashierDetailM(position);
        return new WaiterDetailM(position);
    }
    switch (value) {
    case 1:
        return new CashierDetail(position);
    case 2:
        return new WaiterDetail(position);
    case 3:
        return new OwnerDetail(position);
    default:
        return new ManagerDetail(position);
    }
}

} // namespace kv::staff
