/*
 * Maps a tab's fixed key to its row, list and add form. The table and the two lookups are
 * separate, so a key added to the table also needs a branch in each lookup, or it falls through to
 * extras.
 */
#include "catalogue/products_tabs.h"

namespace kv {

const QList<ProductsTabs::Tab>& ProductsTabs::tabs() {
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const QList<Tab> all{
        {"All", "All", ":/assets/products_tab_all.svg"},
        {"Items", "Items", ":/assets/products_tab_items.svg"},
        {"Categories", "Categories", ":/assets/products_tab_categories.svg"},
        {"Variant", "Variant", ":/assets/products_tab_variant.svg"},
        {"Choices", "Choices", ":/assets/products_tab_choices.svg"},
        {"Extras", "Extras", ":/assets/products_tab_extras.svg"},
    };
    return all;
}

ProductsTabs::List ProductsTabs::listFor(const QString& key) {
    if (key == u"All") return List::All;
    if (key == u"Items") return List::Items;
    if (key == u"Categories") return List::Categories;
    if (key == u"Variant") return List::Variant;
    if (key == u"Choices") return List::Choices;
    return List::Extras;
}

ProductsTabs::Form ProductsTabs::formFor(const QString& key) {
    if (key == u"All" || key == u"Items") return Form::Item;
    if (key == u"Categories") return Form::Category;
    if (key == u"Variant") return Form::Variant;
    if (key == u"Choices") return Form::Choices;
    return Form::Extras;
}

} // namespace kv
