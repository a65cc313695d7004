// The phone tax settings home, opened over the phone owner home.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class TaxHomePageM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TaxHomePageM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("TaxHomePageM"), parent) {}
};

} // namespace kv
