// The account-deletion page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class DeleteAccountM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DeleteAccountM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("DeleteAccountM"), parent) {}
};

} // namespace kv
