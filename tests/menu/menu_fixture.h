// A fresh home, preferences and open boxes for one order-hub test, and a menu put in place.
#pragma once

#include "foundation/app_pref.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "harness/test_folders.h"
#include "menu/menu_screen_provider.h"

#include <QTest>

#include <memory>

namespace kvtest {

// Puts the category list in the box store as the offline menu, where the order hub reads it.
inline bool storeOfflineMenu(const nlohmann::ordered_json& categories) {
    auto record = std::make_shared<kv::OfflineMenuDataModel>();
    record->menuCategoryList = categories;
    auto box =
        kv::BoxStore::instance().box<kv::OfflineMenuDataModel>(kv::Boxes::offlineHiveDatabase());
    return box && box.value().put(kv::BoxKey(kv::Boxes::offlineMenuKey()), record).ok();
}

struct HubFixture {
    std::unique_ptr<TestFolders> folders = std::make_unique<TestFolders>();
    std::unique_ptr<kv::MenuScreenProvider> hub;

    HubFixture() {
        kv::AppPref::resetForTests();
        (void)kv::AppPref::init();
        kv::BoxStore::instance().reset();
        (void)kv::Boxes::openAll(dataFolder());
        hub = std::make_unique<kv::MenuScreenProvider>();
    }
    ~HubFixture() {
        hub.reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
    }
    QString dataFolder() const { return folders->documents() + QStringLiteral("/KavrelloPOS"); }

    // Stores the category list as the offline menu and loads it, as the order screens do.
    void loadMenu(const nlohmann::ordered_json& categories) {
        auto record = std::make_shared<kv::OfflineMenuDataModel>();
        record->menuCategoryList = categories;
        QVERIFY(hub->menuBox().put(kv::BoxKey(kv::Boxes::offlineMenuKey()), record).ok());
        hub->getRestaurantMenuFromDatabase();
        hub->getCategoryItemsList(0);
    }
    std::shared_ptr<kv::OfflineMenuDataModel> storedMenu() const {
        return hub->menuBox().get(kv::BoxKey(kv::Boxes::offlineMenuKey()));
    }
};

inline nlohmann::ordered_json taxRate(const char* name, double percent) {
    return {{"taxname", name}, {"taxpercentage", percent}};
}

// A plain item with the keys the order screens read.
inline nlohmann::ordered_json
plainItem(int id, const char* name, const nlohmann::ordered_json& price,
          nlohmann::ordered_json taxes = nlohmann::ordered_json::array()) {
    return {{"ItemId", id},         {"ItemName", name},
            {"Price", price},       {"SizeId", 0},
            {"IsSizeAvailable", 0}, {"IsPreference", 0},
            {"IsCustom", 0},        {"item_tax_list", std::move(taxes)}};
}

inline nlohmann::ordered_json menuCategory(int id, const char* name, nlohmann::ordered_json items) {
    return {{"CategryId", id},   {"CategryName", name}, {"CategryImage", ""},
            {"Description", ""}, {"ItemList", nullptr}, {"ItemListWidget", std::move(items)}};
}

inline QString text(const nlohmann::ordered_json& json) {
    return QString::fromStdString(json.dump());
}

} // namespace kvtest
