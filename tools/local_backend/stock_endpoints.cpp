/*
 * Answers the stock view and the stock insert directly from the catalogue service and keeps no
 * figures of its own. The view flattens the catalogue's nested listing into rows. The insert walks
 * the same listing to prove that the item and size exist, and only then hands the figure to the
 * catalogue, so the next view reads it from there.
 */
#include "local_backend/stock_endpoints.h"

#include "local_backend/catalogue_endpoints.h"

namespace kvtest {
namespace {

using Json = nlohmann::ordered_json;

// The envelope's response code follows the HTTP status: "1" with 200, "0" with anything else.
Answer stockMessage(const std::string& message, int status) {
    return Answer::json(apiEnvelope(nullptr, message, nullptr, status == 200 ? "1" : "0"), status);
}

// A text id is taken as it is, because dumping it would add quotes and "101" would never equal
// 101. The requested shop must be a text or an integer; null or 1.5 matches nothing.
bool sameShop(const Json& shop, const Json& own) {
    const auto text = [](const Json& id) {
        return id.is_string() ? id.get<std::string>() : id.dump();
    };
    return (shop.is_string() || shop.is_number_integer()) && text(shop) == text(own);
}

std::optional<qint64> integerField(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<qint64>();
}

} // namespace

// The catalogue is held by reference and the handlers hold `this`, so both objects must be alive
// whenever a request is answered.
StockService::StockService(LocalBackend& backend, CatalogueService& catalogue, QObject* parent)
    : QObject(parent), m_catalogue(catalogue) {
    m_scripts.install(backend, pathOf(QStringLiteral("DisplayStock")),
                      [this](const RecordedRequest& request) { return displayStock(request); });
    m_scripts.install(backend, pathOf(QStringLiteral("InsertItemStock")),
                      [this](const RecordedRequest& request) { return insertItemStock(request); });
}

QString StockService::pathOf(const QString& endpoint) {
    // The prefix is added to whatever is given, so script and delay need the bare endpoint name
    // and not a full path.
    return QStringLiteral("/api/KavrelloWD/") + endpoint;
}

std::string StockService::insertedMessage() {
    return "Stock updated successfully";
}

Json StockService::stockRows() const {
    Json rows = Json::array();
    for (const Json& category : m_catalogue.stockListing()) {
        for (const Json& item : category.value("item_list", Json::array())) {
            const Json name = item.value("item_Name", Json(""));
            const Json sizes = item.value("foodItemSizeList", Json::array());
            // An item flagged as having no sizes, or with an empty size list, gives one row with
            // its own stock. That branch reads "curr_stock" without a default, so the listing must
            // hold the key for such an item.
            if (item.value("is_size_available", 0) == 0 || sizes.empty()) {
                rows.push_back(
                    {{"item_name", name}, {"size_name", nullptr}, {"stock", item["curr_stock"]}});
                continue;
            }
            for (const Json& size : sizes)
                rows.push_back({{"item_name", name},
                                {"size_name", size.value("size_name", Json(""))},
                                {"stock", size.value("curr_stock", Json(-1))}});
        }
    }
    return rows;
}

void StockService::script(const QString& endpoint, Answer answer, Times times) {
    m_scripts.script(pathOf(endpoint), std::move(answer), times);
}

void StockService::delay(const QString& endpoint, int ms, Times times) {
    m_scripts.delay(pathOf(endpoint), ms, times);
}

void StockService::clearScripts() {
    m_scripts.clear();
}

Answer StockService::displayStock(const RecordedRequest& request) {
    if (!request.hasQueryItem(QStringLiteral("shop_id")))
        return stockMessage("shop_id is required", 400);
    const std::string shop = request.queryValue(QStringLiteral("shop_id")).toStdString();
    // A request for another shop is no error: it gets an empty list with the normal status.
    const Json rows = sameShop(Json(shop), m_catalogue.shopId()) ? stockRows() : Json::array();
    // The rows are dumped to text first, so "data" is a string such as "[]" that the reader has to
    // parse a second time.
    return Answer::json(apiEnvelope(rows.dump()));
}

Answer StockService::insertItemStock(const RecordedRequest& request) {
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (request.method != "POST" || !body.is_object())
        return stockMessage("A stock record is required", 400);
    const auto itemId = integerField(body, "itemid");
    const auto sizeId = integerField(body, "sizeid");
    const auto stock = integerField(body, "stock");
    // "sizeid" is needed even for an item without variants, where it is 0. The shop is only tested
    // for presence here, since sameShop takes it as a number or a text.
    if (!itemId || !sizeId || !stock || !body.contains("shopid"))
        return stockMessage("shopid, itemid, sizeid and stock are required", 400);
    if (*stock < 0) return stockMessage("The stock cannot be negative", 400);
    if (!sameShop(body["shopid"], m_catalogue.shopId())) return stockMessage("No such shop", 404);
    for (const Json& category : m_catalogue.stockListing()) {
        for (const Json& item : category.value("item_list", Json::array())) {
            // An item without an id yields null, which equals no number, and is passed over.
            if (item.value("item_Id", Json()) != *itemId) continue;
            const Json sizes = item.value("foodItemSizeList", Json::array());
            // Size 0 addresses the item's own stock: {"itemid": 7, "sizeid": 0, "stock": 12} sets
            // 12 on item 7 if it has no sizes, with nullopt telling the catalogue that no size is
            // meant.
            if (*sizeId == 0 && sizes.empty()) {
                m_catalogue.setStock(*itemId, std::nullopt, *stock);
                return stockMessage(insertedMessage(), 200);
            }
            for (const Json& size : sizes)
                if (size.value("size_id", Json()) == *sizeId) {
                    m_catalogue.setStock(*itemId, *sizeId, *stock);
                    return stockMessage(insertedMessage(), 200);
                }
            // The item was found, so the search ends here. Size 0 for an item with sizes 11 and 12
            // also arrives at this answer.
            return stockMessage("No such variant of the item", 404);
        }
    }
    return stockMessage("No such item", 404);
}

} // namespace kvtest
