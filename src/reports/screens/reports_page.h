// The desktop report menu.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class ReportsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ReportsPage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ReportsPage"), parent) {}
};

} // namespace kv
