// The phone cashier frame.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class HomePageM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit HomePageM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("HomePageM"), parent) {}
};

} // namespace kv
