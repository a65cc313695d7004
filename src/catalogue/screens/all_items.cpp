#include "catalogue/screens/all_items.h"

namespace kv {

AllItems::AllItems(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllItems"));
}

} // namespace kv
