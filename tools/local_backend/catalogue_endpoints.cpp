/*
 * Plays the menu-editing back end for tests: requests to the local backend reach member handlers,
 * and catalogue lists kept in memory are turned into JSON listings. The route table pairs each
 * endpoint name with its handler, and the constructor installs them all. Handlers and scripted
 * answers, delays and holds pass through pathOf to the same m_scripts object, so a test names an
 * endpoint just as the table does. Listings look up linked records by id while they are built, so
 * a renamed or removed record shows in the next one.
 */
#include "local_backend/catalogue_endpoints.h"

#include "local_backend/catalogue_wire.h"

namespace kvtest {
namespace {

// Endpoints that live under /api/BulkEdit/; pathOf puts every other bare name under
// /api/MenuMaster/. The spelling must match the route table exactly, or the handler lands on the
// other path.
const char* const kCatalogueBulkEditEndpoints[] = {"GetChoicesWithOption", "GetExtraWithOption"};

} // namespace

// The constructor installs from this table and endpoints() reports it, so the two cannot differ.
// It is built on the first call and shared by all instances; the handlers are member pointers, so
// a row is tied to no object.
const std::vector<CatalogueService::Route>& CatalogueService::routes() {
    static const std::vector<Route> table = {
        {"GetCategoryShopWise", &CatalogueService::getCategories},
        {"AddStoreCategory", &CatalogueService::addStoreCategory},
        {"CategoryImageUpload", &CatalogueService::uploadCategoryImage},
        {"DeleteCategory", &CatalogueService::deleteCategory},
        {"ChangeStoreCategoryStatus", &CatalogueService::changeCategoryStatus},
        {"UpdateCategoryPosition", &CatalogueService::updateCategoryPosition},
        {"GetItemDetailsByShopIdMaster", &CatalogueService::getItems},
        {"GetItemDetailsByItemId", &CatalogueService::getItemDetail},
        {"QuickAddStoreItem", &CatalogueService::quickAddItem},
        {"EditStoreItem", &CatalogueService::editItem},
        {"ChangeStoreItemStatus", &CatalogueService::changeItemStatus},
        {"DeleteStoreItem", &CatalogueService::deleteItem},
        {"GetItemDetailsByShopIdMasterStock", &CatalogueService::getStock},
        {"GetVariantList", &CatalogueService::getVariants},
        {"AddUpdateVariant", &CatalogueService::addUpdateVariant},
        {"DeleteVariant", &CatalogueService::deleteVariant},
        {"AssignVariantToItem", &CatalogueService::assignVariant},
        {"GetChoicesWithOption", &CatalogueService::getChoices},
        {"AddChoices", &CatalogueService::addChoices},
        {"AddChoicesOption", &CatalogueService::addChoiceOption},
        {"UpdateChoiceName", &CatalogueService::updateChoiceName},
        {"ChangeStoreItemChoiceNameStatus", &CatalogueService::changeChoiceStatus},
        {"DeleteChoices", &CatalogueService::deleteChoice},
        {"DeleteChoiceOptionById", &CatalogueService::deleteChoiceOption},
        {"AssignChoicesToItem", &CatalogueService::assignChoice},
        {"GetExtraWithOption", &CatalogueService::getExtras},
        {"AddExtraCategory", &CatalogueService::addExtraCategory},
        {"ChangeStoreItemExtraCategoryStatus", &CatalogueService::changeExtraCategoryStatus},
        {"DeleteExtraCategory", &CatalogueService::deleteExtraCategory},
        {"AddExtraCategoryItem", &CatalogueService::addExtraOption},
        {"UpdateExtraOption", &CatalogueService::updateExtraOption},
        {"ChangeStoreItemExtraCategoryOptionStatus", &CatalogueService::changeExtraOptionStatus},
        {"DeleteExtraCategoryItem", &CatalogueService::deleteExtraOption},
        {"CheckExtraOptionAssignToItem", &CatalogueService::checkExtraOptionAssigned},
        {"AssignExtraToItem", &CatalogueService::assignExtra},
    };
    return table;
}

// Every endpoint in the table is installed once the object exists. The handlers point back to it,
// so it must outlive any request they serve.
CatalogueService::CatalogueService(LocalBackend& backend, Json shopId, QObject* parent)
    : QObject(parent), m_backend(backend), m_shopId(std::move(shopId)) {
    for (const Route& route : routes())
        install(QString::fromLatin1(route.endpoint), route.handler);
}

// A name that starts with a slash is already a path and passes unchanged. GetVariantList becomes
// /api/MenuMaster/GetVariantList and GetExtraWithOption becomes /api/BulkEdit/GetExtraWithOption.
// Unknown names are not rejected, so a misspelt one gives a path that no route here uses.
QString CatalogueService::pathOf(const QString& endpoint) {
    if (endpoint.startsWith(u'/')) return endpoint;
    for (const char* bulk : kCatalogueBulkEditEndpoints)
        if (endpoint == QLatin1String(bulk)) return QStringLiteral("/api/BulkEdit/") + endpoint;
    return QStringLiteral("/api/MenuMaster/") + endpoint;
}

QList<QString> CatalogueService::endpoints() {
    QList<QString> names;
    for (const Route& route : routes())
        names.append(QString::fromLatin1(route.endpoint));
    return names;
}

// Binds the member pointer to this object. The handler goes in through m_scripts rather than
// straight to the backend, the same object that script, delay and hold address by path.
void CatalogueService::install(const QString& endpoint, Handler handler) {
    m_scripts.install(m_backend, pathOf(endpoint), [this, handler](const RecordedRequest& request) {
        return (this->*handler)(request);
    });
}

// Takes a bare endpoint name or a full path, as delay and hold do; pathOf turns it into the path
// under which install registered the handler.
void CatalogueService::script(const QString& endpoint, Answer answer, Times times) {
    m_scripts.script(pathOf(endpoint), std::move(answer), times);
}

void CatalogueService::delay(const QString& endpoint, int ms, Times times) {
    m_scripts.delay(pathOf(endpoint), ms, times);
}

void CatalogueService::hold(const QString& endpoint, AnswerHold* by, Times times) {
    m_scripts.hold(pathOf(endpoint), by, times);
}

void CatalogueService::clearScripts() {
    m_scripts.clear();
}

// Compares as text because the id arrives as a string while m_shopId is JSON. The other overload
// takes a JSON id and converts both sides the same way.
bool CatalogueService::ownShop(const QString& shopId) const {
    return shopId.toStdString() == catalogueText(m_shopId);
}

bool CatalogueService::ownShop(const Json& shopId) const {
    return catalogueText(shopId) == catalogueText(m_shopId);
}

// Serves the picture and keeps its bytes for picture(). Folder items and name a.png are served at
// /items/a.png but kept under items/a.png. The content type comes from the bytes, not the name,
// and a second picture with the same folder and name replaces the first.
void CatalogueService::storePicture(const QString& folder, const QString& name, QByteArray bytes) {
    const QString path = u'/' + folder + u'/' + name;
    m_backend.setAnswer(path, Answer::bytes(bytes, catalogueImageType(bytes)));
    // Comes last because it moves the bytes away, and the answer above needs them.
    m_pictures.insert(folder + u'/' + name, std::move(bytes));
}

// The key must be built as in storePicture; an unknown picture gives an empty array.
QByteArray CatalogueService::picture(const QString& folder, const QString& name) const {
    return m_pictures.value(folder + u'/' + name);
}

// This and the finders below return a pointer into the stored list, so edits through it change the
// catalogue. Do not keep one across an add or a removal, and test it for nullptr.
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

// Searches every extra category, for callers that have only the option id; the first match wins.
// owner may be null and is written only on a match, so after a nullptr result it still holds the
// caller's value.
CatalogueService::ExtraOption* CatalogueService::extraOption(qint64 id, ExtraCategory** owner) {
    for (auto& cat : m_extraCategories)
        for (auto& option : cat.options)
            if (option.id == id) {
                if (owner) *owner = &cat;
                return &option;
            }
    return nullptr;
}

// Sorts pointers, leaving m_categories in its stored order. The stable sort keeps equal positions
// in that order: positions 2, 1, 2 come out as second, first, third.
std::vector<const CatalogueService::Category*> CatalogueService::orderedCategories() const {
    std::vector<const Category*> out;
    for (const auto& c : m_categories)
        out.push_back(&c);
    std::stable_sort(out.begin(), out.end(), [](const Category* a, const Category* b) {
        return a->position < b->position;
    });
    return out;
}

// Without a size the figure goes to the item; with one it goes to that size and the item's own
// figure stays. An unknown item or size changes nothing.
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
        // Counts items of any status, so the figure can exceed what the counter menu shows.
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

// A size whose variant no longer exists stays in the list with an empty name. Stock is added for
// stockListing alone.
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

// Without cateId all categories are listed; an unknown id gives an empty array. Inactive
// categories and items are included, and a category without items keeps its group with an empty
// list.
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

// An unknown id gives JSON null. Choices and extras come from the item's own links, whether or not
// their targets are active.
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
        // Follows the link's order and drops option ids the category no longer has. If the
        // category itself is gone, the link is still listed, with no options.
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
    // With no groups the answer is a bare [] and not a wrapper round an empty list.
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
    // The braces make an array of one object, [{"choices_list": [...]}], so the groups sit inside
    // its first element.
    return Json::array({{{"choices_list", std::move(groups)}}});
}

Json CatalogueService::extraListing() const {
    // Follows choiceListing: [] when there are none, otherwise one object that holds the whole
    // list.
    if (m_extraCategories.empty()) return Json::array();
    Json cats = Json::array();
    for (const auto& c : m_extraCategories) {
        Json options = Json::array();
        for (const auto& o : c.options) {
            Json prices = Json::array();
            // Size prices are listed even when isSize is 0, where counterMenu leaves them out. A
            // price whose variant is gone has an empty size_name.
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

// Gives the item's own curr_stock and one for each size. is_size_available is 1 once the item has
// a size, even one whose variant is inactive, whereas counterMenu counts active sizes only.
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

} // namespace kvtest
