/*
 * Builds the order details page on a placeholder base and adds a centred button that switches the
 * shared menu provider to option 1.
 */
#include "history/screens/order_details.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "menu/menu_screen_provider.h"

#include <QLayout>
#include <QPushButton>

namespace kv {

OrderDetails::OrderDetails(QWidget* parent)
    : PlaceholderPage(QStringLiteral("OrderDetails"), parent) {
    auto* menu = new QPushButton(AppLocalizations::of(this)->text(u"Menu"), this);
    menu->setObjectName(QStringLiteral("orderDetailsMenuButton"));
    menu->setCursor(Qt::PointingHandCursor);
    connect(menu, &QPushButton::clicked, this,
            [] { AppRegistry::get<MenuScreenProvider>().updateSelectedOption(1); });
    layout()->addWidget(menu);
    // Must follow addWidget, because the layout can align only a widget it already holds.
    layout()->setAlignment(menu, Qt::AlignHCenter);
}

} // namespace kv
