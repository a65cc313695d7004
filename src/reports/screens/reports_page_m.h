// The phone report menu.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class ReportsPageM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ReportsPageM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ReportsPageM"), parent) {}
};

} // namespace kv
