// The categories, items and stock of the owner's catalogue.
#include "local_backend/catalogue_endpoints.h"

#include "local_backend/catalogue_wire.h"

namespace kvtest {

// ---- categories

Answer CatalogueService::getCategories(const RecordedRequest& request) {
    const bool own = ownShop(request.queryValue(QStringLiteral("ShopId")));
    return catalogueDone(own ? categoryListing() : Json::array());
}

Answer CatalogueService::addStoreCategory(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(catalogueField(*body, "shop_id"))) return catalogueRefused(400, "Unknown shop");
    if (!catalogueHasText(*body, "cate_name"))
        return catalogueRefused(400, "cate_name is required");
    const std::string name = catalogueField(*body, "cate_name").get<std::string>();
    const std::string image = catalogueText(catalogueField(*body, "cate_image"));
    const std::string description = catalogueText(catalogueField(*body, "description"));
    // The presence of the "id" key alone picks update over add, so an "id" that cannot be read or
    // names no category is refused with 404 and never falls through to making a new record. An
    // update overwrites name, image and description together, and leaves position and status as
    // they were.
    if (body->contains("id")) {
        const auto id = catalogueIdOf(catalogueField(*body, "id"));
        Category* found = id ? category(*id) : nullptr;
        if (!found) return catalogueRefused(404, "No such category");
        found->name = name;
        found->image = image;
        found->description = description;
        return catalogueDone(found->id, "Category Updated Successfully");
    }
    // A new category goes after the highest position in use, not after the number of categories,
    // because positions may have gaps: with 1, 2 and 7 taken it gets 8, and in an empty catalogue
    // it gets 1.
    qint64 position = 0;
    for (const auto& c : m_categories)
        position = std::max(position, c.position);
    // The id is taken only once every check has passed, so a refused request uses up no number.
    // The braces fill the fields in the order the struct declares them; the last 1 is the status.
    Category added{m_nextId++, name, image, description, position + 1, 1};
    m_categories.push_back(added);
    return catalogueDone(added.id, "Category Added Successfully");
}

Answer CatalogueService::uploadCategoryImage(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(catalogueField(*body, "shop_id"))) return catalogueRefused(400, "Unknown shop");
    const auto id = catalogueIdOf(catalogueField(*body, "id"));
    if (!id || !category(*id)) return catalogueRefused(404, "No such category");
    const auto bytes = catalogueDecodedBase64(catalogueField(*body, "base64Image"));
    if (!bytes) return catalogueRefused(400, "base64Image is not a picture");
    const QByteArray type = catalogueImageType(*bytes);
    // Whatever the type check reports other than PNG is named as a JPEG.
    const QString extension = type == "image/png" ? QStringLiteral(".png") : QStringLiteral(".jpg");
    // The upload counter is shared by all categories and rises with each stored upload, so a
    // second picture for the same category gets a new name instead of the earlier one's. The third
    // upload, a PNG for category 4, becomes "category4_3.png".
    const QString name = QStringLiteral("category%1_%2%3").arg(*id).arg(++m_uploads).arg(extension);
    storePicture(QStringLiteral("CategoryImages"), name, *bytes);
    // The category's own image field is not set by this method. The name goes back to the caller,
    // and addStoreCategory is what writes it to the record, when it arrives as "cate_image".
    return catalogueDone(name.toStdString(), "Image Uploaded Successfully");
}

Answer CatalogueService::deleteCategory(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "CateID");
    if (!id || !category(*id)) return catalogueRefused(404, "No such category");
    // The category's items go with it, otherwise they would keep a cateId that no category has.
    // Variants, choice groups and extra categories stay, since they belong to the shop and other
    // items may link to them. Erasing shifts the vectors, so a pointer from category() or item()
    // must not be kept across these lines.
    std::erase_if(m_categories, [&](const Category& c) { return c.id == *id; });
    std::erase_if(m_items, [&](const Item& i) { return i.cateId == *id; });
    return catalogueDone(nullptr, "Category Deleted Successfully");
}

Answer CatalogueService::changeCategoryStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "cate_id");
    // An id that is missing or unknown reaches the helper as a null record, with the refusal text
    // to go with it. The member pointer tells the helper which field to set, which lets
    // changeItemStatus share it.
    return catalogueStatusChanged(id ? category(*id) : nullptr,
                                  catalogueQueryFlag(request, "status"), &Category::status,
                                  "No such category");
}

Answer CatalogueService::updateCategoryPosition(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(catalogueField(*body, "shop_id"))) return catalogueRefused(400, "Unknown shop");
    const Json& list = catalogueField(*body, "categoryList");
    if (!list.is_array()) return catalogueRefused(400, "categoryList is required");
    // Changes are collected first and applied only after the whole list has passed, so one bad
    // entry leaves every position as it was: if category 1 is to move to 2 and the next entry
    // names an unknown category, category 1 does not move. The stored pointers stay valid because
    // nothing is added to or removed from the categories in between. If a category is listed
    // twice, its last entry wins.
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
    // An empty Cate_id asks for the items of every category. One that is filled but cannot be read
    // as an id gives an empty list below, not the whole catalogue.
    if (request.queryValue(QStringLiteral("Cate_id")).isEmpty())
        return catalogueDone(itemListing());
    const auto id = catalogueQueryId(request, "Cate_id");
    return catalogueDone(id ? itemListing(*id) : Json::array());
}

Answer CatalogueService::getItemDetail(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "item_id");
    // Unlike the listings, a request for another shop is refused here, with the same 404 as an
    // unknown item.
    if (!id || !item(*id) || !ownShop(request.queryValue(QStringLiteral("ShopId"))))
        return catalogueRefused(404, "No such item");
    return catalogueDone(itemDetail(*id));
}

// Returns nothing on success and the refusal otherwise. All checks come before the first write to
// the item, so a refused request leaves it untouched. Id, code, status, taxes, stock and links are
// not set here; they keep what the caller's item holds. The decoded picture is handed back instead
// of stored, because editItem still has checks to make that may refuse the request.
std::optional<Answer> CatalogueService::readItemFields(const Json& body, Item& item,
                                                       std::optional<QByteArray>& picture) {
    if (!ownShop(catalogueField(body, "Shop_Id"))) return catalogueRefused(400, "Unknown shop");
    const auto cateId = catalogueIdOf(catalogueField(body, "Cate_Id"));
    if (!cateId || !category(*cateId)) return catalogueRefused(404, "No such category");
    if (!catalogueHasText(body, "Item_Name")) return catalogueRefused(400, "Item_Name is required");
    const auto price = cataloguePriceOf(catalogueField(body, "price"));
    const auto isVeg = catalogueFlagOf(catalogueField(body, "Is_Veg"));
    const auto nonVegType = catalogueCountOf(catalogueField(body, "non_Veg_Type"));
    // This tests whether each value could be read, not what it is: a flag read as 0 passes.
    if (!price || !isVeg || !nonVegType)
        return catalogueRefused(400, "price, Is_Veg and non_Veg_Type are required");
    const std::string image = catalogueText(catalogueField(body, "Item_Image"));
    const Json& payload = catalogueField(body, "base64Image");
    // A picture is optional: without a non-empty text in "base64Image" the caller's picture stays
    // unset and nothing is stored. When one is sent, Item_Image must be filled too, because the
    // picture is stored under that name.
    if (payload.is_string() && !payload.get<std::string>().empty()) {
        picture = catalogueDecodedBase64(payload);
        if (!picture || image.empty()) return catalogueRefused(400, "base64Image is not a picture");
    }
    item.cateId = *cateId;
    item.name = catalogueField(body, "Item_Name").get<std::string>();
    item.description = catalogueText(catalogueField(body, "Description"));
    // The name is replaced even when no picture came along, so an edit that keeps the present
    // picture has to send its name again.
    item.image = image;
    item.price = *price;
    item.isVeg = *isVeg;
    item.nonVegType = *nonVegType;
    return std::nullopt;
}

Answer CatalogueService::quickAddItem(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    Item added;
    std::optional<QByteArray> picture;
    if (auto refused = readItemFields(*body, added, picture)) return *refused;
    added.id = m_nextId++;
    // A quickly added item has no code of its own, so its id serves as text: item 57 gets the code
    // "57".
    added.code = std::to_string(added.id);
    m_items.push_back(added);
    if (picture)
        storePicture(QStringLiteral("FoodItemImages"), QString::fromStdString(added.image),
                     *picture);
    return catalogueDone(added.id, "Item Added Successfully");
}

Answer CatalogueService::editItem(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    const auto itemId = catalogueIdOf(catalogueField(*body, "item_Id"));
    Item* found = itemId ? item(*itemId) : nullptr;
    if (!found) return catalogueRefused(404, "No such item");
    // The edit is made on a copy, since readItemFields writes to it before the three lists are
    // checked, and a bad list entry must leave the stored item unchanged. The copy also carries
    // over what the request does not set, such as the code, status and stock.
    Item edited = *found;
    std::optional<QByteArray> picture;
    if (auto refused = readItemFields(*body, edited, picture)) return *refused;
    const Json& sizeList = catalogueField(*body, "foodItemSizeList");
    const Json& choiceList = catalogueField(*body, "foodItemChoicesList");
    const Json& extraList = catalogueField(*body, "foodItemExtraList");
    // All three lists must be present, even if empty. An empty size or choice list removes the
    // item's sizes or choices. The extras are checked even when the body's form means they will
    // not be applied.
    if (!sizeList.is_array() || !choiceList.is_array() || !extraList.is_array())
        return catalogueRefused(
            400, "foodItemSizeList, foodItemChoicesList and foodItemExtraList are required");

    std::vector<ItemSize> sizes;
    for (const Json& entry : sizeList) {
        if (!entry.is_object()) return catalogueBadBody();
        const auto sizeId = catalogueIdOf(catalogueField(entry, "Size_ID"));
        const auto sizePrice = cataloguePriceOf(catalogueField(entry, "Net_Price"));
        // Both sides are optional values and itemId is known to be set by now, so an entry without
        // a readable Item_Id compares unequal and is refused as well.
        if (catalogueIdOf(catalogueField(entry, "Item_Id")) != itemId)
            return catalogueRefused(400, "A variant price names another item");
        if (!sizeId || !variant(*sizeId)) return catalogueRefused(404, "No such variant");
        if (!sizePrice) return catalogueRefused(400, "Net_Price is not a price");
        // A size new to the item starts with the item's taxes and a stock of 0; one it already had
        // keeps its own. If the item has size 3 with stock 12 and the request lists sizes 3 and 5,
        // size 3 stays at 12 and size 5 starts at 0. A size left out of the list is dropped along
        // with its stock.
        ItemSize size{*sizeId, *sizePrice, found->taxes, 0};
        for (const auto& old : found->sizes)
            if (old.sizeId == *sizeId) size.stock = old.stock, size.taxes = old.taxes;
        sizes.push_back(std::move(size));
    }
    std::vector<ChoiceLink> choices;
    for (const Json& entry : choiceList) {
        ChoiceLink link;
        if (auto refused = readChoiceLink(entry, "preference_max_list", link)) return *refused;
        choices.push_back(link);
    }
    std::vector<ExtraLink> extras;
    for (const Json& entry : extraList) {
        ExtraLink link;
        if (auto refused = readExtraLink(entry, "custom_cat_id", link)) return *refused;
        extras.push_back(std::move(link));
    }
    // The back end tells the two body forms by position: "Is_Custom" ahead of
    // "is_size_available" is the form of an edit whose extras were changed; the other form
    // leaves the item's extras as they are.
    bool extrasChanged = false;
    // This depends on ordered_json keeping the keys as they were sent. A json type that sorts its
    // keys would put "Is_Custom" first every time, as capitals sort before small letters, and each
    // edit sending it would then replace the extras. With neither key in the body the extras stay
    // as they are.
    for (const auto& [key, value] : body->items()) {
        if (key == "Is_Custom") {
            extrasChanged = true;
            break;
        }
        if (key == "is_size_available") break;
    }

    edited.sizes = std::move(sizes);
    edited.choices = std::move(choices);
    if (extrasChanged) edited.extras = std::move(extras);
    *found = std::move(edited);
    // The name is read from the stored item because the edited copy has just been moved from.
    if (picture)
        storePicture(QStringLiteral("FoodItemImages"), QString::fromStdString(found->image),
                     *picture);
    return catalogueDone(found->id, "Item Updated Successfully");
}

Answer CatalogueService::changeItemStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "ItemId");
    return catalogueStatusChanged(id ? item(*id) : nullptr, catalogueQueryFlag(request, "status"),
                                  &Item::status, "No such item");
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
    // The listing is a fresh value built for this request, so the filters below can move parts out
    // of it without touching the catalogue.
    Json list = stockListing();
    const auto cateId = catalogueQueryId(request, "cate_id");
    const auto itemId = catalogueQueryId(request, "item_id");
    Json filtered = Json::array();
    for (Json& group : list) {
        // Each filter applies only if its id could be read from the query; otherwise it lets
        // everything through. With both given, a group must match cate_id and its items must match
        // item_id.
        if (cateId && group["id"] != *cateId) continue;
        if (itemId) {
            Json items = Json::array();
            for (Json& i : group["item_list"])
                if (i["item_Id"] == *itemId) items.push_back(std::move(i));
            // A group without the wanted item is still sent, with an empty "item_list". The
            // matches are gathered in a separate array, which then replaces the list they were
            // moved out of.
            group["item_list"] = std::move(items);
        }
        filtered.push_back(std::move(group));
    }
    return catalogueDone(filtered);
}

// The caller names the key that holds the selection limit; editItem passes "preference_max_list".
// The link is written only after every check has passed.
std::optional<Answer> CatalogueService::readChoiceLink(const Json& source, const char* maxKey,
                                                       ChoiceLink& link) {
    if (!source.is_object()) return catalogueBadBody();
    const auto groupId = catalogueIdOf(catalogueField(source, "preference_id"));
    const auto mandatory = catalogueFlagOf(catalogueField(source, "is_mandatory"));
    const auto maxList = catalogueCountOf(catalogueField(source, maxKey));
    if (!groupId || !choiceGroup(*groupId)) return catalogueRefused(404, "No such choice group");
    if (!mandatory || !maxList)
        return catalogueRefused(400, "is_mandatory and the selection limit are required");
    link = {*groupId, *mandatory, *maxList};
    return std::nullopt;
}

std::optional<Answer> CatalogueService::readExtraLink(const Json& source, const char* catKey,
                                                      ExtraLink& link) {
    if (!source.is_object()) return catalogueBadBody();
    const auto catId = catalogueIdOf(catalogueField(source, catKey));
    const ExtraCategory* cat = catId ? extraCategory(*catId) : nullptr;
    if (!cat) return catalogueRefused(404, "No such extra category");
    const auto mandatory = catalogueFlagOf(catalogueField(source, "is_mandatory"));
    const auto selection = catalogueFlagOf(catalogueField(source, "selection_type"));
    const auto minValue = catalogueCountOf(catalogueField(source, "min_value"));
    const auto maxValue = catalogueCountOf(catalogueField(source, "max_value"));
    if (!mandatory || !selection || !minValue || !maxValue)
        return catalogueRefused(
            400, "is_mandatory, selection_type, min_value and max_value are required");
    // The parser reports through this flag whether the list could be read, and the loop then
    // clears it for an id that is not an option of this very category. For a category with options
    // 7 and 8, a list of 7 and 9 is refused even if 9 exists in another category. A malformed list
    // gets the same 404.
    bool idsOk = false;
    const auto ids =
        catalogueIdsJoined(catalogueText(catalogueField(source, "ingredient_ids_assign")), &idsOk);
    for (qint64 id : ids)
        if (std::none_of(cat->options.begin(), cat->options.end(),
                         [id](const ExtraOption& o) { return o.id == id; }))
            idsOk = false;
    if (!idsOk) return catalogueRefused(404, "No such extra option in the category");
    link = {*catId, Json(*mandatory), Json(*selection), *minValue, *maxValue, ids};
    return std::nullopt;
}

} // namespace kvtest
