// The phone layout's full-page editor of one catalogue item: the desktop editor drawn for a
// narrow window, with the phone's category, picture and food-type sheets.
#pragma once

#include "catalogue/screens/edit_item.h"

namespace kv {

class EditItemM : public EditItem {
    Q_OBJECT
public:
    EditItemM(QString itemId, QString categoryName, QString categoryId, QWidget* parent = nullptr);
};

} // namespace kv
