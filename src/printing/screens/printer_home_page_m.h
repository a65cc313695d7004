// The phone printer settings page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class PrinterHomePageM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit PrinterHomePageM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("PrinterHomePageM"), parent) {}
};

} // namespace kv
