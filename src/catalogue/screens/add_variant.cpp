#include "catalogue/screens/add_variant.h"

namespace kv {

AddVariant::AddVariant(const QString&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AddVariant"));
}

} // namespace kv
