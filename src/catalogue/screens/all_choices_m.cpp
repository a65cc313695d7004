#include "catalogue/screens/all_choices_m.h"

namespace kv {

AllChoicesM::AllChoicesM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllChoicesM"));
}

} // namespace kv
