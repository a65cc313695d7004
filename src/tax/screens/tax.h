// The shop's tax list with its editor: desktop and phone.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class Tax : public PlaceholderPage {
    Q_OBJECT
public:
    explicit Tax(QWidget* parent = nullptr) : PlaceholderPage(QStringLiteral("Tax"), parent) {}
};

class TaxM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TaxM(QWidget* parent = nullptr) : PlaceholderPage(QStringLiteral("TaxM"), parent) {}
};

} // namespace kv
