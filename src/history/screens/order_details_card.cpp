#include "history/screens/order_details_card.h"

#include "foundation/app_registry.h"
#include "history/order_details_provider.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv {

// TODO(history): the card is being built; this shows the KOT number only.
OrderDetailsCard::OrderDetailsCard(int position, QWidget* parent)
    : QFrame(parent), m_position(position) {
    setObjectName(QStringLiteral("orderDetailsCard"));
    auto* layout = new QVBoxLayout(this);
    const auto& list = AppRegistry::get<OrderDetailsProvider>().displayedActiveOrdersList();
    QString kot;
    if (position >= 0 && position < int(list.size()) && list[position].contains("kot_no") &&
        list[position]["kot_no"].is_string())
        kot = QString::fromStdString(list[position]["kot_no"].get<std::string>());
    layout->addWidget(new QLabel(kot));
}

} // namespace kv
