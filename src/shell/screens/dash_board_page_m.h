// The phone welcome page, shown until the restaurant has signed up.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class DashBoardPageM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DashBoardPageM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("DashBoardPageM"), parent) {}
};

} // namespace kv
