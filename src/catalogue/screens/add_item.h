// The desktop add-item form: name, price, category, food type, description and picture of a new
// menu item, added at once ("Quick Add") or followed by its additional information.
#pragma once

#include "foundation/async_task.h"

#include <QWidget>

class LabelledLineEdit;
class QPushButton;

namespace kv {

class AddItemForm;
class ManageMenuProvider;
class CustomUploadImageWidget;

// Its values are ManageMenuProvider's, so they outlive the form and the phone sheet shares them.
class AddItem : public QWidget {
    Q_OBJECT
public:
    // fromSetUp: opened by the set-up checklist rather than the products page; the form behaves
    // the same either way.
    explicit AddItem(bool fromSetUp = false, QWidget* parent = nullptr);

    bool fromSetUp() const { return m_fromSetUp; }
    AddItemForm& form() const { return *m_form; }

    // The food-type box's text for a food type label: the catalogue's "Veg", "Non veg" or "Egg",
    // any other label as it stands.
    static QString foodTypeText(const QString& label, const QWidget* context = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void dropFocus();
    QCoro::Task<void> chooseCategory();
    QCoro::Task<void> choosePicture();
    QCoro::Task<void> quickAdd();
    QCoro::Task<void> addMoreInfo();

    bool m_fromSetUp;
    ManageMenuProvider& m_state;
    AddItemForm* m_form;
    LabelledLineEdit* m_name = nullptr;
    LabelledLineEdit* m_price = nullptr;
    LabelledLineEdit* m_description = nullptr;
    QPushButton* m_category = nullptr;
    QPushButton* m_foodType = nullptr;
    CustomUploadImageWidget* m_upload = nullptr;
    QWidget* m_picture = nullptr;
    QPushButton* m_moreInfo = nullptr;
    QPushButton* m_quickAdd = nullptr;
};

} // namespace kv
