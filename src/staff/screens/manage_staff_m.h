// The phone staff page, opened over the phone owner home.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class ManageStaffM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ManageStaffM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ManageStaffM"), parent) {}
};

} // namespace kv
