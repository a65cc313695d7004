/*
 * Runs the shared editor in its phone layout; the object name is set last, so it stands.
 */
#include "catalogue/screens/edit_item_m.h"

namespace kv {

EditItemM::EditItemM(QString itemId, QString categoryName, QString categoryId, QWidget* parent)
    : EditItem(Layout::Phone, std::move(itemId), std::move(categoryName), std::move(categoryId),
               parent) {
    setObjectName(QStringLiteral("EditItemM"));
}

} // namespace kv
