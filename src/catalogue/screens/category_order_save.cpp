#include "catalogue/screens/category_order_save.h"

#include "catalogue/general_helper.h"
#include "foundation/app_registry.h"

#include <QPointer>
#include <QWidget>

namespace kv {

void saveChangesButton(QWidget* context) {
    GeneralHelper& helper = AppRegistry::get<GeneralHelper>();
    const QPointer<QWidget> screen(context);
    // Not awaited: the list stays in use while the positions go out one by one.
    [[maybe_unused]] auto saving = helper.getChangedCategory(screen);
    helper.setCategoryOrderChanged(0);
    emit helper.changed();
}

} // namespace kv
