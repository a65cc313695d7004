// The first back end's menu, shop-details and picture endpoints as the local back end serves them.
#pragma once

#include "support/local_backend/local_backend.h"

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

// The demo shop's menu: three categories with plain items, an item with sizes and add-ons and
// one with preferences, and item pictures.
nlohmann::ordered_json demoMenu();
void installDemoMenu(LocalBackend& backend);

} // namespace kvtest
