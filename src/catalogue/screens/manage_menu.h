// The desktop catalogue page with the owner's bottom bar.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class ManageMenu : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ManageMenu(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ManageMenu"), parent) {}
};

} // namespace kv
