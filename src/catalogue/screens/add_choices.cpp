#include "catalogue/screens/add_choices.h"

namespace kv {

AddChoices::AddChoices(const QString&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AddChoices"));
}

} // namespace kv
