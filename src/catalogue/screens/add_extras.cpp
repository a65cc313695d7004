#include "catalogue/screens/add_extras.h"

namespace kv {

AddExtras::AddExtras(const QString&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AddExtras"));
}

} // namespace kv
