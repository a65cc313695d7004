/*
 * Keeps each shop's tax registration and taxes in memory and works out what the taxes make of
 * every item size's price. Taxes are stored under a normalised shop key, while the links that
 * apply a tax to a size are separate triples of tax, item and size id. Items are not stored: they
 * are fetched through a callback whenever they are needed. A handler reads its parameters, finds
 * the tax and the shop that owns it, and changes something only after the last check has passed.
 */
#include "local_backend/tax_endpoints.h"

#include "foundation/number_text.h"
#include "local_backend/catalogue_endpoints.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <string>

namespace kvtest {
namespace {

using Json = nlohmann::ordered_json;

// The status goes into the envelope and onto the HTTP answer alike. The refusals for a duplicate
// name and for a tax of the other type do not come through here: they set "success" to false and
// give no error status.
Answer refusal(const std::string& message, int status) {
    return Answer::json(newApiEnvelope(nullptr, false, message, status), status);
}

Answer badRequest(const std::string& message) {
    return refusal(message, 400);
}

Answer done(const std::string& message, const Json& data = nullptr) {
    return Answer::json(newApiEnvelope(data, true, message));
}

// Shop ids are numbers on the real back end; "101" and 101 name the same shop.
std::optional<qint64> shopNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Brings a shop id to the one form used as map key: 101, "101" and "0101" all become "101". A text
// that is no number is kept as it is, and any other JSON value becomes its dump, so null turns
// into "null".
QString shopKey(const Json& shopId) {
    if (shopId.is_number_integer()) return QString::number(shopId.get<qint64>());
    if (shopId.is_string()) {
        const QString text = QString::fromStdString(shopId.get<std::string>());
        if (const auto number = shopNumber(text)) return QString::number(*number);
        return text;
    }
    return QString::fromStdString(shopId.dump());
}

// Must give the same key as the JSON overload for the same shop, because items() compares the
// result of one with that of the other.
QString shopKey(const QString& shopId) {
    if (const auto number = shopNumber(shopId)) return QString::number(*number);
    return shopId;
}

// A query value that must be a whole number; a refusal naming the key otherwise.
std::optional<qint64> numberQuery(const RecordedRequest& request, const char* key,
                                  std::optional<Answer>& refused) {
    const QString name = QString::fromLatin1(key);
    const auto value =
        request.hasQueryItem(name) ? shopNumber(request.queryValue(name)) : std::nullopt;
    // Only the first failure is kept, so a handler can read several values in a row and check
    // `refused` once. With "item_id" and "tax_id" both missing, the one read first is named. Once
    // `refused` is found empty, every value read with it may be dereferenced.
    if (!value && !refused) refused = badRequest(std::string(key) + " must be a number");
    return value;
}

// Accepts amounts as numbers or as texts: 12.5 and "12.5" give the same. A text that is no number
// counts as 0, and so does null.
double amountOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toDouble();
    return 0;
}

// Rounded as the app rounds amounts for display, so both sides agree on the cent.
double cents(double amount) {
    // Goes through the display text and back, so 4.7619 becomes 4.76.
    return kv::twoDecimalsQ(amount).toDouble();
}

// Type 0 is a tax added on top of the price; any other number is a tax the price already contains.
bool inclusive(int type) {
    return type != 0;
}

// A percentage as the editor sends it: typed text on an addition, a number on a change. Text of
// digits alone becomes an integer, as the back end's number column gives it back.
std::optional<Json> percentageOf(const Json& value) {
    if (value.is_number()) {
        // Zero is allowed and a negative percentage is not. A number is passed on in the form it
        // came in, integer or fraction.
        if (!std::isfinite(value.get<double>()) || value.get<double>() < 0) return std::nullopt;
        return value;
    }
    if (!value.is_string()) return std::nullopt;
    const QString text = QString::fromStdString(value.get<std::string>());
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < 0) return std::nullopt;
    bool digitsOnly = !text.isEmpty();
    for (const QChar c : text)
        digitsOnly = digitsOnly && c.isDigit();
    // "18" is stored as the integer 18, while "18.0" and "12.5" contain a point and are stored as
    // floating-point numbers. An empty text never gets this far, since the conversion above fails
    // on it.
    if (digitsOnly) return Json(text.toLongLong());
    return Json(number);
}

bool jsonSent(const RecordedRequest& request) {
    return request.header("Content-Type").toLower().startsWith("application/json");
}

} // namespace

const std::vector<TaxService::Route>& TaxService::routes() {
    // The constructor registers from this table and endpoints() lists from it, so the two cannot
    // differ.
    static const std::vector<Route> table = {
        {"GetTaxRegistrationNo", &TaxService::getRegistration},
        {"SaveTaxRegistrationNoWithName", &TaxService::saveRegistration},
        {"GetAllStoreTax", &TaxService::getTaxes},
        {"SaveStoreTax", &TaxService::saveTax},
        {"DeleteStoreTax", &TaxService::deleteTax},
        {"GetItemListForTax", &TaxService::getItemList},
        {"AddTaxWithTaxID", &TaxService::addTaxToSize},
        {"DeleteTaxDetailsWithSize", &TaxService::removeTaxFromSize},
        {"ApplyTaxOnAllItems", &TaxService::applyOnAll},
        {"RemoveTaxOnAllItems", &TaxService::removeOnAll},
    };
    return table;
}

// The shop id is copied once, here, while the items are asked for at each use, so later changes to
// the catalogue's items show up in the tax answers.
TaxService::TaxService(LocalBackend& backend, const CatalogueService& catalogue, QObject* parent)
    : TaxService(
          backend, catalogue.shopId(),
          // The catalogue may go first when the back end tears its services down.
          [catalogue = QPointer<const CatalogueService>(&catalogue)] {
              // With the catalogue gone the listing is empty: item lists then have no rows, and
              // applying a tax to a size answers that the item was not found.
              return catalogue ? catalogue->itemListing() : Json::array();
          },
          parent) {}

TaxService::TaxService(LocalBackend& backend, Json shopId, ItemListing items, QObject* parent)
    : QObject(parent), m_backend(backend), m_shopId(std::move(shopId)), m_items(std::move(items)) {
    for (const Route& route : routes())
        install(QString::fromLatin1(route.endpoint), route.handler);
}

QString TaxService::pathOf(const QString& endpoint) {
    if (endpoint.startsWith(u'/')) return endpoint;
    return QStringLiteral("/api/TaxMaster/") + endpoint;
}

QList<QString> TaxService::endpoints() {
    QList<QString> names;
    for (const Route& route : routes())
        names.append(QString::fromLatin1(route.endpoint));
    return names;
}

std::string TaxService::registrationSavedMessage() {
    return "Tax registration saved";
}
std::string TaxService::savedMessage() {
    return "Tax saved successfully";
}
std::string TaxService::duplicateMessage() {
    return "Tax already exist...";
}
std::string TaxService::deletedMessage() {
    return "Tax deleted successfully";
}
std::string TaxService::appliedMessage() {
    return "Tax applied successfully";
}
std::string TaxService::removedMessage() {
    return "Tax removed successfully";
}
std::string TaxService::appliedToAllMessage() {
    return "Tax applied on all items";
}
std::string TaxService::removedFromAllMessage() {
    return "Tax removed from all items";
}
std::string TaxService::otherTypeMessage() {
    return "Other Type of Tax Applied";
}
std::string TaxService::notFoundMessage() {
    return "Tax not found";
}

void TaxService::install(const QString& endpoint, Handler handler) {
    m_scripts.install(m_backend, pathOf(endpoint), [this, handler](const RecordedRequest& request) {
        return (this->*handler)(request);
    });
}

void TaxService::script(const QString& endpoint, Answer answer, Times times) {
    m_scripts.script(pathOf(endpoint), std::move(answer), times);
}

void TaxService::delay(const QString& endpoint, int ms, Times times) {
    m_scripts.delay(pathOf(endpoint), ms, times);
}

void TaxService::clearScripts() {
    m_scripts.clear();
}

// Looks the shop up without operator[], which would add an empty entry for a shop that was merely
// asked about.
std::optional<TaxService::Registration> TaxService::registration(const QString& shopId) const {
    const auto shop = m_shops.constFind(shopKey(shopId));
    if (shop == m_shops.constEnd()) return std::nullopt;
    return shop->registration;
}

void TaxService::setRegistration(const QString& shopId, std::string label, std::string number) {
    // Creates the shop's entry on first use and replaces an earlier registration as a whole, label
    // and number together.
    m_shops[shopKey(shopId)].registration = Registration{std::move(label), std::move(number)};
}

std::vector<TaxService::Tax> TaxService::taxes(const QString& shopId) const {
    // Hands out a copy, so changing the result does not change the store. An unknown shop gives an
    // empty list and is not created.
    return m_shops.value(shopKey(shopId)).taxes;
}

const TaxService::Tax* TaxService::tax(qint64 taxId) const {
    return findTax(taxId);
}

qint64 TaxService::addTax(const QString& shopId, std::string name, Json percentage, int type) {
    // One counter serves all shops, so a tax id is unique across them. findTax and the links
    // depend on that, as neither is told a shop. Names and percentages are not checked here;
    // saveTax does so before it calls.
    const qint64 id = m_nextId++;
    m_shops[shopKey(shopId)].taxes.push_back({id, std::move(name), std::move(percentage), type});
    return id;
}

void TaxService::applyTax(qint64 taxId, qint64 itemId, qint64 sizeId) {
    // Sets the link with no check that the tax or the size exists or that the types agree. The
    // request handlers make those checks first, and a direct caller has to do the same.
    m_links.insert({taxId, itemId, sizeId});
}

void TaxService::removeTax(qint64 taxId, qint64 itemId, qint64 sizeId) {
    m_links.erase({taxId, itemId, sizeId});
}

bool TaxService::isApplied(qint64 taxId, qint64 itemId, qint64 sizeId) const {
    return m_links.count({taxId, itemId, sizeId}) > 0;
}

// Searches the taxes of every shop. `shopId` receives the owner's map key and is written only when
// the tax is found, which lets handlers compare the owner with the shop that was asked for. The
// pointer leads into the stored list and must not be kept once taxes are added to or removed from
// it.
TaxService::Tax* TaxService::findTax(qint64 taxId, QString* shopId) {
    for (auto shop = m_shops.begin(); shop != m_shops.end(); ++shop)
        for (Tax& t : shop->taxes)
            if (t.id == taxId) {
                if (shopId) *shopId = shop.key();
                return &t;
            }
    return nullptr;
}

const TaxService::Tax* TaxService::findTax(qint64 taxId, QString* shopId) const {
    // The search itself modifies nothing, so dropping const here is harmless, and the result
    // becomes const again on return.
    return const_cast<TaxService*>(this)->findTax(taxId, shopId);
}

std::vector<TaxService::ItemSize> TaxService::items(const QString& shopId) const {
    std::vector<ItemSize> rows;
    // Only the shop given at construction has items. For any other shop, or without a listing
    // callback, the list is empty.
    if (shopKey(shopId) != shopKey(m_shopId) || !m_items) return rows;
    const Json listing = m_items();
    if (!listing.is_array()) return rows;
    for (const Json& category : listing) {
        const Json list = category.value("item_list", Json::array());
        if (!list.is_array()) continue;
        for (const Json& item : list) {
            const Json id = item.value("item_Id", Json());
            // Links are made of integer ids, so an item without one could not be addressed and is
            // left out. Sizes are treated the same way below.
            if (!id.is_number_integer()) continue;
            const std::string name = item.value("item_Name", std::string());
            const Json sizes = item.value("foodItemSizeList", Json::array());
            if (!sizes.is_array() || sizes.empty()) {
                // An item without sizes becomes one row with size id 0 and the item's own "price".
                // The sized rows below take "net_Price" instead.
                rows.push_back({id.get<qint64>(), 0, name, item.value("price", Json(0))});
                continue;
            }
            for (const Json& size : sizes) {
                const Json sizeId = size.value("size_id", Json());
                if (!sizeId.is_number_integer()) continue;
                const std::string sizeName = size.value("size_name", std::string());
                // Item "Tea" with size "Large" is named "Tea (Large)"; a size with an empty name
                // leaves just "Tea".
                rows.push_back({id.get<qint64>(), sizeId.get<qint64>(),
                                sizeName.empty() ? name : name + " (" + sizeName + ")",
                                size.value("net_Price", Json(0))});
            }
        }
    }
    return rows;
}

// The taxes come in the order the shop stores them. The pointers lead into that list, so use them
// before a tax is added or deleted.
std::vector<const TaxService::Tax*> TaxService::taxesOn(const QString& shopId, qint64 itemId,
                                                        qint64 sizeId) const {
    std::vector<const Tax*> on;
    const auto shop = m_shops.constFind(shopKey(shopId));
    if (shop == m_shops.constEnd()) return on;
    for (const Tax& t : shop->taxes)
        if (isApplied(t.id, itemId, sizeId)) on.push_back(&t);
    return on;
}

bool TaxService::carriesOtherType(const QString& shopId, qint64 itemId, qint64 sizeId,
                                  int type) const {
    // Types are compared by kind, not by number: 1 and 2 are both inclusive and do not clash,
    // while 0 and 1 do. A size without taxes clashes with nothing.
    for (const Tax* t : taxesOn(shopId, itemId, sizeId))
        if (inclusive(t->type) != inclusive(type)) return true;
    return false;
}

Json TaxService::registrationListing(const QString& shopId) const {
    Json list = Json::array();
    // A shop has at most one registration, so the array holds one entry or none.
    if (const auto entry = registration(shopId))
        list.push_back({{"tax_label", entry->label}, {"tax_reg_no", entry->number}});
    return list;
}

Json TaxService::taxListing(const QString& shopId) const {
    Json list = Json::array();
    for (const Tax& t : taxes(shopId))
        list.push_back({{"food_shop_tax_id", t.id},
                        {"tax_name", t.name},
                        {"tax_percentage", t.percentage},
                        {"tax_type", t.type}});
    return list;
}

// `taxId` and `taxType` describe the tax being looked at and decide only the two flags of each
// row. The tax list and the final amount cover all taxes on the size.
Json TaxService::itemList(const QString& shopId, qint64 taxId, int taxType) const {
    Json rows = Json::array();
    for (const ItemSize& size : items(shopId)) {
        const double net = amountOf(size.netPrice);
        double added = 0;
        bool anyExclusive = false;
        Json taxList = Json::array();
        for (const Tax* t : taxesOn(shopId, size.itemId, size.sizeId)) {
            const double rate = amountOf(t->percentage);
            // An inclusive tax is the part already within the price: 5% in 105 is 105 * 5 / 105 =
            // 5. An exclusive one comes on top: 5% of 100 is 5. Each tax is worked out on the net
            // price alone, never on another tax, and rounded by itself before the amounts are
            // summed.
            const double amount =
                cents(inclusive(t->type) ? net * rate / (100 + rate) : net * rate / 100);
            if (!inclusive(t->type)) {
                added += amount;
                anyExclusive = true;
            }
            taxList.push_back({{"tax_name", t->name}, {"tax_amount", amount}});
        }
        // A price of 250 with exclusive taxes of 5% and 2.5% gives 250 + 12.5 + 6.25 = 268.75.
        // Without an exclusive tax the price is passed on just as it came, so it keeps its number
        // or text form. A size without taxes has null as "tax_list", not an empty array.
        rows.push_back(
            {{"item_id", size.itemId},
             {"item_size_id", size.sizeId},
             {"item_name", size.name},
             {"net_price", size.netPrice},
             {"final_amount", anyExclusive ? Json(cents(net + added)) : size.netPrice},
             {"is_tax", isApplied(taxId, size.itemId, size.sizeId)},
             {"is_diffrent_tax", carriesOtherType(shopId, size.itemId, size.sizeId, taxType)},
             {"tax_list", taxList.empty() ? Json() : std::move(taxList)}});
    }
    return {{"item_list", std::move(rows)}};
}

Answer TaxService::getRegistration(const RecordedRequest& request) {
    std::optional<Answer> refused;
    const auto shop = numberQuery(request, "shop_id", refused);
    if (refused) return *refused;
    // A shop nobody has stored anything for is no error: the answer succeeds with an empty list.
    return done("Success", registrationListing(QString::number(*shop)));
}

Answer TaxService::saveRegistration(const RecordedRequest& request) {
    std::optional<Answer> refused;
    const auto shop = numberQuery(request, "shop_id", refused);
    if (refused) return *refused;
    const QString number = QStringLiteral("tax_no"), label = QStringLiteral("tax_label");
    // Both keys must be present, but what they hold is not examined.
    if (!request.hasQueryItem(number) || !request.hasQueryItem(label))
        return badRequest("tax_no and tax_label are required");
    // Blanks are a name like any other: the owner's form trims nothing.
    setRegistration(QString::number(*shop), request.queryValue(label).toStdString(),
                    request.queryValue(number).toStdString());
    // Taking the first entry relies on the registration having been stored just above, so the
    // listing cannot be empty here.
    return done(registrationSavedMessage(), registrationListing(QString::number(*shop))[0]);
}

Answer TaxService::getTaxes(const RecordedRequest& request) {
    std::optional<Answer> refused;
    const auto shop = numberQuery(request, "shop_id", refused);
    if (refused) return *refused;
    return done("Success", taxListing(QString::number(*shop)));
}

Answer TaxService::saveTax(const RecordedRequest& request) {
    if (!jsonSent(request)) return badRequest("A JSON body is required");
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return badRequest("A JSON object is required");
    const auto field = [&body](const char* key) {
        const auto found = body.find(key);
        // A missing key gives a discarded value, which fails every type test below. Missing fields
        // and fields of the wrong type thus meet the same refusals without a separate check.
        return found == body.end() ? Json(Json::value_t::discarded) : *found;
    };
    const Json shop = field("shop_Id");
    const Json name = field("tax_Name");
    const Json type = field("tax_type");
    const Json id = field("food_Shop_Tax_Id");
    const auto percentage = percentageOf(field("tax_Percentage"));
    // A tax belongs to a shop: the null an app without a stored shop sends names none.
    if (!(shop.is_number_integer() ||
          (shop.is_string() && shopNumber(QString::fromStdString(shop.get<std::string>())))))
        return badRequest("shop_Id is required");
    if (!name.is_string() || name.get<std::string>().empty())
        return badRequest("tax_Name is required");
    if (!type.is_number_integer()) return badRequest("tax_type must be a number");
    if (!percentage) return badRequest("tax_Percentage must be a number");
    // Id 0 asks for a new tax, and a positive id names the one to change.
    if (!id.is_number_integer() || id.get<qint64>() < 0)
        return badRequest("food_Shop_Tax_Id must be a number");
    // These three are required in the body but not stored.
    if (!field("food_Country_Tax_Id").is_string() || !field("food_tax_name_lang").is_string() ||
        !field("is_Active").is_boolean())
        return badRequest("food_Country_Tax_Id, food_tax_name_lang and is_Active are required");

    const QString shopId = shopKey(shop);
    const QString typed = QString::fromStdString(name.get<std::string>());
    const qint64 taxId = id.get<qint64>();
    Tax* changed = nullptr;
    if (taxId != 0) {
        QString owner;
        changed = findTax(taxId, &owner);
        // A tax of another shop is answered just like one that does not exist. Both sides of the
        // comparison are normalised keys.
        if (!changed || owner != shopId) return refusal(notFoundMessage(), 404);
    }
    // Names must differ within one shop, ignoring case: with "GST" stored, a new "gst" is refused,
    // while another shop may use it. The tax being changed is skipped, so it can be saved again
    // under its own name.
    for (const Tax& t : m_shops.value(shopId).taxes)
        if (t.id != taxId &&
            QString::fromStdString(t.name).compare(typed, Qt::CaseInsensitive) == 0)
            return Answer::json(newApiEnvelope(nullptr, false, duplicateMessage()));
    if (changed) {
        // The type stays as it was first saved, whatever the body says. Sizes that carry this tax
        // therefore cannot come to mix inclusive and exclusive taxes through a change.
        changed->name = name.get<std::string>();
        changed->percentage = *percentage;
    } else {
        addTax(shopId, name.get<std::string>(), *percentage, int(type.get<qint64>()));
    }
    // "message" text and no "count": the change's reader takes the first back end's envelope.
    return done(savedMessage());
}

Answer TaxService::deleteTax(const RecordedRequest& request) {
    std::optional<Answer> refused;
    const auto taxId = numberQuery(request, "tax_id", refused);
    if (refused) return *refused;
    QString shopId;
    if (!findTax(*taxId, &shopId)) return refusal(notFoundMessage(), 404);
    // The key came from findTax, so this reaches an existing entry and creates none.
    auto& list = m_shops[shopId].taxes;
    std::erase_if(list, [&](const Tax& t) { return t.id == *taxId; });
    // The links live apart from the taxes, so they have to be removed too; otherwise triples for a
    // deleted tax would stay in the set.
    std::erase_if(m_links, [&](const Link& link) { return std::get<0>(link) == *taxId; });
    return done(deletedMessage());
}

Answer TaxService::getItemList(const RecordedRequest& request) {
    std::optional<Answer> refused;
    const auto shop = numberQuery(request, "shop_id", refused);
    // All three values are read before the single check; the shop, then the type, then the tax
    // decides which key a refusal names.
    const auto type = numberQuery(request, "current_tax_type", refused);
    const auto taxId = numberQuery(request, "tax_id", refused);
    if (refused) return *refused;
    QString owner;
    // The owner is a normalised key and the number is printed in the same form, so "0101" in the
    // request still matches shop 101.
    if (!findTax(*taxId, &owner) || owner != QString::number(*shop))
        return refusal(notFoundMessage(), 404);
    return done("Success", itemList(owner, *taxId, int(*type)));
}

Answer TaxService::addTaxToSize(const RecordedRequest& request) {
    std::optional<Answer> refused;
    const auto itemId = numberQuery(request, "item_id", refused);
    const auto shop = numberQuery(request, "shop_id", refused);
    const auto sizeId = numberQuery(request, "item_size_id", refused);
    const auto taxId = numberQuery(request, "tax_id", refused);
    if (refused) return *refused;
    QString owner;
    const Tax* t = findTax(*taxId, &owner);
    if (!t || owner != QString::number(*shop)) return refusal(notFoundMessage(), 404);
    const auto rows = items(owner);
    // Keeps links from being made for sizes the shop does not have. For an item without sizes,
    // "item_size_id" must be 0, as items() lists it.
    if (std::none_of(rows.begin(), rows.end(), [&](const ItemSize& row) {
            return row.itemId == *itemId && row.sizeId == *sizeId;
        }))
        return refusal("Item not found", 404);
    // Has to come before the link is made, since applyTax does not look at types. Applying a tax
    // that is already on the size passes, because it is of its own kind, and succeeds again.
    if (carriesOtherType(owner, *itemId, *sizeId, t->type))
        return Answer::json(newApiEnvelope(nullptr, false, otherTypeMessage()));
    applyTax(*taxId, *itemId, *sizeId);
    return done(appliedMessage());
}

Answer TaxService::removeTaxFromSize(const RecordedRequest& request) {
    std::optional<Answer> refused;
    const auto itemId = numberQuery(request, "item_id", refused);
    const auto sizeId = numberQuery(request, "size_id", refused);
    const auto taxId = numberQuery(request, "tax_id", refused);
    if (refused) return *refused;
    if (!findTax(*taxId)) return refusal(notFoundMessage(), 404);
    // Neither the item nor the link is looked up, so removing a tax that was not on the size also
    // succeeds. The size arrives as "size_id" here but as "item_size_id" when a tax is added.
    removeTax(*taxId, *itemId, *sizeId);
    return done(removedMessage());
}

// Serves both bulk requests, with `apply` choosing the direction. Sizes that cannot take the tax
// are passed over instead of failing the whole request.
Answer TaxService::setAll(const RecordedRequest& request, bool apply) {
    std::optional<Answer> refused;
    const auto shop = numberQuery(request, "shop_id", refused);
    const auto taxId = numberQuery(request, "tax_id", refused);
    if (refused) return *refused;
    QString owner;
    const Tax* t = findTax(*taxId, &owner);
    if (!t || owner != QString::number(*shop)) return refusal(notFoundMessage(), 404);
    // Counts only real changes. Of 10 sizes, with 3 already carrying the tax and 2 carrying one of
    // the other kind, applying it answers 5, and repeating the request answers 0.
    int count = 0;
    for (const ItemSize& row : items(owner)) {
        // Skips a size that is already in the wanted state: linked when applying, not linked when
        // removing.
        if (apply == isApplied(*taxId, row.itemId, row.sizeId)) continue;
        // The same rule addTaxToSize enforces, needed only when applying, since a removal cannot
        // create a mix.
        if (apply && carriesOtherType(owner, row.itemId, row.sizeId, t->type)) continue;
        if (apply)
            applyTax(*taxId, row.itemId, row.sizeId);
        else
            removeTax(*taxId, row.itemId, row.sizeId);
        ++count;
    }
    // "data": how many sizes changed.
    return done(apply ? appliedToAllMessage() : removedFromAllMessage(), count);
}

Answer TaxService::applyOnAll(const RecordedRequest& request) {
    return setAll(request, true);
}

Answer TaxService::removeOnAll(const RecordedRequest& request) {
    return setAll(request, false);
}

} // namespace kvtest
