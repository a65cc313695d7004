// What the desktop inventory page tests share: shop 101 on the local back end with a small
// catalogue and its stock service, the inventory, catalogue, menu and printer state registered as
// the application registers them, the cashier frame and the role choice as named stand-ins, and a
// window with a route stack and a captured toast queue.
#pragma once

#include "catalogue/general_helper.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/stock_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "printing/printer_provider.h"
#include "reports/reports_provider.h"
#include "reports/screens/inventory_configure_stock.h"
#include "reports/screens/inventory_home_page.h"
#include "reports/screens/inventory_parts.h"
#include "reports/screens/inventory_view_stock.h"
#include "support/event_turns.h"
#include "support/owner_page_run.h"

#include <QTableWidget>

#include <nlohmann/json.hpp>

namespace inventorydesktoptest {

using Json = nlohmann::ordered_json;

using kvtest::t;

inline const QString insertPath = kvtest::StockService::pathOf(t("InsertItemStock"));
inline const QString viewPath = kvtest::StockService::pathOf(t("DisplayStock"));
inline const QString listingPath =
    kvtest::CatalogueService::pathOf(t("GetItemDetailsByShopIdMasterStock"));

// The shop's counter menu: two categories; items without variants and items with two.
inline Json inventoryDesktopMenu() {
    const auto item = [](int id, const char* name, const Json& price) {
        return Json{{"ItemId", id},
                    {"ItemName", name},
                    {"Price", price},
                    {"SizeId", 0},
                    {"ItemImage", ""},
                    {"NonVegType", 0},
                    {"item_code", ""},
                    {"IsSizeAvailable", 0},
                    {"IsPreference", 0},
                    {"IsCustom", 0},
                    {"item_tax_list", Json::array()},
                    {"SizeListWidget", Json::array()},
                    {"FoodItemCustomizationwidgetList", Json::array()},
                    {"FooditemprefrencewidgetList", Json::array()}};
    };
    const auto sized = [&](int id, const char* name, Json sizes) {
        Json entry = item(id, name, 0);
        entry["IsSizeAvailable"] = 1;
        entry["SizeListWidget"] = std::move(sizes);
        return entry;
    };
    const auto size = [](int id, const char* name, const Json& price) {
        return Json{
            {"SizeName", name}, {"SizeId", id}, {"Price", price}, {"item_tax_list", Json::array()}};
    };
    const auto category = [](int id, const char* name, Json items) {
        return Json{{"CategryId", id},   {"CategryName", name}, {"CategryImage", ""},
                    {"Description", ""}, {"ItemList", nullptr}, {"ItemListWidget", items}};
    };
    return Json::array(
        {category(1, "Starters",
                  Json::array({item(401, "Chicken Tikka", 220),
                               sized(402, "TIKKA ROLL",
                                     Json::array({size(21, "S", 90), size(22, "M", 120)})),
                               item(403, "Paneer Roll", 150.5)})),
         category(
             2, "Drinks",
             Json::array({item(501, "Lassi", 60),
                          sized(502, "Cold Coffee",
                                Json::array({size(31, "Small", 80), size(32, "Large", 110)}))}))});
}

struct InventoryDesktopRun : kvtest::OwnerPageRun {
    kvtest::CatalogueService catalogue{backend, Json(101)};
    kvtest::StockService stock{backend, catalogue};

    InventoryDesktopRun() {
        catalogue.loadMenu(inventoryDesktopMenu());
        // Never stocked (-1), stocked, run out.
        catalogue.setStock(401, std::nullopt, -1);
        catalogue.setStock(402, 21, 4);
        catalogue.setStock(402, 22, 2);
        catalogue.setStock(403, std::nullopt, 0);
        catalogue.setStock(501, std::nullopt, 12);
        catalogue.setStock(502, 31, -1);
        catalogue.setStock(502, 32, 0);
        startBackend();
        kv::AppPref::setUserType(t("1"));
        registry->add<kv::ReportsProvider>(t("ReportsProvider"));
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
        registry->add<kv::MenuScreenProvider>(t("MenuScreenProvider"));
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        using Page = kv::SharedPages::Page;
        for (auto [page, name] : {std::pair{Page::CashierHome, "HomePage"},
                                  std::pair{Page::RoleChoice, "LoginDashboardPage"}}) {
            kv::SharedPages::set(page, [name](bool) -> QWidget* {
                return new kv::PlaceholderPage(t(name), nullptr);
            });
        }
    }
    ~InventoryDesktopRun() override { closeDown(); }

    kv::ReportsProvider& reports() { return kv::AppRegistry::get<kv::ReportsProvider>(); }

    // The page on a fresh window, once both of its reads have been answered.
    kv::InventoryHomePage* openPage(Qt::LayoutDirection direction = Qt::LeftToRight) {
        auto* page = open<kv::InventoryHomePage>(desktopSize, direction);
        answered();
        return page;
    }
    kv::InventoryHomePage* page() const {
        return qobject_cast<kv::InventoryHomePage*>(window.navigator()->topRoute()->widget());
    }

    void click(const QString& name) { OwnerPageRun::click(name.toUtf8().constData()); }
    using OwnerPageRun::click;

    // Configure Stock, the category, then the item's tile opened.
    void openItem(int category, const QString& itemName) {
        click("inventoryConfigureStockEntry");
        click(t("inventoryCategoryTile_%1").arg(category));
        const Json& items = reports().shownItems();
        for (std::size_t at = 0; at < items.size(); ++at)
            if (items[at].value("item_Name", std::string()) == itemName.toStdString()) {
                click(t("inventoryItemTile_%1").arg(at));
                return;
            }
        QFAIL(qPrintable(t("no item ") + itemName));
    }
    // Fills the open item's fields: its one field, or one per variant.
    void fillEntries(const QStringList& entries) {
        if (shown("inventoryAddStockField")) {
            typeInto("inventoryAddStockField", entries.value(0));
            return;
        }
        for (int field = 0; field < entries.size(); ++field)
            typeInto(t("inventoryVariantField_%1").arg(field).toUtf8().constData(),
                     entries.at(field));
    }

    // The rows View Stock shows, as "name|size|stock", and whether each is drawn red.
    QStringList stockTable(QList<bool>* red = nullptr) const {
        QStringList rows;
        auto* table = shown<QTableWidget>("inventoryStockTable");
        if (!table) return rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            bool allRed = true;
            for (int column = 0; column < table->columnCount(); ++column) {
                cells << table->item(row, column)->text();
                allRed =
                    allRed && table->item(row, column)->foreground().color() == QColor(0xFFF44336);
            }
            rows << cells.join(u'|');
            if (red) *red << allRed;
        }
        return rows;
    }
    // The stock the back end holds now, as "name|size|stock" (the stock view's rows).
    QStringList backendStock() const {
        QStringList rows;
        for (const Json& row : stock.stockRows())
            rows << QString::fromStdString(row["item_name"].get<std::string>()) + u'|' +
                        (row["size_name"].is_null()
                             ? t("-")
                             : QString::fromStdString(row["size_name"].get<std::string>())) +
                        u'|' + QString::fromStdString(row["stock"].dump());
        return rows;
    }
    // The bodies of the stock inserts received, each as sent, in arrival order.
    QStringList insertBodies() const {
        QStringList bodies;
        for (const kvtest::RecordedRequest& request : backend.requestsTo(insertPath))
            bodies << QString::fromUtf8(request.body);
        return bodies;
    }
};

} // namespace inventorydesktoptest
