// The phone layout's category editor page: the desktop editor drawn for a narrow window, with
// the phone's picture sheet.
#pragma once

#include "catalogue/screens/edit_category.h"

namespace kv {

class EditCategoryM : public EditCategory {
    Q_OBJECT
public:
    // The category's "id", "cate_name" and "cate_image" (empty when it has none).
    EditCategoryM(QString categoryId, QString name, QString pictureName, QWidget* parent = nullptr);

    // Pushes the phone editor as a page over the context's route stack.
    static Route* open(QWidget* context, const QString& categoryId, const QString& name,
                       const QString& pictureName);
};

} // namespace kv
