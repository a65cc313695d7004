// The menu answer reader: the fast "data" text reader, the JSON tree reader, the full decode and
// the typed menu views.
#include "fuzz_support.h"
#include "menu/envelope_data_reader.h"
#include "menu/json_tree_reader.h"
#include "menu/menu_records.h"
#include "support/json_same_tree.h"

#include <cstdint>
#include <cstring>
#include <string_view>

using namespace kv;
using Json = nlohmann::ordered_json;

KV_FUZZ_INIT

using kvtest::sameTree;

namespace {

// Walks every view a screen reads, with the accessors that interpret values.
void readMenu(const Json& categoryList) {
    const auto node = MenuJsonView::own(categoryList);
    for (const MenuCategory& category : menuCategoriesOf(node)) {
        (void)category.categryName();
        (void)category.isAllItems();
        for (const MenuItem& item : category.itemListWidget()) {
            (void)item.itemName();
            (void)item.itemCode();
            (void)item.displayPrice();
            (void)jsonRealValue(item.price());
            (void)jsonIntegerValue(item.itemId());
            for (const ItemSize& size : item.sizeListWidget()) {
                (void)size.sizeName();
                (void)jsonRealValue(size.price());
                for (const ItemTaxRate& tax : size.itemTaxList())
                    (void)jsonRealValue(tax.taxpercentage());
            }
            for (const ItemTaxRate& tax : item.itemTaxList())
                (void)jsonTextForm(tax.taxname());
            for (const CustomizationGroup& group : item.foodItemCustomizationwidgetList()) {
                (void)group.ingredientCount();
                (void)group.isSingleChoice();
                for (const Ingredient& ingredient : group.ingredientwidgetList())
                    for (const AddOnSizePrice& price : ingredient.foodSubTypeList())
                        (void)jsonRealValue(price.price());
            }
            for (const PreferenceGroup& group : item.fooditemprefrencewidgetList()) {
                (void)group.optionCount();
                for (const PreferenceOption& option : group.prefOptionList())
                    (void)option.name();
            }
        }
    }
}

// The tree reader must take exactly what the parser takes and build the same tree.
void checkTreeReader(std::string_view text) {
    const Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    const auto tree = readJsonTree(text);
    KV_FUZZ_CHECK(tree.has_value() == !parsed.is_discarded());
    if (tree) KV_FUZZ_CHECK(sameTree(*tree, parsed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    // The fast reader may give up on any body, but what it does read must be what the full
    // parser reads.
    if (const auto fast = readEnvelopeDataText(body)) {
        const Json envelope = Json::parse(body.begin(), body.end(), nullptr, false);
        KV_FUZZ_CHECK(envelope.is_object());
        const auto member = envelope.find("data");
        KV_FUZZ_CHECK(member != envelope.end() && member->is_string());
        KV_FUZZ_CHECK(member->get_ref<const std::string&>() == *fast);
        checkTreeReader(*fast);
    }
    checkTreeReader(body);

    // The network layer hands the reader the UTF-8 of the decoded answer text.
    const QByteArray utf8 = kv::fuzz::answerText(data, size).toUtf8();
    const auto list =
        decodeMenuCategoryList(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (!list) return 0;
    KV_FUZZ_CHECK(list->is_array());
    Json categories = *list;
    if (!categories.empty() && categories.size() <= 50)
        categories.insert(categories.begin(), MenuCategory::buildAllItems(categories));
    readMenu(categories);
    return 0;
}
