// The desktop staff page with the owner's bottom bar.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class ManageStaff : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ManageStaff(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ManageStaff"), parent) {}
};

} // namespace kv
