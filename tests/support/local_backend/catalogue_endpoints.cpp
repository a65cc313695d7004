#include "support/local_backend/catalogue_endpoints.h"

#include "support/local_backend/menu_endpoints.h"

#include <algorithm>
#include <cmath>

namespace kvtest {

using Json = nlohmann::ordered_json;

namespace {

const char* const kCatalogueBulkEditEndpoints[] = {"GetChoicesWithOption", "GetExtraWithOption"};

std::string catalogueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

std::optional<qint64> catalogueIdOf(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (!value.is_string()) return std::nullopt;
    bool ok = false;
    const qint64 id = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

// A whole number sent as text or number, kept as a JSON integer.
std::optional<Json> catalogueCountOf(const Json& value) {
    const auto id = catalogueIdOf(value);
    if (!id || *id < 0) return std::nullopt;
    return Json(*id);
}

std::optional<int> catalogueFlagOf(const Json& value) {
    const auto id = catalogueIdOf(value);
    if (!id || (*id != 0 && *id != 1)) return std::nullopt;
    return int(*id);
}

// A price sent as text ("120", "30.5") or number, kept as the JSON number it reads as.
std::optional<Json> cataloguePriceOf(const Json& value) {
    Json number = value;
    if (value.is_string()) {
        number = Json::parse(value.get<std::string>(), nullptr, false);
        if (number.is_discarded()) return std::nullopt;
    }
    if (!number.is_number()) return std::nullopt;
    const double amount = number.get<double>();
    if (!std::isfinite(amount) || amount < 0) return std::nullopt;
    return number;
}

const Json& catalogueField(const Json& object, const char* key) {
    static const Json missing;
    const auto it = object.find(key);
    return it == object.end() ? missing : *it;
}

bool catalogueHasText(const Json& object, const char* key) {
    const Json& value = catalogueField(object, key);
    return value.is_string() &&
           !QString::fromStdString(value.get<std::string>()).trimmed().isEmpty();
}

std::optional<Json> catalogueBodyOf(const RecordedRequest& request) {
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return body;
}

std::optional<qint64> catalogueQueryId(const RecordedRequest& request, const char* name) {
    return catalogueIdOf(Json(request.queryValue(QString::fromLatin1(name)).toStdString()));
}

std::optional<int> catalogueQueryFlag(const RecordedRequest& request, const char* name) {
    return catalogueFlagOf(Json(request.queryValue(QString::fromLatin1(name)).toStdString()));
}

Answer catalogueDone(const Json& data, const std::string& message = "Success") {
    return Answer::json(newApiEnvelope(data, true, message, 200));
}

Answer catalogueRefused(int status, const std::string& message) {
    return Answer::json(newApiEnvelope(nullptr, false, message, status), status);
}

Answer catalogueBadBody() {
    return catalogueRefused(400, "The request body is not a JSON object");
}

// The stored file's type from its first bytes, so a picture is served as what it is.
QByteArray catalogueImageType(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG")) return QByteArrayLiteral("image/png");
    if (bytes.startsWith("\xFF\xD8")) return QByteArrayLiteral("image/jpeg");
    return QByteArrayLiteral("application/octet-stream");
}

std::optional<QByteArray> catalogueDecodedBase64(const Json& value) {
    if (!value.is_string() || value.get<std::string>().empty()) return std::nullopt;
    auto decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(value.get<std::string>()),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
    return decoded.decoded;
}

std::vector<qint64> catalogueIdsJoined(const std::string& joined, bool* ok) {
    std::vector<qint64> ids;
    *ok = true;
    if (joined.empty()) return ids;
    const auto parts = QString::fromStdString(joined).split(u',');
    for (const QString& part : parts) {
        bool partOk = false;
        const qint64 id = part.toLongLong(&partOk);
        if (!partOk) *ok = false;
        ids.push_back(id);
    }
    return ids;
}

template <typename List> auto catalogueFind(List& list, qint64 id) -> decltype(&list.front()) {
    const auto it =
        std::find_if(list.begin(), list.end(), [id](const auto& r) { return r.id == id; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

CatalogueService::CatalogueService(LocalBackend& backend, Json shopId, QObject* parent)
    : QObject(parent), m_backend(backend), m_shopId(std::move(shopId)) {
    install(QStringLiteral("GetCategoryShopWise"), &CatalogueService::getCategories);
    install(QStringLiteral("AddStoreCategory"), &CatalogueService::addStoreCategory);
    install(QStringLiteral("CategoryImageUpload"), &CatalogueService::uploadCategoryImage);
    install(QStringLiteral("DeleteCategory"), &CatalogueService::deleteCategory);
    install(QStringLiteral("ChangeStoreCategoryStatus"), &CatalogueService::changeCategoryStatus);
    install(QStringLiteral("UpdateCategoryPosition"), &CatalogueService::updateCategoryPosition);
    install(QStringLiteral("GetItemDetailsByShopIdMaster"), &CatalogueService::getItems);
    install(QStringLiteral("GetItemDetailsByItemId"), &CatalogueService::getItemDetail);
    install(QStringLiteral("QuickAddStoreItem"), &CatalogueService::quickAddItem);
    install(QStringLiteral("EditStoreItem"), &CatalogueService::editItem);
    install(QStringLiteral("ChangeStoreItemStatus"), &CatalogueService::changeItemStatus);
    install(QStringLiteral("DeleteStoreItem"), &CatalogueService::deleteItem);
    install(QStringLiteral("GetItemDetailsByShopIdMasterStock"), &CatalogueService::getStock);
    install(QStringLiteral("GetVariantList"), &CatalogueService::getVariants);
    install(QStringLiteral("AddUpdateVariant"), &CatalogueService::addUpdateVariant);
    install(QStringLiteral("DeleteVariant"), &CatalogueService::deleteVariant);
    install(QStringLiteral("AssignVariantToItem"), &CatalogueService::assignVariant);
    install(QStringLiteral("GetChoicesWithOption"), &CatalogueService::getChoices);
    install(QStringLiteral("AddChoices"), &CatalogueService::addChoices);
    install(QStringLiteral("AddChoicesOption"), &CatalogueService::addChoiceOption);
    install(QStringLiteral("UpdateChoiceName"), &CatalogueService::updateChoiceName);
    install(QStringLiteral("ChangeStoreItemChoiceNameStatus"),
            &CatalogueService::changeChoiceStatus);
    install(QStringLiteral("DeleteChoices"), &CatalogueService::deleteChoice);
    install(QStringLiteral("DeleteChoiceOptionById"), &CatalogueService::deleteChoiceOption);
    install(QStringLiteral("AssignChoicesToItem"), &CatalogueService::assignChoice);
    install(QStringLiteral("GetExtraWithOption"), &CatalogueService::getExtras);
    install(QStringLiteral("AddExtraCategory"), &CatalogueService::addExtraCategory);
    install(QStringLiteral("ChangeStoreItemExtraCategoryStatus"),
            &CatalogueService::changeExtraCategoryStatus);
    install(QStringLiteral("DeleteExtraCategory"), &CatalogueService::deleteExtraCategory);
    install(QStringLiteral("AddExtraCategoryItem"), &CatalogueService::addExtraOption);
    install(QStringLiteral("UpdateExtraOption"), &CatalogueService::updateExtraOption);
    install(QStringLiteral("ChangeStoreItemExtraCategoryOptionStatus"),
            &CatalogueService::changeExtraOptionStatus);
    install(QStringLiteral("DeleteExtraCategoryItem"), &CatalogueService::deleteExtraOption);
    install(QStringLiteral("CheckExtraOptionAssignToItem"),
            &CatalogueService::checkExtraOptionAssigned);
    install(QStringLiteral("AssignExtraToItem"), &CatalogueService::assignExtra);
}

QString CatalogueService::pathOf(const QString& endpoint) {
    if (endpoint.startsWith(u'/')) return endpoint;
    for (const char* bulk : kCatalogueBulkEditEndpoints)
        if (endpoint == QLatin1String(bulk)) return QStringLiteral("/api/BulkEdit/") + endpoint;
    return QStringLiteral("/api/MenuMaster/") + endpoint;
}

QList<QString> CatalogueService::endpoints() {
    return {QStringLiteral("GetCategoryShopWise"),
            QStringLiteral("AddStoreCategory"),
            QStringLiteral("CategoryImageUpload"),
            QStringLiteral("DeleteCategory"),
            QStringLiteral("ChangeStoreCategoryStatus"),
            QStringLiteral("UpdateCategoryPosition"),
            QStringLiteral("GetItemDetailsByShopIdMaster"),
            QStringLiteral("GetItemDetailsByItemId"),
            QStringLiteral("QuickAddStoreItem"),
            QStringLiteral("EditStoreItem"),
            QStringLiteral("ChangeStoreItemStatus"),
            QStringLiteral("DeleteStoreItem"),
            QStringLiteral("GetItemDetailsByShopIdMasterStock"),
            QStringLiteral("GetVariantList"),
            QStringLiteral("AddUpdateVariant"),
            QStringLiteral("DeleteVariant"),
            QStringLiteral("AssignVariantToItem"),
            QStringLiteral("GetChoicesWithOption"),
            QStringLiteral("AddChoices"),
            QStringLiteral("AddChoicesOption"),
            QStringLiteral("UpdateChoiceName"),
            QStringLiteral("ChangeStoreItemChoiceNameStatus"),
            QStringLiteral("DeleteChoices"),
            QStringLiteral("DeleteChoiceOptionById"),
            QStringLiteral("AssignChoicesToItem"),
            QStringLiteral("GetExtraWithOption"),
            QStringLiteral("AddExtraCategory"),
            QStringLiteral("ChangeStoreItemExtraCategoryStatus"),
            QStringLiteral("DeleteExtraCategory"),
            QStringLiteral("AddExtraCategoryItem"),
            QStringLiteral("UpdateExtraOption"),
            QStringLiteral("ChangeStoreItemExtraCategoryOptionStatus"),
            QStringLiteral("DeleteExtraCategoryItem"),
            QStringLiteral("CheckExtraOptionAssignToItem"),
            QStringLiteral("AssignExtraToItem")};
}

void CatalogueService::install(const QString& endpoint, Handler handler) {
    const QString path = pathOf(endpoint);
    m_backend.setHandler(path, [this, path, handler](const RecordedRequest& request) {
        return scripted(path, request, handler);
    });
}

Answer CatalogueService::scripted(const QString& path, const RecordedRequest& request,
                                  Handler handler) {
    auto found = m_scripts.find(path);
    if (found == m_scripts.end() || found->isEmpty()) return (this->*handler)(request);
    const Scripted script = found->first();
    if (script.times == Times::Next) found->removeFirst();
    if (!script.delayMs) return script.answer;
    return (this->*handler)(request).delayed(*script.delayMs);
}

void CatalogueService::script(const QString& endpoint, Answer answer, Times times) {
    m_scripts[pathOf(endpoint)].append({std::move(answer), times, std::nullopt});
}

void CatalogueService::delay(const QString& endpoint, int ms, Times times) {
    m_scripts[pathOf(endpoint)].append({Answer(), times, ms});
}

void CatalogueService::clearScripts() {
    m_scripts.clear();
}

bool CatalogueService::ownShop(const QString& shopId) const {
    return shopId.toStdString() == catalogueText(m_shopId);
}

void CatalogueService::storePicture(const QString& folder, const QString& name, QByteArray bytes) {
    const QString path = u'/' + folder + u'/' + name;
    m_backend.setAnswer(path, Answer::bytes(bytes, catalogueImageType(bytes)));
    m_pictures.insert(folder + u'/' + name, std::move(bytes));
}

QByteArray CatalogueService::picture(const QString& folder, const QString& name) const {
    return m_pictures.value(folder + u'/' + name);
}

CatalogueService::Category* CatalogueService::category(qint64 id) {
    return catalogueFind(m_categories, id);
}
CatalogueService::Item* CatalogueService::item(qint64 id) {
    return catalogueFind(m_items, id);
}
CatalogueService::Variant* CatalogueService::variant(qint64 id) {
    return catalogueFind(m_variants, id);
}
CatalogueService::ChoiceGroup* CatalogueService::choiceGroup(qint64 id) {
    return catalogueFind(m_choiceGroups, id);
}
CatalogueService::ExtraCategory* CatalogueService::extraCategory(qint64 id) {
    return catalogueFind(m_extraCategories, id);
}
const CatalogueService::Variant* CatalogueService::variant(qint64 id) const {
    return catalogueFind(m_variants, id);
}
const CatalogueService::ChoiceGroup* CatalogueService::choiceGroup(qint64 id) const {
    return catalogueFind(m_choiceGroups, id);
}
const CatalogueService::ExtraCategory* CatalogueService::extraCategory(qint64 id) const {
    return catalogueFind(m_extraCategories, id);
}

CatalogueService::ExtraOption* CatalogueService::extraOption(qint64 id, ExtraCategory** owner) {
    for (auto& cat : m_extraCategories)
        for (auto& option : cat.options)
            if (option.id == id) {
                if (owner) *owner = &cat;
                return &option;
            }
    return nullptr;
}

std::vector<const CatalogueService::Category*> CatalogueService::orderedCategories() const {
    std::vector<const Category*> out;
    for (const auto& c : m_categories)
        out.push_back(&c);
    std::stable_sort(out.begin(), out.end(), [](const Category* a, const Category* b) {
        return a->position < b->position;
    });
    return out;
}

void CatalogueService::setStock(qint64 itemId, std::optional<qint64> sizeId, Json figure) {
    Item* found = item(itemId);
    if (!found) return;
    if (!sizeId) {
        found->stock = std::move(figure);
        return;
    }
    for (auto& size : found->sizes)
        if (size.sizeId == *sizeId) size.stock = figure;
}

// ---- listings

Json CatalogueService::categoryListing() const {
    Json list = Json::array();
    for (const Category* c : orderedCategories()) {
        const auto count = std::count_if(m_items.begin(), m_items.end(),
                                         [c](const Item& i) { return i.cateId == c->id; });
        list.push_back({{"id", c->id},
                        {"cate_name", c->name},
                        {"cate_image", c->image},
                        {"cate_position", c->position},
                        {"item_count", count},
                        {"status", c->status},
                        {"shop_id", m_shopId}});
    }
    return list;
}

Json CatalogueService::sizeEntries(const Item& item, bool withStock) const {
    Json sizes = Json::array();
    for (const auto& size : item.sizes) {
        const Variant* v = variant(size.sizeId);
        Json entry = {{"size_id", size.sizeId},
                      {"size_name", v ? v->name : std::string()},
                      {"net_Price", size.price}};
        if (withStock) entry["curr_stock"] = size.stock;
        sizes.push_back(std::move(entry));
    }
    return sizes;
}

Json CatalogueService::itemListing(std::optional<qint64> cateId) const {
    Json groups = Json::array();
    for (const Category* c : orderedCategories()) {
        if (cateId && c->id != *cateId) continue;
        Json items = Json::array();
        for (const auto& i : m_items) {
            if (i.cateId != c->id) continue;
            items.push_back({{"item_Id", i.id},
                             {"item_Name", i.name},
                             {"item_Image", i.image},
                             {"price", i.price},
                             {"status", i.status},
                             {"cate_Id", i.cateId},
                             {"cate_Name", c->name},
                             {"foodItemSizeList", sizeEntries(i, false)}});
        }
        groups.push_back({{"cate_name", c->name}, {"item_list", std::move(items)}});
    }
    return groups;
}

Json CatalogueService::itemDetail(qint64 itemId) const {
    const Item* i = catalogueFind(m_items, itemId);
    if (!i) return nullptr;
    Json choices = Json::array();
    for (const auto& link : i->choices)
        choices.push_back({{"preference_id", link.groupId},
                           {"is_mandatory", link.mandatory},
                           {"preference_max_list", link.maxList}});
    Json extras = Json::array();
    for (const auto& link : i->extras) {
        const ExtraCategory* cat = extraCategory(link.catId);
        Json options = Json::array();
        for (qint64 optionId : link.optionIds)
            for (const auto& option : cat ? cat->options : std::vector<ExtraOption>())
                if (option.id == optionId)
                    options.push_back(
                        {{"ingredient_id", option.id}, {"ingredient_name", option.name}});
        extras.push_back({{"custom_cat_id", link.catId},
                          {"is_mandatory", link.mandatory},
                          {"selection_type", link.selectionType},
                          {"min_value", link.minValue},
                          {"max_value", link.maxValue},
                          {"extra_ingredient_list", std::move(options)}});
    }
    return {{"item_Name", i->name},
            {"description", i->description},
            {"price", i->price},
            {"item_Image", i->image},
            {"is_Veg", i->isVeg},
            {"non_Veg_Type", i->nonVegType},
            {"foodItemSizeList", sizeEntries(*i, false)},
            {"foodItemChoicesList", std::move(choices)},
            {"foodItemExtraList", std::move(extras)}};
}

Json CatalogueService::variantListing() const {
    if (m_variants.empty()) return nullptr; // the back end's answer for a shop without variants
    Json list = Json::array();
    for (const auto& v : m_variants)
        list.push_back({{"id", v.id}, {"size_name", v.name}, {"status", v.status}});
    return list;
}

Json CatalogueService::choiceListing() const {
    if (m_choiceGroups.empty()) return Json::array();
    Json groups = Json::array();
    for (const auto& g : m_choiceGroups) {
        Json options = Json::array();
        for (const auto& o : g.options)
            options.push_back({{"preference_option_id", o.id}, {"option_name", o.name}});
        groups.push_back({{"preference_id", g.id},
                          {"preference_name", g.name},
                          {"is_active", g.active},
                          {"choice_options_list", std::move(options)}});
    }
    return Json::array({{{"choices_list", std::move(groups)}}});
}

Json CatalogueService::extraListing() const {
    if (m_extraCategories.empty()) return Json::array();
    Json cats = Json::array();
    for (const auto& c : m_extraCategories) {
        Json options = Json::array();
        for (const auto& o : c.options) {
            Json prices = Json::array();
            for (const auto& p : o.prices) {
                const Variant* v = variant(p.sizeId);
                prices.push_back({{"item_ingredient_size_id", p.entryId},
                                  {"size_id", p.sizeId},
                                  {"size_name", v ? v->name : std::string()},
                                  {"price", p.price}});
            }
            options.push_back({{"ingredient_id", o.id},
                               {"ingredient_name", o.name},
                               {"status", o.status},
                               {"is_veg", o.isVeg},
                               {"is_size", o.isSize},
                               {"price", o.price},
                               {"extraCategoryOptionSizeList", std::move(prices)}});
        }
        cats.push_back({{"custom_cat_id", c.id},
                        {"custom_cat_name", c.name},
                        {"status", c.status},
                        {"extraCategoryOptionList", std::move(options)}});
    }
    return Json::array({{{"extraCategoryList", std::move(cats)}}});
}

Json CatalogueService::stockListing() const {
    Json list = Json::array();
    for (const Category* c : orderedCategories()) {
        Json items = Json::array();
        for (const auto& i : m_items) {
            if (i.cateId != c->id) continue;
            items.push_back({{"item_Id", i.id},
                             {"item_Name", i.name},
                             {"is_size_available", i.sizes.empty() ? 0 : 1},
                             {"price", i.price},
                             {"curr_stock", i.stock},
                             {"foodItemSizeList", sizeEntries(i, true)}});
        }
        list.push_back({{"id", c->id},
                        {"cate_name", c->name},
                        {"shop_id", m_shopId},
                        {"item_list", std::move(items)}});
    }
    return list;
}

// ---- categories

Answer CatalogueService::getCategories(const RecordedRequest& request) {
    const bool own = ownShop(request.queryValue(QStringLiteral("ShopId")));
    return catalogueDone(own ? categoryListing() : Json::array());
}

Answer CatalogueService::addStoreCategory(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "shop_id")))))
        return catalogueRefused(400, "Unknown shop");
    if (!catalogueHasText(*body, "cate_name"))
        return catalogueRefused(400, "cate_name is required");
    const std::string name = catalogueField(*body, "cate_name").get<std::string>();
    const std::string image = catalogueText(catalogueField(*body, "cate_image"));
    const std::string description = catalogueText(catalogueField(*body, "description"));
    if (body->contains("id")) {
        const auto id = catalogueIdOf(catalogueField(*body, "id"));
        Category* found = id ? category(*id) : nullptr;
        if (!found) return catalogueRefused(404, "No such category");
        found->name = name;
        found->image = image;
        found->description = description;
        return catalogueDone(found->id, "Category Updated Successfully");
    }
    qint64 position = 0;
    for (const auto& c : m_categories)
        position = std::max(position, c.position);
    Category added{m_nextId++, name, image, description, position + 1, 1};
    m_categories.push_back(added);
    return catalogueDone(added.id, "Category Added Successfully");
}

Answer CatalogueService::uploadCategoryImage(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "shop_id")))))
        return catalogueRefused(400, "Unknown shop");
    const auto id = catalogueIdOf(catalogueField(*body, "id"));
    if (!id || !category(*id)) return catalogueRefused(404, "No such category");
    const auto bytes = catalogueDecodedBase64(catalogueField(*body, "base64Image"));
    if (!bytes) return catalogueRefused(400, "base64Image is not a picture");
    const QByteArray type = catalogueImageType(*bytes);
    const QString extension = type == "image/png" ? QStringLiteral(".png") : QStringLiteral(".jpg");
    const QString name = QStringLiteral("category%1_%2%3").arg(*id).arg(++m_uploads).arg(extension);
    storePicture(QStringLiteral("CategoryImages"), name, *bytes);
    return catalogueDone(name.toStdString(), "Image Uploaded Successfully");
}

Answer CatalogueService::deleteCategory(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "CateID");
    if (!id || !category(*id)) return catalogueRefused(404, "No such category");
    std::erase_if(m_categories, [&](const Category& c) { return c.id == *id; });
    std::erase_if(m_items, [&](const Item& i) { return i.cateId == *id; });
    return catalogueDone(nullptr, "Category Deleted Successfully");
}

Answer CatalogueService::changeCategoryStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "cate_id");
    const auto status = catalogueQueryFlag(request, "status");
    Category* found = id ? category(*id) : nullptr;
    if (!found) return catalogueRefused(404, "No such category");
    if (!status) return catalogueRefused(400, "status must be 1 or 0");
    found->status = *status;
    return catalogueDone(nullptr, "Status Changed Successfully");
}

Answer CatalogueService::updateCategoryPosition(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "shop_id")))))
        return catalogueRefused(400, "Unknown shop");
    const Json& list = catalogueField(*body, "categoryList");
    if (!list.is_array()) return catalogueRefused(400, "categoryList is required");
    std::vector<std::pair<Category*, qint64>> changes;
    for (const Json& entry : list) {
        if (!entry.is_object()) return catalogueBadBody();
        const auto id = catalogueIdOf(catalogueField(entry, "category_id"));
        const auto position = catalogueIdOf(catalogueField(entry, "position"));
        Category* found = id ? category(*id) : nullptr;
        if (!found) return catalogueRefused(404, "No such category");
        if (!position || *position < 1) return catalogueRefused(400, "position must be 1 or more");
        changes.emplace_back(found, *position);
    }
    for (auto& [c, position] : changes)
        c->position = position;
    return catalogueDone(nullptr, "Position Updated Successfully");
}

// ---- items

Answer CatalogueService::getItems(const RecordedRequest& request) {
    if (!ownShop(request.queryValue(QStringLiteral("ShopId")))) return catalogueDone(Json::array());
    if (request.queryValue(QStringLiteral("Cate_id")).isEmpty())
        return catalogueDone(itemListing());
    const auto id = catalogueQueryId(request, "Cate_id");
    return catalogueDone(id ? itemListing(*id) : Json::array());
}

Answer CatalogueService::getItemDetail(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "item_id");
    if (!id || !item(*id) || !ownShop(request.queryValue(QStringLiteral("ShopId"))))
        return catalogueRefused(404, "No such item");
    return catalogueDone(itemDetail(*id));
}

Answer CatalogueService::quickAddItem(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "Shop_Id")))))
        return catalogueRefused(400, "Unknown shop");
    const auto cateId = catalogueIdOf(catalogueField(*body, "Cate_Id"));
    if (!cateId || !category(*cateId)) return catalogueRefused(404, "No such category");
    if (!catalogueHasText(*body, "Item_Name"))
        return catalogueRefused(400, "Item_Name is required");
    const auto price = cataloguePriceOf(catalogueField(*body, "price"));
    const auto isVeg = catalogueFlagOf(catalogueField(*body, "Is_Veg"));
    const auto nonVegType = catalogueCountOf(catalogueField(*body, "non_Veg_Type"));
    if (!price || !isVeg || !nonVegType)
        return catalogueRefused(400, "price, Is_Veg and non_Veg_Type are required");
    const std::string image = catalogueText(catalogueField(*body, "Item_Image"));
    const Json& payload = catalogueField(*body, "base64Image");
    std::optional<QByteArray> bytes;
    if (payload.is_string() && !payload.get<std::string>().empty()) {
        bytes = catalogueDecodedBase64(payload);
        if (!bytes || image.empty()) return catalogueRefused(400, "base64Image is not a picture");
    }
    Item added;
    added.id = m_nextId++;
    added.cateId = *cateId;
    added.name = catalogueField(*body, "Item_Name").get<std::string>();
    added.description = catalogueText(catalogueField(*body, "Description"));
    added.image = image;
    added.code = std::to_string(added.id);
    added.price = *price;
    added.isVeg = *isVeg;
    added.nonVegType = *nonVegType;
    m_items.push_back(added);
    if (bytes)
        storePicture(QStringLiteral("FoodItemImages"), QString::fromStdString(image), *bytes);
    return catalogueDone(added.id, "Item Added Successfully");
}

Answer CatalogueService::editItem(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "Shop_Id")))))
        return catalogueRefused(400, "Unknown shop");
    const auto itemId = catalogueIdOf(catalogueField(*body, "item_Id"));
    Item* found = itemId ? item(*itemId) : nullptr;
    if (!found) return catalogueRefused(404, "No such item");
    const auto cateId = catalogueIdOf(catalogueField(*body, "Cate_Id"));
    if (!cateId || !category(*cateId)) return catalogueRefused(404, "No such category");
    if (!catalogueHasText(*body, "Item_Name"))
        return catalogueRefused(400, "Item_Name is required");
    const auto price = cataloguePriceOf(catalogueField(*body, "price"));
    const auto isVeg = catalogueFlagOf(catalogueField(*body, "Is_Veg"));
    const auto nonVegType = catalogueCountOf(catalogueField(*body, "non_Veg_Type"));
    if (!price || !isVeg || !nonVegType)
        return catalogueRefused(400, "price, Is_Veg and non_Veg_Type are required");
    const Json& sizeList = catalogueField(*body, "foodItemSizeList");
    const Json& choiceList = catalogueField(*body, "foodItemChoicesList");
    const Json& extraList = catalogueField(*body, "foodItemExtraList");
    if (!sizeList.is_array() || !choiceList.is_array() || !extraList.is_array())
        return catalogueRefused(
            400, "foodItemSizeList, foodItemChoicesList and foodItemExtraList are required");

    std::vector<ItemSize> sizes;
    for (const Json& entry : sizeList) {
        if (!entry.is_object()) return catalogueBadBody();
        const auto sizeId = catalogueIdOf(catalogueField(entry, "Size_ID"));
        const auto sizePrice = cataloguePriceOf(catalogueField(entry, "Net_Price"));
        if (catalogueIdOf(catalogueField(entry, "Item_Id")) != itemId)
            return catalogueRefused(400, "A variant price names another item");
        if (!sizeId || !variant(*sizeId)) return catalogueRefused(404, "No such variant");
        if (!sizePrice) return catalogueRefused(400, "Net_Price is not a price");
        ItemSize size{*sizeId, *sizePrice, found->taxes, 0};
        for (const auto& old : found->sizes)
            if (old.sizeId == *sizeId) size.stock = old.stock, size.taxes = old.taxes;
        sizes.push_back(std::move(size));
    }
    std::vector<ChoiceLink> choices;
    for (const Json& entry : choiceList) {
        if (!entry.is_object()) return catalogueBadBody();
        const auto groupId = catalogueIdOf(catalogueField(entry, "preference_id"));
        const auto mandatory = catalogueFlagOf(catalogueField(entry, "is_mandatory"));
        const auto maxList = catalogueCountOf(catalogueField(entry, "preference_max_list"));
        if (!groupId || !choiceGroup(*groupId))
            return catalogueRefused(404, "No such choice group");
        if (!mandatory || !maxList)
            return catalogueRefused(400, "is_mandatory and preference_max_list are required");
        choices.push_back({*groupId, *mandatory, *maxList});
    }
    std::vector<ExtraLink> extras;
    for (const Json& entry : extraList) {
        if (!entry.is_object()) return catalogueBadBody();
        const auto catId = catalogueIdOf(catalogueField(entry, "custom_cat_id"));
        const ExtraCategory* cat = catId ? extraCategory(*catId) : nullptr;
        if (!cat) return catalogueRefused(404, "No such extra category");
        const auto mandatory = catalogueFlagOf(catalogueField(entry, "is_mandatory"));
        const auto selection = catalogueFlagOf(catalogueField(entry, "selection_type"));
        const auto minValue = catalogueCountOf(catalogueField(entry, "min_value"));
        const auto maxValue = catalogueCountOf(catalogueField(entry, "max_value"));
        if (!mandatory || !selection || !minValue || !maxValue)
            return catalogueRefused(
                400, "is_mandatory, selection_type, min_value and max_value are required");
        bool idsOk = false;
        const auto ids = catalogueIdsJoined(
            catalogueText(catalogueField(entry, "ingredient_ids_assign")), &idsOk);
        for (qint64 id : ids)
            if (std::none_of(cat->options.begin(), cat->options.end(),
                             [id](const ExtraOption& o) { return o.id == id; }))
                idsOk = false;
        if (!idsOk) return catalogueRefused(404, "No such extra option in the category");
        extras.push_back({*catId, Json(*mandatory), Json(*selection), *minValue, *maxValue, ids});
    }

    const std::string image = catalogueText(catalogueField(*body, "Item_Image"));
    const Json& payload = catalogueField(*body, "base64Image");
    if (payload.is_string() && !payload.get<std::string>().empty()) {
        const auto bytes = catalogueDecodedBase64(payload);
        if (!bytes || image.empty()) return catalogueRefused(400, "base64Image is not a picture");
        storePicture(QStringLiteral("FoodItemImages"), QString::fromStdString(image), *bytes);
    }
    found->cateId = *cateId;
    found->name = catalogueField(*body, "Item_Name").get<std::string>();
    found->description = catalogueText(catalogueField(*body, "Description"));
    found->image = image;
    found->price = *price;
    found->isVeg = *isVeg;
    found->nonVegType = *nonVegType;
    found->sizes = std::move(sizes);
    found->choices = std::move(choices);
    found->extras = std::move(extras);
    return catalogueDone(found->id, "Item Updated Successfully");
}

Answer CatalogueService::changeItemStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "ItemId");
    const auto status = catalogueQueryFlag(request, "status");
    Item* found = id ? item(*id) : nullptr;
    if (!found) return catalogueRefused(404, "No such item");
    if (!status) return catalogueRefused(400, "status must be 1 or 0");
    found->status = *status;
    return catalogueDone(nullptr, "Status Changed Successfully");
}

Answer CatalogueService::deleteItem(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "ItemId");
    if (!id || !item(*id) || !ownShop(request.queryValue(QStringLiteral("shop_id"))))
        return catalogueRefused(404, "No such item");
    std::erase_if(m_items, [&](const Item& i) { return i.id == *id; });
    return catalogueDone(nullptr, "Item Deleted Successfully");
}

Answer CatalogueService::getStock(const RecordedRequest& request) {
    if (!ownShop(request.queryValue(QStringLiteral("ShopId")))) return catalogueDone(Json::array());
    Json list = stockListing();
    const auto cateId = catalogueQueryId(request, "cate_id");
    const auto itemId = catalogueQueryId(request, "item_id");
    Json filtered = Json::array();
    for (Json& group : list) {
        if (cateId && group["id"] != *cateId) continue;
        if (itemId) {
            Json items = Json::array();
            for (Json& i : group["item_list"])
                if (i["item_Id"] == *itemId) items.push_back(std::move(i));
            group["item_list"] = std::move(items);
        }
        filtered.push_back(std::move(group));
    }
    return catalogueDone(filtered);
}

// ---- variants

Answer CatalogueService::getVariants(const RecordedRequest& request) {
    const bool own = ownShop(request.queryValue(QStringLiteral("ShopId")));
    return catalogueDone(own ? variantListing() : Json());
}

Answer CatalogueService::addUpdateVariant(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!catalogueHasText(*body, "Size_Name"))
        return catalogueRefused(400, "Size_Name is required");
    const std::string name = catalogueField(*body, "Size_Name").get<std::string>();
    if (body->contains("Size_Id")) {
        const auto id = catalogueIdOf(catalogueField(*body, "Size_Id"));
        Variant* found = id ? variant(*id) : nullptr;
        if (!found) return catalogueRefused(404, "No such variant");
        found->name = name;
        return catalogueDone(found->id, "Variant Updated Successfully");
    }
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "shop_id")))))
        return catalogueRefused(400, "Unknown shop");
    m_variants.push_back({m_nextId++, name, 1});
    return catalogueDone(m_variants.back().id, "Variant Added Successfully");
}

Answer CatalogueService::deleteVariant(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "Id");
    if (!id || !variant(*id)) return catalogueRefused(404, "No such variant");
    std::erase_if(m_variants, [&](const Variant& v) { return v.id == *id; });
    for (auto& i : m_items)
        std::erase_if(i.sizes, [&](const ItemSize& s) { return s.sizeId == *id; });
    for (auto& c : m_extraCategories)
        for (auto& o : c.options)
            std::erase_if(o.prices, [&](const OptionPrice& p) { return p.sizeId == *id; });
    return catalogueDone(nullptr, "Variant Deleted Successfully");
}

Answer CatalogueService::assignVariant(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    const auto itemId = catalogueIdOf(catalogueField(*body, "Item_Id"));
    const auto sizeId = catalogueIdOf(catalogueField(*body, "Size_ID"));
    const auto price = cataloguePriceOf(catalogueField(*body, "price"));
    Item* found = itemId ? item(*itemId) : nullptr;
    if (!found) return catalogueRefused(404, "No such item");
    if (!sizeId || !variant(*sizeId)) return catalogueRefused(404, "No such variant");
    if (!price) return catalogueRefused(400, "price is not a price");
    for (auto& size : found->sizes)
        if (size.sizeId == *sizeId) {
            size.price = *price;
            return catalogueDone(nullptr, "Variant Assigned Successfully");
        }
    found->sizes.push_back({*sizeId, *price, found->taxes, 0});
    return catalogueDone(nullptr, "Variant Assigned Successfully");
}

// ---- choices

Answer CatalogueService::getChoices(const RecordedRequest& request) {
    const bool own = ownShop(request.queryValue(QStringLiteral("ShopId")));
    return catalogueDone(own ? choiceListing() : Json::array());
}

Answer CatalogueService::addChoices(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "shop_id")))))
        return catalogueRefused(400, "Unknown shop");
    if (!catalogueHasText(*body, "preference_name"))
        return catalogueRefused(400, "preference_name is required");
    const auto active = catalogueFlagOf(catalogueField(*body, "is_active"));
    const Json& options = catalogueField(*body, "choice_options");
    if (!active || !options.is_array())
        return catalogueRefused(400, "is_active and choice_options are required");
    ChoiceGroup group{
        m_nextId++, catalogueField(*body, "preference_name").get<std::string>(), *active, {}};
    for (const Json& option : options) {
        if (!option.is_object() || !catalogueHasText(option, "option_name"))
            return catalogueRefused(400, "Every option needs an option_name");
        group.options.push_back({m_nextId++, option["option_name"].get<std::string>()});
    }
    m_choiceGroups.push_back(std::move(group));
    return catalogueDone(m_choiceGroups.back().id, "Choice Added Successfully");
}

Answer CatalogueService::addChoiceOption(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    const auto id = catalogueIdOf(catalogueField(*body, "preference_id"));
    ChoiceGroup* group = id ? choiceGroup(*id) : nullptr;
    if (!group) return catalogueRefused(404, "No such choice group");
    if (!catalogueHasText(*body, "option_name"))
        return catalogueRefused(400, "option_name is required");
    group->options.push_back({m_nextId++, catalogueField(*body, "option_name").get<std::string>()});
    return catalogueDone(group->options.back().id, "Choice Option Added Successfully");
}

Answer CatalogueService::updateChoiceName(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "choice_id");
    ChoiceGroup* group = id ? choiceGroup(*id) : nullptr;
    if (!group) return catalogueRefused(404, "No such choice group");
    const QString name = request.queryValue(QStringLiteral("choice_name"));
    if (name.trimmed().isEmpty()) return catalogueRefused(400, "choice_name is required");
    group->name = name.toStdString();
    return catalogueDone(nullptr, "Choice Updated Successfully");
}

Answer CatalogueService::changeChoiceStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "choice_id");
    const auto status = catalogueQueryFlag(request, "status");
    ChoiceGroup* group = id ? choiceGroup(*id) : nullptr;
    if (!group) return catalogueRefused(404, "No such choice group");
    if (!status) return catalogueRefused(400, "status must be 1 or 0");
    group->active = *status;
    return catalogueDone(nullptr, "Status Changed Successfully");
}

Answer CatalogueService::deleteChoice(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "Id");
    if (!id || !choiceGroup(*id)) return catalogueRefused(404, "No such choice group");
    std::erase_if(m_choiceGroups, [&](const ChoiceGroup& g) { return g.id == *id; });
    for (auto& i : m_items)
        std::erase_if(i.choices, [&](const ChoiceLink& l) { return l.groupId == *id; });
    return catalogueDone(nullptr, "Choice Deleted Successfully");
}

Answer CatalogueService::deleteChoiceOption(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "preference_option_id");
    for (auto& group : m_choiceGroups)
        if (id && std::erase_if(group.options, [&](const ChoiceOption& o) { return o.id == *id; }))
            return catalogueDone(nullptr, "Choice Option Deleted Successfully");
    return catalogueRefused(404, "No such choice option");
}

Answer CatalogueService::assignChoice(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    const auto groupId = catalogueIdOf(catalogueField(*body, "preference_id"));
    const auto itemId = catalogueIdOf(catalogueField(*body, "item_id"));
    const auto mandatory = catalogueFlagOf(catalogueField(*body, "is_mandatory"));
    const auto maxList = catalogueCountOf(catalogueField(*body, "Preference_max_list"));
    Item* found = itemId ? item(*itemId) : nullptr;
    if (!found) return catalogueRefused(404, "No such item");
    if (!groupId || !choiceGroup(*groupId)) return catalogueRefused(404, "No such choice group");
    if (!mandatory || !maxList)
        return catalogueRefused(400, "is_mandatory and Preference_max_list are required");
    const ChoiceLink link{*groupId, *mandatory, *maxList};
    const auto it = std::find_if(found->choices.begin(), found->choices.end(),
                                 [&](const ChoiceLink& l) { return l.groupId == *groupId; });
    if (it == found->choices.end())
        found->choices.push_back(link);
    else
        *it = link;
    return catalogueDone(nullptr, "Choices Assigned Successfully");
}

// ---- extras

Answer CatalogueService::getExtras(const RecordedRequest& request) {
    const bool own = ownShop(request.queryValue(QStringLiteral("ShopId")));
    return catalogueDone(own ? extraListing() : Json::array());
}

Answer CatalogueService::addExtraCategory(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "shop_id")))))
        return catalogueRefused(400, "Unknown shop");
    if (!catalogueHasText(*body, "custom_cat_name"))
        return catalogueRefused(400, "custom_cat_name is required");
    const std::string name = catalogueField(*body, "custom_cat_name").get<std::string>();
    if (body->contains("custom_cat_id")) {
        const auto id = catalogueIdOf(catalogueField(*body, "custom_cat_id"));
        ExtraCategory* found = id ? extraCategory(*id) : nullptr;
        if (!found) return catalogueRefused(404, "No such extra category");
        found->name = name;
        return catalogueDone(found->id, "Extra Category Updated Successfully");
    }
    m_extraCategories.push_back({m_nextId++, name, 1, {}});
    return catalogueDone(m_extraCategories.back().id, "Extra Category Added Successfully");
}

Answer CatalogueService::changeExtraCategoryStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "extra_category_id");
    const auto status = catalogueQueryFlag(request, "status");
    ExtraCategory* found = id ? extraCategory(*id) : nullptr;
    if (!found) return catalogueRefused(404, "No such extra category");
    if (!status) return catalogueRefused(400, "status must be 1 or 0");
    found->status = *status;
    return catalogueDone(nullptr, "Status Changed Successfully");
}

Answer CatalogueService::deleteExtraCategory(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "cat_Id");
    if (!id || !extraCategory(*id)) return catalogueRefused(404, "No such extra category");
    std::erase_if(m_extraCategories, [&](const ExtraCategory& c) { return c.id == *id; });
    for (auto& i : m_items)
        std::erase_if(i.extras, [&](const ExtraLink& l) { return l.catId == *id; });
    return catalogueDone(nullptr, "Extra Category Deleted Successfully");
}

Answer CatalogueService::addExtraOption(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(QString::fromStdString(catalogueText(catalogueField(*body, "shop_id")))))
        return catalogueRefused(400, "Unknown shop");
    const auto catId = catalogueIdOf(catalogueField(*body, "ingredient_category_id"));
    ExtraCategory* cat = catId ? extraCategory(*catId) : nullptr;
    if (!cat) return catalogueRefused(404, "No such extra category");
    if (!catalogueHasText(*body, "ingredient_name"))
        return catalogueRefused(400, "ingredient_name is required");
    const auto isSize = catalogueFlagOf(catalogueField(*body, "is_size_available"));
    const auto isVeg = catalogueFlagOf(catalogueField(*body, "is_veg"));
    const auto status = catalogueFlagOf(catalogueField(*body, "status"));
    const auto price = cataloguePriceOf(catalogueField(*body, "price"));
    const Json& sizeList = catalogueField(*body, "ItemSizeList");
    if (!isSize || !isVeg || !status || !price || !sizeList.is_array())
        return catalogueRefused(400, "is_size_available, is_veg, status, price and ItemSizeList "
                                     "are required");
    ExtraOption option{0,       catalogueField(*body, "ingredient_name").get<std::string>(),
                       *status, *isVeg,
                       *isSize, *price,
                       {}};
    for (const Json& entry : sizeList) {
        if (!entry.is_object()) return catalogueBadBody();
        const auto sizeId = catalogueIdOf(catalogueField(entry, "Size_ID"));
        const auto sizePrice = cataloguePriceOf(catalogueField(entry, "price"));
        if (!sizeId || !variant(*sizeId)) return catalogueRefused(404, "No such variant");
        if (!sizePrice) return catalogueRefused(400, "price is not a price");
        option.prices.push_back({0, *sizeId, *sizePrice});
    }
    option.id = m_nextId++;
    for (auto& p : option.prices)
        p.entryId = m_nextId++;
    cat->options.push_back(std::move(option));
    return catalogueDone(cat->options.back().id, "Extra Option Added Successfully");
}

Answer CatalogueService::updateExtraOption(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    const auto id = catalogueIdOf(catalogueField(*body, "ingredient_id"));
    ExtraOption* option = id ? extraOption(*id) : nullptr;
    if (!option) return catalogueRefused(404, "No such extra option");
    if (!catalogueHasText(*body, "ingredient_name"))
        return catalogueRefused(400, "ingredient_name is required");
    const auto isSize = catalogueFlagOf(catalogueField(*body, "is_size"));
    const auto isVeg = catalogueFlagOf(catalogueField(*body, "is_veg"));
    const auto status = catalogueFlagOf(catalogueField(*body, "status"));
    const auto price = cataloguePriceOf(catalogueField(*body, "price"));
    const Json& sizeList = catalogueField(*body, "extraCategoryOptionSizeList");
    if (!isSize || !isVeg || !status || !price || !sizeList.is_array())
        return catalogueRefused(400, "is_size, is_veg, status, price and "
                                     "extraCategoryOptionSizeList are required");
    std::vector<OptionPrice> prices;
    for (const Json& entry : sizeList) {
        if (!entry.is_object()) return catalogueBadBody();
        const auto entryId = catalogueIdOf(catalogueField(entry, "item_ingredient_size_id"));
        const auto sizeId = catalogueIdOf(catalogueField(entry, "size_id"));
        const auto sizePrice = cataloguePriceOf(catalogueField(entry, "price"));
        if (!sizeId || !variant(*sizeId)) return catalogueRefused(404, "No such variant");
        if (!entryId || !sizePrice) return catalogueRefused(400, "A variant price is malformed");
        prices.push_back({*entryId, *sizeId, *sizePrice});
    }
    for (auto& p : prices)
        if (p.entryId == 0) p.entryId = m_nextId++;
    option->name = catalogueField(*body, "ingredient_name").get<std::string>();
    option->isSize = *isSize;
    option->isVeg = *isVeg;
    option->status = *status;
    option->price = *price;
    option->prices = std::move(prices);
    return catalogueDone(option->id, "Extra Option Updated Successfully");
}

Answer CatalogueService::changeExtraOptionStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "extra_option_id");
    const auto status = catalogueQueryFlag(request, "status");
    ExtraOption* option = id ? extraOption(*id) : nullptr;
    if (!option) return catalogueRefused(404, "No such extra option");
    if (!status) return catalogueRefused(400, "status must be 1 or 0");
    option->status = *status;
    return catalogueDone(nullptr, "Status Changed Successfully");
}

Answer CatalogueService::deleteExtraOption(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "ing_Id");
    ExtraCategory* owner = nullptr;
    if (!id || !extraOption(*id, &owner)) return catalogueRefused(404, "No such extra option");
    std::erase_if(owner->options, [&](const ExtraOption& o) { return o.id == *id; });
    for (auto& i : m_items)
        for (auto& link : i.extras)
            std::erase(link.optionIds, *id);
    return catalogueDone(nullptr, "Extra Option Deleted Successfully");
}

Answer CatalogueService::checkExtraOptionAssigned(const RecordedRequest& request) {
    const auto catId = catalogueQueryId(request, "custom_cat_id");
    const auto optionId = catalogueQueryId(request, "ing_id");
    bool assigned = false;
    for (const auto& i : m_items)
        for (const auto& link : i.extras)
            if (catId && optionId && link.catId == *catId &&
                std::find(link.optionIds.begin(), link.optionIds.end(), *optionId) !=
                    link.optionIds.end())
                assigned = true;
    return Answer::json(newApiEnvelope(nullptr, true,
                                       assigned ? "This option is assigned to an item"
                                                : "This option is not assigned to any item",
                                       assigned ? 1 : 0));
}

Answer CatalogueService::assignExtra(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    // The back end binds "item_id" to an integer; a text does not bind.
    const Json& itemField = catalogueField(*body, "item_id");
    Item* found = itemField.is_number_integer() ? item(itemField.get<qint64>()) : nullptr;
    if (!found) return catalogueRefused(itemField.is_number_integer() ? 404 : 400, "No such item");
    const auto catId = catalogueIdOf(catalogueField(*body, "ingredient_category_id"));
    const ExtraCategory* cat = catId ? extraCategory(*catId) : nullptr;
    if (!cat) return catalogueRefused(404, "No such extra category");
    const auto mandatory = catalogueFlagOf(catalogueField(*body, "is_mandatory"));
    const auto selection = catalogueFlagOf(catalogueField(*body, "selection_type"));
    const auto minValue = catalogueCountOf(catalogueField(*body, "min_value"));
    const auto maxValue = catalogueCountOf(catalogueField(*body, "max_value"));
    if (!mandatory || !selection || !minValue || !maxValue)
        return catalogueRefused(
            400, "is_mandatory, selection_type, min_value and max_value are required");
    bool idsOk = false;
    const auto ids =
        catalogueIdsJoined(catalogueText(catalogueField(*body, "ingredient_ids_assign")), &idsOk);
    for (qint64 id : ids)
        if (std::none_of(cat->options.begin(), cat->options.end(),
                         [id](const ExtraOption& o) { return o.id == id; }))
            idsOk = false;
    if (!idsOk) return catalogueRefused(404, "No such extra option in the category");
    const ExtraLink link{*catId, Json(*mandatory), Json(*selection), *minValue, *maxValue, ids};
    const auto it = std::find_if(found->extras.begin(), found->extras.end(),
                                 [&](const ExtraLink& l) { return l.catId == *catId; });
    if (it == found->extras.end())
        found->extras.push_back(link);
    else
        *it = link;
    return catalogueDone(nullptr, "Extras Assigned Successfully");
}

} // namespace kvtest
