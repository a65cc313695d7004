#include "catalogue/screens/all_extras_m.h"

namespace kv {

AllExtrasM::AllExtrasM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllExtrasM"));
}

} // namespace kv
