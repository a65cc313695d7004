// The phone table page, third tab of the phone ordering body.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class TablesM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TablesM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("TablesM"), parent) {}
};

} // namespace kv
