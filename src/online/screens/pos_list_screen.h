// The desktop online-orders screen.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class PosListScreen : public PlaceholderPage {
    Q_OBJECT
public:
    explicit PosListScreen(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("PosListScreen"), parent) {}
};

} // namespace kv
