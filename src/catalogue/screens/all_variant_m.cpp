#include "catalogue/screens/all_variant_m.h"

namespace kv {

AllVariantM::AllVariantM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllVariantM"));
}

} // namespace kv
