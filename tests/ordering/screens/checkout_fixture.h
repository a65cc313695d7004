// What the order screen and checkout tests share: the menu tiles' run (folders, preferences,
// boxes, a stored menu, a window with a route stack and a toast clock) plus the table, printing,
// order history and online-order state objects, and helpers to store tables and open orders.
#pragma once

#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "history/order_details_provider.h"
#include "menu/screens/menu_screens_fixture.h"
#include "online/online_ordering_provider.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QApplication>
#include <QTest>

namespace checkouttest {

using Json = nlohmann::ordered_json;
using menutest::t;

struct Checkout : menutest::MenuScreens {
    explicit Checkout(const Json& categories = menutest::menuCategories())
        : MenuScreens(categories) {
        kv::AppPref::setUserName(QStringLiteral("cashier1"));
        kv::AppPref::setUserCode(QStringLiteral("AB"));
        kv::AppPref::setShopCountryCode(QStringLiteral("IN"));
        registry->add<kv::TablesProvider>(QStringLiteral("TablesProvider"));
        registry->add<kv::PrinterProvider>(QStringLiteral("PrinterProvider"));
        registry->add<kv::OrderDetailsProvider>(QStringLiteral("OrderDetailsProvider"));
        registry->add<kv::OnlineOrderingProvider>(QStringLiteral("OnlineOrderingProvider"));
    }

    kv::TablesProvider& tables() { return kv::AppRegistry::get<kv::TablesProvider>(); }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    kv::OrderDetailsProvider& history() { return kv::AppRegistry::get<kv::OrderDetailsProvider>(); }
    kv::OnlineOrderingProvider& online() {
        return kv::AppRegistry::get<kv::OnlineOrderingProvider>();
    }

    // A free table of this shop, as the table download stores it.
    void addTable(const QString& number) {
        auto record = std::make_shared<kv::OfflineTableListModel>();
        record->tableStatus = QStringLiteral("Available");
        record->tableNumber = number;
        record->tableShopId = kv::AppPref::getShopId().value_or(QString());
        auto box = kv::BoxStore::instance().box<kv::OfflineTableListModel>(
            kv::Boxes::offlineTableListDatabase());
        QVERIFY(box);
        QVERIFY(box.value().put(kv::BoxKey(number), record));
    }

    // Puts the items at these positions of the selected category into the cart, one unit each.
    void addPlainItems(std::initializer_list<int> positions) {
        for (int position : positions)
            QVERIFY(hub().addPlainItem(hub().categoryItemList().at(position)));
    }
};

// The child of that name and type, warning when there is none so a failing lookup names itself.
template <typename T> T* part(const QWidget* screen, const char* name) {
    T* found = screen->findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("no %s", name);
    return found;
}

// Widgets added to a shown screen appear once the event loop has run.
inline bool shows(const QWidget* screen, const char* name) {
    QApplication::processEvents();
    const QWidget* widget = screen->findChild<QWidget*>(QString::fromLatin1(name));
    return widget && widget->isVisibleTo(screen);
}

// A stored order's field as text: strings as they are, anything else as JSON, "<absent>" when
// the key is missing.
inline QString field(const Json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end()) return QStringLiteral("<absent>");
    return found->is_string() ? QString::fromStdString(found->get<std::string>())
                              : QString::fromStdString(found->dump());
}

} // namespace checkouttest
