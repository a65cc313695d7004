// The phone catalogue's items tab: the items list drawn for a narrow window.
#pragma once

#include "catalogue/screens/all_items.h"

namespace kv {

class AllItemsM : public AllItems {
    Q_OBJECT
public:
    explicit AllItemsM(QWidget* parent = nullptr);
};

} // namespace kv
