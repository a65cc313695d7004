// The desktop table view of the ordering body.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class Tables : public PlaceholderPage {
    Q_OBJECT
public:
    explicit Tables(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("Tables"), parent) {}
};

} // namespace kv
