// What the tables page tests share: fresh folders, preferences and boxes, the registry with the
// hub, the table state and the online flag, table records written straight into the box, and a
// window with a route stack whose routes and toasts are recorded.
#pragma once

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "menu/menu_screen_provider.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"
#include "tables/screens/table_card.h"
#include "tables/screens/tables.h"
#include "tables/screens/tables_m.h"
#include "tables/tables_provider.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>

namespace tablestest {

using Json = nlohmann::ordered_json;

using kvtest::t;

inline Json reservation(const char* table, const char* name, const char* date, const char* time) {
    return {{"reservation_table_number", table},
            {"customer_name", name},
            {"customer_phone", "91-9876543210-IN"},
            {"booking_date", date},
            {"booking_time", time},
            {"status", "Cooking"}};
}

struct TablesRun {
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    kv::ManualConnectivitySource* connectivity = nullptr;
    kvtest::PageWindow page; // where show() puts the tables page

    TablesRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        kv::SharedPages::reset();
        QVERIFY(kv::AppPref::init());
        QVERIFY(kv::Boxes::openAll(folders.documents() + QStringLiteral("/KavrelloPOS")));
        kv::AppPref::setShopCurrency(QStringLiteral("Rs."));
        kv::AppPref::setShopId(QStringLiteral("42"));
        registry.emplace();
        registry->add<kv::MenuScreenProvider>(QStringLiteral("MenuScreenProvider"));
        registry->add<kv::TablesProvider>(QStringLiteral("TablesProvider"));
        registry->add<kv::GeneralProvider>(QStringLiteral("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
    }
    ~TablesRun() {
        page.close();
        registry.reset();
        kv::SharedPages::reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    kv::MenuScreenProvider& hub() { return kv::AppRegistry::get<kv::MenuScreenProvider>(); }
    kv::TablesProvider& tables() { return kv::AppRegistry::get<kv::TablesProvider>(); }
    kv::GeneralProvider& general() { return kv::AppRegistry::get<kv::GeneralProvider>(); }

    // Writes a table record as the order screens and the dialogs leave it.
    void storeTable(const QString& number, const QString& status, const Json& kots = Json::array(),
                    const Json& reservations = Json::array()) {
        auto record = std::make_shared<kv::OfflineTableListModel>();
        record->tableStatus = status;
        record->tableNumber = number;
        record->kotList = kots;
        record->reservationList = reservations;
        record->reservationMark = reservations.empty() ? QString() : QStringLiteral("Reserved");
        record->tableShopId = QStringLiteral("42");
        auto box = kv::BoxStore::instance()
                       .box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
                       .value();
        QVERIFY(box.put(kv::BoxKey(number), record).ok());
    }
    std::shared_ptr<kv::OfflineTableListModel> record(const QString& number) {
        return tables().tableBox().get(kv::BoxKey(number));
    }

    // The tables page of that layout as the only page of a shown window.
    kv::TablesPage* show(bool phone, Qt::LayoutDirection direction = Qt::LeftToRight) {
        kv::Navigator* navigator = page.build();
        kv::TablesPage* tablesPage = phone ? static_cast<kv::TablesPage*>(new kv::TablesM)
                                           : static_cast<kv::TablesPage*>(new kv::Tables);
        navigator->push(tablesPage);
        page.stage(phone ? kvtest::phoneWindow : kvtest::desktopWindow, direction);
        page.addToasts();
        return tablesPage;
    }
    // A page maker that makes an empty page of that name, standing in for a higher area's page.
    static void installStandIn(kv::SharedPages::Page page, const QString& name) {
        kv::SharedPages::set(page, [name](bool phone) -> QWidget* {
            auto* widget = new QWidget;
            widget->setObjectName(name + (phone ? QStringLiteral("M") : QString()));
            return widget;
        });
    }
};

} // namespace tablestest
