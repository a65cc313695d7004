#include "catalogue/screens/all_choices.h"

namespace kv {

AllChoices::AllChoices(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllChoices"));
}

} // namespace kv
