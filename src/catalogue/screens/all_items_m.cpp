/*
 * Selects the base list's phone layout and gives the widget its own name.
 */
#include "catalogue/screens/all_items_m.h"

namespace kv {

AllItemsM::AllItemsM(QWidget* parent) : AllItems(Layout::Phone, parent) {
    setObjectName(QStringLiteral("AllItemsM"));
}

} // namespace kv
