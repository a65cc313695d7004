// What the phone stock page tests share: the demo shop 101 on the local back end with its
// catalogue and stock services, the state objects the pages look up, a connectivity source the
// test drives, and helpers that walk the frame, its tabs and the item page as a person would.
#pragma once

#include "screen_sizes_fixture.h"

#include "catalogue/general_helper.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/cashier_drawer.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/demo_shop.h"
#include "local_backend/stock_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "printing/printer_provider.h"
#include "reports/reports_provider.h"
#include "reports/screens/configure_item_page.h"
#include "reports/screens/configure_stock_m.h"
#include "reports/screens/inventory_home_page_m.h"
#include "reports/screens/view_stock_m.h"
#include "support/event_turns.h"
#include "support/owner_page_run.h"

#include <nlohmann/json.hpp>

#include <QPushButton>

#include <algorithm>

namespace inventoryphonetest {

using Json = nlohmann::ordered_json;

using kvtest::t;

// A value as JSON text, so figures compare as a person reads them ("17", "-1", "null").
inline QString dumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

using reportsizes::phoneSize;
inline const QString displayPath = kvtest::StockService::pathOf(t("DisplayStock"));
inline const QString insertPath = kvtest::StockService::pathOf(t("InsertItemStock"));
inline const QString listingPath =
    kvtest::CatalogueService::pathOf(t("GetItemDetailsByShopIdMasterStock"));
inline const QString variantPath = kvtest::CatalogueService::pathOf(t("GetVariantList"));

// The demo shop's stock items: tea 101 and coffee 102 (Beverages), the pizza 201 with the
// variants Regular 11 and Large 12 (Pizza), the biryani 301 (Rice).
struct InventoryPhoneRun : kvtest::OwnerPageRun {
    kv::ManualConnectivitySource* connectivity = nullptr;

    // A staff sign-in stores the cashier "asha" and "isDemoMode" false; without one, only the
    // shop is stored, as on an owner's device.
    explicit InventoryPhoneRun(bool staffSignedIn = true) {
        QVERIFY(kv::Boxes::openAll(folders.documents() + t("/KavrelloPOS")));
        kvtest::installDemoShop(backend);
        startBackend();
        kv::AppPref::setShopName(t("Kavrello Demo Kitchen"));
        if (staffSignedIn) {
            kv::AppPref::setUserName(t("asha"));
            kv::AppPref::setUserType(t("1"));
            kv::AppPref::setIsDemoMode();
        }
        registry->add<kv::GeneralProvider>(t("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source),
                                                         [] { return fixedNow(); });
        });
        registry->add<kv::MenuScreenProvider>(t("MenuScreenProvider"));
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
        registry->add<kv::ReportsProvider>(t("ReportsProvider"));
        hub().setUploadPause(0);
    }
    ~InventoryPhoneRun() override {
        closeDown();
        registry.reset();
        kv::BoxStore::instance().reset();
    }

    kv::ReportsProvider& reports() { return kv::AppRegistry::get<kv::ReportsProvider>(); }
    kv::GeneralHelper& catalogueState() { return kv::AppRegistry::get<kv::GeneralHelper>(); }
    kv::MenuScreenProvider& hub() { return kv::AppRegistry::get<kv::MenuScreenProvider>(); }
    kv::GeneralProvider& general() { return kv::AppRegistry::get<kv::GeneralProvider>(); }
    kvtest::CatalogueService& catalogue() {
        return *backend.findChild<kvtest::CatalogueService*>();
    }
    kvtest::StockService& stock() { return *backend.findChild<kvtest::StockService*>(); }

    // The toasts shown so far, each "S:" or "F:" and its text; safe to read again (QTRY_COMPARE
    // reads twice).
    QStringList shownToasts() {
        window.toastClock().advance(60000);
        return toasts;
    }

    void goOffline() {
        general().checkNetwork();
        connectivity->deliver(t("none"));
    }

    // The frame on that tab (1 View Stock, 2 Configure Stock) with the tab's first read drawn.
    kv::InventoryHomePageM* openFrame(int tab = 1, Qt::LayoutDirection direction = Qt::LeftToRight,
                                      bool waitForTab = true) {
        reports().updateSelectedTab(tab);
        auto* frame = open<kv::InventoryHomePageM>(phoneSize, direction);
        if (waitForTab) answered();
        return frame;
    }
    kv::InventoryHomePageM* frame() const {
        return qobject_cast<kv::InventoryHomePageM*>(
            window.navigator()->routes().first()->widget());
    }
    kv::ViewStockM* viewStock() const {
        return qobject_cast<kv::ViewStockM*>(frame()->tabContent());
    }
    kv::ConfigureStockM* configureStock() const {
        return qobject_cast<kv::ConfigureStockM*>(frame()->tabContent());
    }
    kv::ConfigureItemPage* itemPage() const {
        kv::Route* top = window.navigator()->topRoute();
        return top ? qobject_cast<kv::ConfigureItemPage*>(top->widget()) : nullptr;
    }

    // The line or tile named "<prefix><n>" whose own label "<label><n>" reads the text; 0 if none.
    int numberOf(const char* prefix, const char* label, const QString& text) const {
        for (int number = 1; number < 50; ++number) {
            if (!shown(QString::fromLatin1(prefix) + QString::number(number))) return 0;
            const QString name = QString::fromLatin1(label) + QString::number(number);
            auto* found = shown<QLabel>(name);
            if (found && (found->text() == text || found->toolTip() == text)) return number;
        }
        return 0;
    }
    // The names shown by the lines or tiles, in order.
    QStringList namesShown(const char* prefix, const char* label) const {
        QStringList names;
        for (int number = 1; shown(QString::fromLatin1(prefix) + QString::number(number));
             ++number) {
            auto* found = shown<QLabel>(QString::fromLatin1(label) + QString::number(number));
            names << (found ? found->text() : t("<none>"));
        }
        return names;
    }
    void clickNamed(const QString& name) {
        QWidget* target = shown(name);
        QVERIFY2(target, qPrintable(name));
        click(target);
    }

    // From the Configure Stock tab: the category's item page, its items read.
    kv::ConfigureItemPage* openCategory(const char* name) {
        const int number =
            numberOf("configureStockCategory", "configureStockCategoryName", t(name));
        if (number == 0) {
            QTest::qFail(qPrintable(t("no category ") + t(name)), __FILE__, __LINE__);
            return nullptr;
        }
        clickNamed(t("configureStockCategory") + QString::number(number));
        answered();
        return itemPage();
    }
    // On the item page: opens the tile of that item.
    void openTile(const char* item) {
        const int number = numberOf("configureItemTile", "configureItemName", t(item));
        QVERIFY2(number > 0, item);
        clickNamed(t("configureItemTile%1Header").arg(number));
    }
    // Types the entries (one for an item without variants, else one per variant; an empty text
    // leaves its field empty) and presses Save; the save's answers have arrived afterwards.
    void enter(const QStringList& entries) {
        if (entries.size() == 1 && shown("configureItemAdd")) {
            if (!entries.first().isEmpty()) typeInto("configureItemAdd", entries.first());
        } else {
            for (int k = 0; k < entries.size(); ++k)
                if (!entries.at(k).isEmpty())
                    typeInto(qPrintable(t("configureItemAdd%1").arg(k + 1)), entries.at(k));
        }
    }
    void save() {
        click("configureItemSave");
        answered();
    }

    // The bodies of the stock inserts received, in arrival order.
    QList<Json> inserts() const {
        QList<Json> bodies;
        for (const auto& request : backend.requestsTo(insertPath))
            bodies << Json::parse(request.body.toStdString(), nullptr, false);
        return bodies;
    }
    // The inserts as "item/size=stock", sorted (the inserts of one save run side by side).
    QStringList sentTotals() const {
        QStringList totals;
        for (const Json& body : inserts())
            totals << t("%1/%2=%3")
                          .arg(QString::fromStdString(body.value("itemid", Json()).dump()),
                               QString::fromStdString(body.value("sizeid", Json()).dump()),
                               QString::fromStdString(body.value("stock", Json()).dump()));
        std::sort(totals.begin(), totals.end());
        return totals;
    }
    // The stock view's figure of the item (and size name) on the back end now, as text.
    QString backendStock(const char* item, const char* size = nullptr) const {
        for (const Json& row : backend.findChild<kvtest::StockService*>()->stockRows()) {
            if (row.value("item_name", std::string()) != item) continue;
            const Json& rowSize = row.contains("size_name") ? row["size_name"] : Json();
            if ((size == nullptr && rowSize.is_null()) ||
                (size != nullptr && rowSize.is_string() && rowSize.get<std::string>() == size))
                return dumped(row.value("stock", Json()));
        }
        return t("<none>");
    }
};

} // namespace inventoryphonetest
