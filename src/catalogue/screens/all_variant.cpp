#include "catalogue/screens/all_variant.h"

namespace kv {

AllVariant::AllVariant(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllVariant"));
}

} // namespace kv
