// The phone tables page, third tab of the phone ordering page.
#pragma once

#include "tables/screens/tables.h"

namespace kv {

class TablesM : public TablesPage {
    Q_OBJECT
public:
    explicit TablesM(QWidget* parent = nullptr) : TablesPage(true, parent) {}
};

} // namespace kv
