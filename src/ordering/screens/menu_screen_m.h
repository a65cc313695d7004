// The phone menu page, first tab of the phone ordering body.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class MenuScreenM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MenuScreenM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("MenuScreenM"), parent) {}
};

} // namespace kv
