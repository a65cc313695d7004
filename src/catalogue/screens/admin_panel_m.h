// The phone owner home.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class AdminPanelM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AdminPanelM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("AdminPanelM"), parent) {}
};

} // namespace kv
