// The desktop tax settings page with the owner's bottom bar.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class TaxHomePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TaxHomePage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("TaxHomePage"), parent) {}
};

} // namespace kv
