// The desktop owner home.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class AdminDashboardPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AdminDashboardPage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("AdminDashboardPage"), parent) {}
};

} // namespace kv
