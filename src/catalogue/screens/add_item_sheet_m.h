// The phone catalogue's quick item form: name, price, category, food type, description and
// picture of a new item in a bottom sheet, added at once ("Quick Add") or followed by its
// additional information.
#pragma once

#include "catalogue/add_item_form.h"
#include "catalogue/screens/add_variant_sheets.h"
#include "foundation/async_task.h"

#include <QPointer>

#include <optional>

class LabelledLineEdit;
class QPushButton;
class QStackedWidget;

namespace kv {

class CataloguePictureView;
class CustomUploadImageWidget;
class ManageMenuProvider;

// Keeps nothing of its own: its fields are ManageMenuProvider's, shared with the desktop form,
// and its two buttons are the desktop form's routine, so what one leaves the other shows.
class AddItemSheetM : public VariantSheetFrame {
    Q_OBJECT
public:
    // Opens the sheet over the context's route stack and returns at once. form: the add routine
    // of the page that opens the sheet, so a press while that page's add runs is ignored in any
    // opening; without one the sheet keeps its own.
    static AddItemSheetM* showAddItemBottomSheet(QWidget* context, AddItemForm* form = nullptr);

    // secondaryLan: the shop's second language, when it has one; its name is asked, never sent.
    AddItemSheetM(std::optional<QString> secondaryLan, AddItemForm* form,
                  QWidget* parent = nullptr);

    AddItemForm& form() const { return *m_form; }

    // "Quick Add": once answered (refused or not) the form empties and the sheet closes.
    QCoro::Task<void> quickAdd();
    // "Add More Info": once the item is added, its page opens over the sheet, which keeps every
    // field; a refused add opens nothing.
    QCoro::Task<void> addMoreInfo();

signals:
    // An add was answered: the catalogue page draws again.
    void added();

protected:
    // A tap on the sheet itself (a title, a label, a gap), not on a control.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();
    void dropFocus();
    QCoro::Task<void> chooseCategory();
    QCoro::Task<void> choosePicture();

    ManageMenuProvider& m_state;
    QPointer<AddItemForm> m_form;
    // A press fell between the controls; its release on the sheet is the stray tap.
    bool m_strayPress = false;
    LabelledLineEdit* m_name = nullptr;
    LabelledLineEdit* m_secondName = nullptr;
    LabelledLineEdit* m_price = nullptr;
    LabelledLineEdit* m_description = nullptr;
    QPushButton* m_category = nullptr;
    QPushButton* m_foodType = nullptr;
    QStackedWidget* m_pictureSlot = nullptr;
    CustomUploadImageWidget* m_upload = nullptr;
    CataloguePictureView* m_picture = nullptr;
    QPushButton* m_moreInfo = nullptr;
    QPushButton* m_quickAdd = nullptr;
};

} // namespace kv
