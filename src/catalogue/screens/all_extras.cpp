#include "catalogue/screens/all_extras.h"

namespace kv {

AllExtras::AllExtras(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllExtras"));
}

} // namespace kv
