/*
 * Builds menu, shop-details and picture answers as JSON and PNG bytes in memory, and registers the
 * pictures and the demo menu on a LocalBackend. The menu builders start from item(), which
 * describes a plain dish, and overwrite the fields that differ; category() wraps the finished
 * items, and menuAnswer turns the array into something that can be served. The picture names a
 * menu carries must agree with those the install functions register. Nothing is random, so the
 * same arguments give the same menu.
 */
#include "local_backend/menu_endpoints.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <array>

namespace kvtest {

using Json = nlohmann::ordered_json;

QString menuPath() {
    return QStringLiteral("/api/KavrelloWD/GetRestaurantMenuForPOS");
}
QString shopDetailsPath() {
    return QStringLiteral("/api/KavrelloWD/GetShopDetailsWDRMS");
}
QString logoPath(const QString& fileName) {
    return QStringLiteral("/LogoImages/") + fileName;
}
QString foodItemImagePath(const QString& fileName) {
    return QStringLiteral("/FoodItemImages/") + fileName;
}

Answer menuAnswer(const Json& categories) {
    Json data = Json::object();
    data["CategoryList"] = categories;
    return Answer::json(apiEnvelope(data.dump()));
}

Answer shopDetailsAnswer(const Json& details) {
    return Answer::json(apiEnvelope(details.dump()));
}

QByteArray solidPng(int side, unsigned rgb) {
    // RGB32 has no alpha and fromRgb ignores the top byte, so rgb reads as 0xRRGGBB: 0x6F4E37 is
    // red 111, green 78, blue 55. A side of 0 makes a null image, which cannot be saved, and the
    // result is then empty.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {

// The rates are doubles, so a whole rate is still written with a fraction: 6 becomes 6.0 in the
// JSON text.
Json taxList(double first, double second) {
    return Json::array({{{"taxname", "CGST"}, {"taxpercentage", first}},
                        {{"taxname", "SGST"}, {"taxpercentage", second}}});
}

Json addOn(int id, const std::string& name, int price) {
    return {{"IngredientId", id},
            {"IngredientName", name},
            {"Price", price},
            {"IsSizeAvalilable", 0},
            {"FoodSubTypeList", Json::array()}};
}

// The price is Json so that 20 stays an integer and 30.5 a fraction. A caller that wants sizes,
// add-ons or preferences must set both the flag and its list, since nothing ties the two together.
Json item(int id, const std::string& name, const Json& price, const std::string& code) {
    return {{"ItemId", id},
            {"ItemName", name},
            {"Price", price},
            {"SizeId", 0},
            {"ItemImage", ""},
            {"NonVegType", 0},
            {"item_code", code},
            {"IsSizeAvailable", 0},
            {"IsPreference", 0},
            {"IsCustom", 0},
            {"item_tax_list", taxList(2.5, 2.5)},
            {"SizeListWidget", Json::array()},
            {"FoodItemCustomizationwidgetList", Json::array()},
            {"FooditemprefrencewidgetList", Json::array()}};
}

// The demo pizza's two sizes, which the big menu's items with variants share.
Json pizzaSizes() {
    // These ids are fixed, so in the big menu size ids 11 and 12 repeat from item to item.
    return Json::array({{{"SizeName", "Regular"},
                         {"SizeId", 11},
                         {"Price", 199},
                         {"item_tax_list", taxList(2.5, 2.5)}},
                        {{"SizeName", "Large"},
                         {"SizeId", 12},
                         {"Price", 349},
                         {"item_tax_list", taxList(2.5, 2.5)}}});
}

// The generated menus' add-on group: one to three toppings, which must be picked.
Json toppingsGroup() {
    return {
        {"CustomCatName", "Toppings"},
        {"CustomItemId", 7},
        {"IsMandatory", 1},
        {"SelectionType", 1},
        {"MinVal", 1},
        {"MaxVal", 3},
        {"ingredientwidgetList", Json::array({addOn(31, "Cheese", 20), addOn(32, "Olives", 15)})}};
}

// The generated menus' preference: mild or hot, not required.
Json spicePreference() {
    return {{"Name", "Spice"},
            {"IsMandatory", 0},
            {"max_selection", 1},
            {"PrefOptionList", Json::array({{{"Name", "Mild"}}, {{"Name", "Hot"}}})}};
}

// The items are moved in, which spares a copy of a long list. They appear under ItemListWidget
// only; ItemList stays null.
Json category(int id, const std::string& name, Json items) {
    return {{"CategryId", id},   {"CategryName", name}, {"CategryImage", ""},
            {"Description", ""}, {"ItemList", nullptr}, {"ItemListWidget", std::move(items)}};
}

} // namespace

Json generatedMenu(int categories, int itemsPerCategory) {
    Json list = Json::array();
    // Not reset between categories, which keeps item codes, item ids and size ids unique over the
    // whole menu.
    int code = 0;
    for (int c = 0; c < categories; ++c) {
        Json items = Json::array();
        for (int i = 0; i < itemsPerCategory; ++i) {
            ++code;
            const std::string n = std::to_string(code);
            // Prices cycle through 100 to 149: code 49 costs 149, code 50 is back at 100.
            Json entry = item(1000 + code, "Item " + n, 100 + (code % 50), n);
            entry["IsSizeAvailable"] = 1;
            entry["IsCustom"] = 1;
            entry["IsPreference"] = 1;
            // Size ids come in pairs, so no two items share one: code 1 gets 2 and 3, code 2 gets
            // 4 and 5. Large is taxed at 6 + 6 while the item itself has 2.5 + 2.5, so taking the
            // tax from the item instead of the size gives a different total.
            entry["SizeListWidget"] = Json::array({{{"SizeName", "Regular"},
                                                    {"SizeId", code * 2},
                                                    {"Price", 120},
                                                    {"item_tax_list", taxList(2.5, 2.5)}},
                                                   {{"SizeName", "Large"},
                                                    {"SizeId", code * 2 + 1},
                                                    {"Price", 160.5},
                                                    {"item_tax_list", taxList(6, 6)}}});
            entry["FoodItemCustomizationwidgetList"] =
                Json::array({toppingsGroup(),
                             {{"CustomCatName", "Dip"},
                              {"CustomItemId", 8},
                              {"IsMandatory", 0},
                              {"SelectionType", 0},
                              {"MinVal", 0},
                              {"MaxVal", 1},
                              {"ingredientwidgetList",
                               Json::array({addOn(41, "Mayo", 10), addOn(42, "Salsa", 12)})}}});
            entry["FooditemprefrencewidgetList"] = Json::array({spicePreference()});
            items.push_back(std::move(entry));
        }
        list.push_back(category(c + 1, "Category " + std::to_string(c + 1), std::move(items)));
    }
    return list;
}

namespace {

// Also the length of the colour table below: raised without new colours there, the extra pictures
// would be 0, which is black.
constexpr int kBigMenuPictures = 8;

const std::array<const char*, 24> kDishes = {
    "Paneer Tikka",  "Masala Dosa",   "Veg Biryani",   "Butter Naan",  "Dal Makhani",
    "Chole Bhature", "Pav Bhaji",     "Samosa",        "Aloo Paratha", "Idli Sambar",
    "Masala Tea",    "Filter Coffee", "Mango Lassi",   "Gulab Jamun",  "Farmhouse Pizza",
    "Chicken Roll",  "Fish Curry",    "Mutton Rogan",  "Veg Pulao",    "Kadai Paneer",
    "Rasmalai",      "Onion Uttapam", "Hakka Noodles", "Manchurian"};

} // namespace

// Integer division, then the limits: 9 items give 0 and so 1 category, 95 give 9, and 1000 give
// 100, cut to 50.
int bigShopCategories(int items) {
    return std::clamp(items / 10, 1, 50);
}

// Items count from 1 and the pictures go round: 8 gives dish-8.png, 9 gives dish-1.png. Item 0
// would give dish-0.png, which is never installed.
QString bigMenuPictureName(int item) {
    return QStringLiteral("dish-%1.png").arg(1 + (item - 1) % kBigMenuPictures);
}

void installBigMenuPictures(LocalBackend& backend) {
    static const std::array<unsigned, kBigMenuPictures> colours = {
        0xC8A165, 0x6F4E37, 0xD94F30, 0x3E8E41, 0xE0B33A, 0x8E5A9B, 0x2F7FB5, 0xB5562F};
    for (int i = 0; i < kBigMenuPictures; ++i)
        backend.setAnswer(
            foodItemImagePath(bigMenuPictureName(i + 1)),
            Answer::bytes(solidPng(96, colours[std::size_t(i)]), QByteArrayLiteral("image/png")));
}

Json bigShopMenu(int items, int categories, bool withPictures) {
    // Keeps the divisions below from dividing by zero and leaves no category empty while there are
    // items: 3 items over 10 categories become 3 categories. With 0 items there is one empty
    // category.
    categories = std::max(1, std::min(categories, std::max(items, 1)));
    Json list = Json::array();
    int n = 0;
    // For 10 items over 4 categories, 10 / 4 is 2 with 2 left over, so the counts are 3, 3, 2 and
    // 2.
    for (int c = 0; c < categories; ++c) {
        // The first categories take the remainder, one item each.
        const int count = items / categories + (c < items % categories ? 1 : 0);
        Json entries = Json::array();
        for (int i = 0; i < count; ++i) {
            ++n;
            const std::string number = std::to_string(n);
            // The dishes repeat after 24, and the number keeps the names distinct: item 24 is
            // "Manchurian 24", item 25 "Paneer Tikka 25".
            const std::string name =
                std::string(kDishes[std::size_t(n - 1) % kDishes.size()]) + " " + number;
            // Prices stay within 60 to 299: item 1 costs 67, item 40 costs 60 + 280 % 240 = 100.
            Json entry = item(100000 + n, name, 60 + (n * 7) % 240, number);
            // Goes by the running number, not by the dish.
            entry["NonVegType"] = n % 4 == 0 ? 1 : 0;
            if (withPictures) entry["ItemImage"] = bigMenuPictureName(n).toStdString();
            // item() has already made these keys, so assigning replaces their values and the key
            // order stays that of a plain item.
            if (n % 10 == 0) {
                entry["IsSizeAvailable"] = 1;
                entry["IsCustom"] = 1;
                entry["IsPreference"] = 1;
                entry["SizeListWidget"] = pizzaSizes();
                entry["FoodItemCustomizationwidgetList"] = Json::array({toppingsGroup()});
                entry["FooditemprefrencewidgetList"] = Json::array({spicePreference()});
            }
            entries.push_back(std::move(entry));
        }
        list.push_back(category(1001 + c, "Category " + std::to_string(c + 1), std::move(entries)));
    }
    return list;
}

Json demoMenu() {
    Json tea = item(101, "Masala Tea", 20, "T1");
    tea["ItemImage"] = "tea.png";
    Json coffee = item(102, "Filter Coffee", 30.5, "C1");
    coffee["ItemImage"] = "coffee.png";
    // The item's own price is 0; what the pizza costs stands in its sizes, 199 or 349.
    Json pizza = item(201, "Farmhouse Pizza", 0, "P1");
    pizza["IsSizeAvailable"] = 1;
    pizza["IsCustom"] = 1;
    pizza["SizeListWidget"] = pizzaSizes();
    pizza["FoodItemCustomizationwidgetList"] =
        Json::array({{{"CustomCatName", "Toppings"},
                      {"CustomItemId", 7},
                      {"IsMandatory", 1},
                      {"SelectionType", 1},
                      {"MinVal", 1},
                      {"MaxVal", 3},
                      {"ingredientwidgetList",
                       Json::array({addOn(31, "Cheese", 20), addOn(32, "Olives", 15)})}}});
    // This group is mandatory, unlike the one spicePreference() makes, so that helper does not fit
    // here.
    Json biryani = item(301, "Veg Biryani", 180, "B1");
    biryani["IsPreference"] = 1;
    biryani["FooditemprefrencewidgetList"] =
        Json::array({{{"Name", "Spice"},
                      {"IsMandatory", 1},
                      {"max_selection", 1},
                      {"PrefOptionList", Json::array({{{"Name", "Mild"}}, {{"Name", "Hot"}}})}}});
    return Json::array({category(1, "Beverages", Json::array({tea, coffee})),
                        category(2, "Pizza", Json::array({pizza})),
                        category(3, "Rice", Json::array({biryani}))});
}

void installDemoMenu(LocalBackend& backend) {
    backend.setAnswer(menuPath(), menuAnswer(demoMenu()));
    // Only the tea and the coffee name a picture; the other two items keep an empty ItemImage.
    backend.setAnswer(foodItemImagePath(QStringLiteral("tea.png")),
                      Answer::bytes(solidPng(64, 0xC8A165), QByteArrayLiteral("image/png")));
    backend.setAnswer(foodItemImagePath(QStringLiteral("coffee.png")),
                      Answer::bytes(solidPng(64, 0x6F4E37), QByteArrayLiteral("image/png")));
}

} // namespace kvtest
