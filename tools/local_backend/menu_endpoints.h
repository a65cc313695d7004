// The first back end's menu, shop-details and picture endpoints as the local back end serves them.
#pragma once

#include "local_backend/local_backend.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace kvtest {

QString menuPath();        // "/api/KavrelloWD/GetRestaurantMenuForPOS"
QString shopDetailsPath(); // "/api/KavrelloWD/GetShopDetailsWDRMS"
// Pictures answer at their own path under these folders.
QString logoPath(const QString& fileName);          // "/LogoImages/<name>"
QString foodItemImagePath(const QString& fileName); // "/FoodItemImages/<name>"

// The menu answer: the envelope whose "data" is the JSON text of {"CategoryList": categories}.
Answer menuAnswer(const nlohmann::ordered_json& categories);
// The shop-details answer: the envelope whose "data" is the JSON text of the record.
Answer shopDetailsAnswer(const nlohmann::ordered_json& details);
// A PNG picture of one colour (made here, no file needed).
QByteArray solidPng(int side, unsigned rgb);

// A generated menu: `categories` categories of `itemsPerCategory` items, each item with two
// sizes (taxed), two add-on groups of two add-ons and one preference group of two options.
// Item codes run "1", "2", ... over the whole menu.
nlohmann::ordered_json generatedMenu(int categories, int itemsPerCategory);

// A big shop's menu of `items` items spread evenly over `categories` categories (ids 1001 up,
// named "Category 1" ...), in the shape the counter's menu has: most items plain, with two taxes;
// every tenth (the 10th, 20th ...) with two sizes, add-ons and preferences, so its tap opens the
// customisation pop-up. Names are dishes with a running number ("Paneer Tikka 17"), codes run
// "1", "2", ... over the whole menu, item ids from 100001. With pictures, item n names the file
// bigMenuPictureName(n), which installBigMenuPictures serves.
nlohmann::ordered_json bigShopMenu(int items, int categories, bool withPictures = false);
// The category count bigShopMenu is given for a menu of that many items in the benchmarks and
// the demo: a tenth of the items, from 1 up to 50 (so the menu keeps its "All Items").
int bigShopCategories(int items);
QString bigMenuPictureName(int item);
void installBigMenuPictures(LocalBackend& backend);

// The demo shop's menu: three categories with plain items, an item with sizes and add-ons and
// one with preferences, and item pictures.
nlohmann::ordered_json demoMenu();
void installDemoMenu(LocalBackend& backend);

} // namespace kvtest
