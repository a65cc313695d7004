/*
 * Gives the shared category editor its phone layout and a way to open it; picking, checking and
 * saving all stay in the base class.
 */
#include "catalogue/screens/edit_category_m.h"

#include "foundation/screens/navigator.h"

namespace kv {

EditCategoryM::EditCategoryM(QString categoryId, QString name, QString pictureName, QWidget* parent)
    : EditCategory(Layout::Phone, std::move(categoryId), std::move(name), std::move(pictureName),
                   parent) {
    // Replaces the object name that the base constructor has just set.
    setObjectName(QStringLiteral("EditCategoryM"));
}

Route* EditCategoryM::open(QWidget* context, const QString& categoryId, const QString& name,
                           const QString& pictureName) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    return navigator->push(new EditCategoryM(categoryId, name, pictureName));
}

} // namespace kv
