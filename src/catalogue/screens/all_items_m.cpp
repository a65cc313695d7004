#include "catalogue/screens/all_items_m.h"

namespace kv {

AllItemsM::AllItemsM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllItemsM"));
}

} // namespace kv
