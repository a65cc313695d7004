// The desktop catalogue page. Until its lists arrive it hosts the add forms: the add-item form
// beside the category, variant, choice-group and extra-category forms.
#pragma once

#include <QWidget>

namespace kv {

class ManageMenu : public QWidget {
    Q_OBJECT
public:
    explicit ManageMenu(QWidget* parent = nullptr);
};

} // namespace kv
