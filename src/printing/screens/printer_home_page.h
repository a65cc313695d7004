// The desktop printer settings page, shown in the cashier frame's body.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class PrinterHomePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit PrinterHomePage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("PrinterHomePage"), parent) {}
};

} // namespace kv
