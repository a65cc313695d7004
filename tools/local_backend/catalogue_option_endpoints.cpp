// The variants, choice groups and extras of the owner's catalogue.
#include "local_backend/catalogue_endpoints.h"

#include "local_backend/catalogue_wire.h"

namespace kvtest {

// ---- variants

Answer CatalogueService::getVariants(const RecordedRequest& request) {
    // Another shop's id gets a successful answer with null data rather than a refusal, where
    // getChoices and getExtras give an empty array instead.
    const bool own = ownShop(request.queryValue(QStringLiteral("ShopId")));
    return catalogueDone(own ? variantListing() : Json());
}

// Adds or renames, depending on whether the body has a Size_Id key. The name is checked first
// because both paths store it, and the shop is checked only when adding.
Answer CatalogueService::addUpdateVariant(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!catalogueHasText(*body, "Size_Name"))
        return catalogueRefused(400, "Size_Name is required");
    // get would throw on a value that is not a string, so the catalogueHasText check above has to
    // stay ahead of it. The name is stored as sent, with any outer spaces.
    const std::string name = catalogueField(*body, "Size_Name").get<std::string>();
    // The key's presence alone picks the update path. A Size_Id that is null or not a number
    // therefore ends as 404 and never adds a variant by accident.
    if (body->contains("Size_Id")) {
        const auto id = catalogueIdOf(catalogueField(*body, "Size_Id"));
        Variant* found = id ? variant(*id) : nullptr;
        if (!found) return catalogueRefused(404, "No such variant");
        found->name = name;
        return catalogueDone(found->id, "Variant Updated Successfully");
    }
    if (!ownShop(catalogueField(*body, "shop_id"))) return catalogueRefused(400, "Unknown shop");
    m_variants.push_back({m_nextId++, name, 1});
    return catalogueDone(m_variants.back().id, "Variant Added Successfully");
}

// Removes the variant and then everything that refers to it by sizeId: the sizes of the items and
// the per-variant prices of the extra options. Without both sweeps those records would name a
// variant that variant() no longer finds.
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

// Sets the price of one variant on one item. The checks run in a fixed order, so a request with
// several mistakes is told first of the item, then of the variant, then of the price.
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
    // An item holds at most one entry per variant through this path. Assigning again changes only
    // the price and leaves the entry's other values alone: a size priced 120 and sent again with
    // "150" stays one entry, now at 150.
    for (auto& size : found->sizes)
        if (size.sizeId == *sizeId) {
            size.price = *price;
            return catalogueDone(nullptr, "Variant Assigned Successfully");
        }
    // A variant new to the item starts with the item's own taxes.
    found->sizes.push_back({*sizeId, *price, found->taxes, 0});
    return catalogueDone(nullptr, "Variant Assigned Successfully");
}

// ---- choices

Answer CatalogueService::getChoices(const RecordedRequest& request) {
    const bool own = ownShop(request.queryValue(QStringLiteral("ShopId")));
    return catalogueDone(own ? choiceListing() : Json::array());
}

// Builds the whole group, options included, in a local value and stores it only once every option
// has passed. A bad third option therefore leaves no half-filled group behind.
Answer CatalogueService::addChoices(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(catalogueField(*body, "shop_id"))) return catalogueRefused(400, "Unknown shop");
    if (!catalogueHasText(*body, "preference_name"))
        return catalogueRefused(400, "preference_name is required");
    const auto active = catalogueFlagOf(catalogueField(*body, "is_active"));
    // This refers into body, or to the shared null when the key is absent. Null is not an array,
    // so a missing list is refused below, while an empty list is accepted and makes a group
    // without options.
    const Json& options = catalogueField(*body, "choice_options");
    if (!active || !options.is_array())
        return catalogueRefused(400, "is_active and choice_options are required");
    // The group and its options draw ids from the one counter, group first. With m_nextId at 40
    // and two options, the group gets 40 and the options 41 and 42. A request refused inside the
    // loop has already used up its numbers, so gaps in the ids are normal.
    ChoiceGroup group{
        m_nextId++, catalogueField(*body, "preference_name").get<std::string>(), *active, {}};
    for (const Json& option : options) {
        // The object test must come first, and the text test guarantees that the key exists and
        // holds a string, which the plain index and get below rely on.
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
    // The pointer leads into the stored group, so the push_back below changes the catalogue
    // directly.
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
    // Trimming serves only the emptiness test. A name of spaces is refused, but an accepted name
    // keeps the spaces it came with.
    const QString name = request.queryValue(QStringLiteral("choice_name"));
    if (name.trimmed().isEmpty()) return catalogueRefused(400, "choice_name is required");
    group->name = name.toStdString();
    return catalogueDone(nullptr, "Choice Updated Successfully");
}

Answer CatalogueService::changeChoiceStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "choice_id");
    // An unknown group is passed on as null, and the shared helper turns it into the 404. The
    // member pointer tells the helper which field to write.
    return catalogueStatusChanged(id ? choiceGroup(*id) : nullptr,
                                  catalogueQueryFlag(request, "status"), &ChoiceGroup::active,
                                  "No such choice group");
}

Answer CatalogueService::deleteChoice(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "Id");
    if (!id || !choiceGroup(*id)) return catalogueRefused(404, "No such choice group");
    std::erase_if(m_choiceGroups, [&](const ChoiceGroup& g) { return g.id == *id; });
    // Items link to a group by its id, so their links go with it.
    for (auto& i : m_items)
        std::erase_if(i.choices, [&](const ChoiceLink& l) { return l.groupId == *id; });
    return catalogueDone(nullptr, "Choice Deleted Successfully");
}

// The request names only the option, so every group is searched until one gives it up.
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
    const auto itemId = catalogueIdOf(catalogueField(*body, "item_id"));
    Item* found = itemId ? item(*itemId) : nullptr;
    if (!found) return catalogueRefused(404, "No such item");
    ChoiceLink link;
    // readChoiceLink fills link and returns an answer only when it refuses the body. The item is
    // not touched until that has passed.
    if (auto refused = readChoiceLink(*body, "Preference_max_list", link)) return *refused;
    // One link per group: assigning a group the item already has replaces the whole link in its
    // old position, so settings from the earlier link are not merged in.
    const auto it = std::find_if(found->choices.begin(), found->choices.end(),
                                 [&](const ChoiceLink& l) { return l.groupId == link.groupId; });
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

// Adds or renames by the presence of custom_cat_id, as addUpdateVariant does with Size_Id, but
// here the shop is checked for both.
Answer CatalogueService::addExtraCategory(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(catalogueField(*body, "shop_id"))) return catalogueRefused(400, "Unknown shop");
    if (!catalogueHasText(*body, "custom_cat_name"))
        return catalogueRefused(400, "custom_cat_name is required");
    const std::string name = catalogueField(*body, "custom_cat_name").get<std::string>();
    // A present but unreadable custom_cat_id gives 404 and does not fall through to adding.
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
    return catalogueStatusChanged(id ? extraCategory(*id) : nullptr,
                                  catalogueQueryFlag(request, "status"), &ExtraCategory::status,
                                  "No such extra category");
}

Answer CatalogueService::deleteExtraCategory(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "cat_Id");
    if (!id || !extraCategory(*id)) return catalogueRefused(404, "No such extra category");
    std::erase_if(m_extraCategories, [&](const ExtraCategory& c) { return c.id == *id; });
    // The items' links carry the category id, so they are dropped along with the category and its
    // options.
    for (auto& i : m_items)
        std::erase_if(i.extras, [&](const ExtraLink& l) { return l.catId == *id; });
    return catalogueDone(nullptr, "Extra Category Deleted Successfully");
}

// Reads and checks everything before it takes an id or touches the category, so a refused request
// changes nothing, not even m_nextId.
Answer CatalogueService::addExtraOption(const RecordedRequest& request) {
    const auto body = catalogueBodyOf(request);
    if (!body) return catalogueBadBody();
    if (!ownShop(catalogueField(*body, "shop_id"))) return catalogueRefused(400, "Unknown shop");
    const auto catId = catalogueIdOf(catalogueField(*body, "ingredient_category_id"));
    ExtraCategory* cat = catId ? extraCategory(*catId) : nullptr;
    if (!cat) return catalogueRefused(404, "No such extra category");
    if (!catalogueHasText(*body, "ingredient_name"))
        return catalogueRefused(400, "ingredient_name is required");
    const auto isSize = catalogueFlagOf(catalogueField(*body, "is_size_available"));
    const auto isVeg = catalogueFlagOf(catalogueField(*body, "is_veg"));
    const auto status = catalogueFlagOf(catalogueField(*body, "status"));
    const auto price = cataloguePriceOf(catalogueField(*body, "price"));
    // When the key is absent this is the shared null, which fails the array test. An empty array
    // passes and gives an option with no variant prices.
    const Json& sizeList = catalogueField(*body, "ItemSizeList");
    if (!isSize || !isVeg || !status || !price || !sizeList.is_array())
        return catalogueRefused(400, "is_size_available, is_veg, status, price and ItemSizeList "
                                     "are required");
    // The id stays 0 until the whole size list has been accepted.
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
    // The option takes its number first and its price entries follow. With m_nextId at 70 and two
    // prices, the option becomes 70 and the entries 71 and 72.
    option.id = m_nextId++;
    for (auto& p : option.prices)
        p.entryId = m_nextId++;
    cat->options.push_back(std::move(option));
    return catalogueDone(cat->options.back().id, "Extra Option Added Successfully");
}

// Replaces all the editable values of an option, keeping its id and its category. The body's keys
// differ from those of addExtraOption: is_size for is_size_available, and
// extraCategoryOptionSizeList with size_id for ItemSizeList with Size_ID.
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
    // The new prices are gathered apart from the option, so an entry refused halfway leaves the
    // stored prices as they were.
    std::vector<OptionPrice> prices;
    for (const Json& entry : sizeList) {
        if (!entry.is_object()) return catalogueBadBody();
        const auto entryId = catalogueIdOf(catalogueField(entry, "item_ingredient_size_id"));
        const auto sizeId = catalogueIdOf(catalogueField(entry, "size_id"));
        const auto sizePrice = cataloguePriceOf(catalogueField(entry, "price"));
        if (!sizeId || !variant(*sizeId)) return catalogueRefused(404, "No such variant");
        // The entry id must be readable even for a new price, which sends 0 and not a missing key.
        if (!entryId || !sizePrice) return catalogueRefused(400, "A variant price is malformed");
        prices.push_back({*entryId, *sizeId, *sizePrice});
    }
    // Entry id 0 marks a price that is new, and other ids are kept. With m_nextId at 90, entries
    // sent as 57 and 0 are stored as 57 and 90.
    for (auto& p : prices)
        if (p.entryId == 0) p.entryId = m_nextId++;
    option->name = catalogueField(*body, "ingredient_name").get<std::string>();
    option->isSize = *isSize;
    option->isVeg = *isVeg;
    option->status = *status;
    option->price = *price;
    // The sent list replaces the old one outright, so a variant left out of it loses its price on
    // this option.
    option->prices = std::move(prices);
    return catalogueDone(option->id, "Extra Option Updated Successfully");
}

Answer CatalogueService::changeExtraOptionStatus(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "extra_option_id");
    return catalogueStatusChanged(id ? extraOption(*id) : nullptr,
                                  catalogueQueryFlag(request, "status"), &ExtraOption::status,
                                  "No such extra option");
}

Answer CatalogueService::deleteExtraOption(const RecordedRequest& request) {
    const auto id = catalogueQueryId(request, "ing_Id");
    ExtraCategory* owner = nullptr;
    // extraOption also hands back the category that holds the option, which is needed because the
    // option must be erased from that category's own list.
    if (!id || !extraOption(*id, &owner)) return catalogueRefused(404, "No such extra option");
    std::erase_if(owner->options, [&](const ExtraOption& o) { return o.id == *id; });
    // Only the option's id leaves each item's link. The link itself stays, even when its list of
    // options becomes empty.
    for (auto& i : m_items)
        for (auto& link : i.extras)
            std::erase(link.optionIds, *id);
    return catalogueDone(nullptr, "Extra Option Deleted Successfully");
}

// Tells whether some item links this option under this category. Both ids must match within the
// same link, and an unreadable id counts as not assigned instead of being refused.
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
    // The result travels in the envelope's last argument, 1 for assigned and 0 for not, where
    // other answers put 200. The call reports success in both cases, so a client has to read that
    // number.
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
    // The two failures are kept apart: an item_id of "101" as text gives 400, while the integer
    // 999 gives 404 when no item has that id.
    if (!found) return catalogueRefused(itemField.is_number_integer() ? 404 : 400, "No such item");
    ExtraLink link;
    if (auto refused = readExtraLink(*body, "ingredient_category_id", link)) return *refused;
    // One link per extra category: a second assignment replaces the earlier link with its option
    // list, and does not add to it.
    const auto it = std::find_if(found->extras.begin(), found->extras.end(),
                                 [&](const ExtraLink& l) { return l.catId == link.catId; });
    if (it == found->extras.end())
        found->extras.push_back(std::move(link));
    else
        *it = std::move(link);
    return catalogueDone(nullptr, "Extras Assigned Successfully");
}

} // namespace kvtest
