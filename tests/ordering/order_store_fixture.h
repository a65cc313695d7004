// What the placing and the settle tests both start from: fresh folders, preferences and boxes, the
// given menu stored and loaded, and the registry with the order hub, the tables and printing; with
// readers of the stored open orders and tables.
#pragma once

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "harness/test_folders.h"
#include "menu/menu_fixture.h"
#include "menu/menu_records.h"
#include "menu/menu_screen_provider.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace ordertest {

struct OrderStoreRun {
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;

    // Shop 42 paying in "Rs.", staff "cashier1" with KOT prefix "AB".
    explicit OrderStoreRun(const nlohmann::ordered_json& menu) {
        using kv::AppPref;
        AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(AppPref::init());
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(folders.documents() + QStringLiteral("/KavrelloPOS")));
        AppPref::setShopCurrency(QStringLiteral("Rs."));
        AppPref::setShopId(QStringLiteral("42"));
        AppPref::setUserName(QStringLiteral("cashier1"));
        AppPref::setUserCode(QStringLiteral("AB"));
        QVERIFY(kvtest::storeOfflineMenu(menu));

        registry.emplace();
        registry->add<kv::MenuScreenProvider>(QStringLiteral("MenuScreenProvider"));
        registry->add<kv::TablesProvider>(QStringLiteral("TablesProvider"));
        registry->add<kv::PrinterProvider>(QStringLiteral("PrinterProvider"));
        hub().getRestaurantMenuFromDatabase();
    }
    ~OrderStoreRun() {
        registry.reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
    }

    kv::MenuScreenProvider& hub() { return kv::AppRegistry::get<kv::MenuScreenProvider>(); }
    kv::TablesProvider& tables() { return kv::AppRegistry::get<kv::TablesProvider>(); }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }

    std::shared_ptr<kv::OfflineActiveOrderListModel> openOrder(const QString& number) {
        return hub().orderBox().get(kv::BoxKey(number));
    }
    std::shared_ptr<kv::OfflineTableListModel> table(const QString& number) {
        return hub().tableBox().get(kv::BoxKey(number));
    }
};

} // namespace ordertest
