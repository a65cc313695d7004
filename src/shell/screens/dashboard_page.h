// The desktop welcome page, shown until the restaurant has signed up.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class dashboardPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit dashboardPage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("dashboardPage"), parent) {}
};

} // namespace kv
