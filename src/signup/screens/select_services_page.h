// The set-up checklist's choice of services, where a new shop's set-up goes on.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class SelectServicesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SelectServicesPage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("SelectServicesPage"), parent) {}
};

} // namespace kv
