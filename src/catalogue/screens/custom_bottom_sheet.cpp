/*
 * Opens a bottom sheet that takes a category name and an optional picture and hands both to
 * CategoryForms::addCategory(). The typed names live in ManageMenuProvider's text models and so
 * can outlast the sheet, while the path of the picture is held by the sheet. Picking and adding
 * are static coroutines that hold a QPointer to the sheet, each with a flag that admits one run at
 * a time. The sheet closes itself once the category is added, even if its picture was not stored.
 */
#include "catalogue/screens/custom_bottom_sheet.h"

#include "catalogue/category_forms.h"
#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/add_variant_sheets.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/select_image_bottom_sheet.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/text_field_binding.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <optional>

namespace kv {

namespace {

// The sheet's body; the picture it holds belongs to this opening only.
class AddCategorySheet : public VariantSheetFrame {
public:
    AddCategorySheet() {
        setObjectName(QStringLiteral("addCategorySheet"));
        auto& state = AppRegistry::get<ManageMenuProvider>();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 20, 24, 24);
        layout->setSpacing(16);

        auto* title = new QLabel(QStringLiteral("Add Categories"));
        title->setObjectName(QStringLiteral("addCategorySheetTitle"));
        title->setFont(KitFonts::poppins(18, 600));
        title->setAlignment(catalogueStartAlignment());
        layout->addWidget(title);
        layout->addWidget(FrameWidgets::horizontalDivider());

        layout->addWidget(nameField(QStringLiteral("addCategorySheetName"),
                                    QStringLiteral("Category Name (English)*"),
                                    state.categoryNameController()));
        // The second name is shown for the shop's second language but sent by no request.
        const std::optional<QString> second = AppPref::getSecondaryLan();
        // The label below dereferences the language, so this test has to come first. A value of
        // "Arabic" gives "Category Name (Arabic)*".
        if (!AppPref::isAbsent(second))
            layout->addWidget(
                nameField(QStringLiteral("addCategorySheetSecondName"),
                          QStringLiteral("Category Name (") + *second + QStringLiteral(")*"),
                          state.secondCategoryNameController()));

        m_pictureArea = new QStackedWidget;
        m_pictureArea->setObjectName(QStringLiteral("addCategorySheetPicture"));
        m_upload = new CustomUploadImageWidget;
        m_preview = new CataloguePictureView;
        // The first page added is the current one, so the sheet opens with the upload frame.
        m_pictureArea->addWidget(m_upload);
        m_pictureArea->addWidget(m_preview);
        m_pictureArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Both pages have the same minimum height, 140 + 10 + 22 = 172, so swapping them does not
        // move the button below.
        m_pictureArea->setFixedHeight(m_upload->minimumHeight());
        layout->addWidget(m_pictureArea);
        connect(m_upload, &CustomUploadImageWidget::clicked, this, [this] { pickPicture(); });
        // Removing forgets the path and brings the upload frame back; the file on disk is not
        // touched.
        connect(m_preview, &CataloguePictureView::removeClicked, this,
                [this] { setPicture(std::nullopt); });

        m_add = catalogueFormButton(QStringLiteral("addCategorySheetButton"),
                                    QStringLiteral("Add Category"));
        layout->addWidget(m_add);
        connect(m_add, &QPushButton::clicked, this, [this] { addCategory(); });
    }

private:
    static LabelledLineEdit* nameField(const QString& objectName, const QString& label,
                                       TextFieldModel& model) {
        auto* field = new LabelledLineEdit(label);
        field->setObjectName(objectName);
        field->setFont(KitFonts::poppins(15));
        field->setMinimumHeight(52);
        bindTextField(field, model);
        return field;
    }

    // The one place that changes m_picture, which keeps the stored path and the visible page in
    // step.
    void setPicture(std::optional<QString> path) {
        m_picture = std::move(path);
        if (m_picture) {
            m_preview->showFile(*m_picture);
            m_pictureArea->setCurrentWidget(m_preview);
        } else {
            m_pictureArea->setCurrentWidget(m_upload);
        }
    }

    void pickPicture() {
        // A second tap while the chooser is open must not open another.
        if (m_picking) return;
        m_picking = true;
        [[maybe_unused]] auto task = pick(QPointer<AddCategorySheet>(this));
    }
    // Static, with the sheet passed as a QPointer, because the sheet can be closed while the
    // chooser is open and a captured this would then dangle.
    static QCoro::Task<void> pick(QPointer<AddCategorySheet> sheet) {
        QWidget* context = sheet;
        auto source = SelectImageBottomSheet::showSelectImageBottomSheet(context);
        const std::optional<QString> path = co_await std::move(source);
        if (!sheet) co_return;
        sheet->m_picking = false;
        // A chooser left without a choice gives nullopt, which shows the upload frame again. No
        // earlier picture is lost by that, as picking starts from the upload frame, which is shown
        // while there is none.
        sheet->setPicture(path);
    }

    void addCategory() {
        // One sequence at a time: a second one would add the same category again and share the
        // last added id and picture name.
        if (m_running) return;
        m_running = true;
        // The picture is copied for the run, so removing it from the sheet meanwhile does not
        // change what is being added.
        [[maybe_unused]] auto task = run(QPointer<AddCategorySheet>(this), m_picture);
    }
    static QCoro::Task<void> run(QPointer<AddCategorySheet> sheet, std::optional<QString> picture) {
        auto& helper = AppRegistry::get<GeneralHelper>();
        // The model belongs to the provider and not to the sheet, so the sequence can go on
        // reading it after the sheet is closed.
        TextFieldModel& name = AppRegistry::get<ManageMenuProvider>().categoryNameController();
        auto sequence = CategoryForms::addCategory(helper, name, picture);
        const CategoryForms::AddOutcome outcome = co_await std::move(sequence);
        if (!sheet) co_return;
        // Cleared before the outcome is handled, so the button works again after a refused or
        // stopped add.
        sheet->m_running = false;
        switch (outcome) {
        case CategoryForms::AddOutcome::Refused:
            CustomToast().showCustomToast(sheet, CategoryForms::emptyNameText());
            break;
        case CategoryForms::AddOutcome::Stopped:
            break;
        case CategoryForms::AddOutcome::Added:
        case CategoryForms::AddOutcome::AddedWithPicture:
        // The category exists by now although its picture does not; staying open would invite a
        // second tap that adds it again.
        case CategoryForms::AddOutcome::PictureNotStored:
            Navigator::closeOwnRoute(sheet);
            break;
        }
    }

    QStackedWidget* m_pictureArea;
    CustomUploadImageWidget* m_upload;
    CataloguePictureView* m_preview;
    QPushButton* m_add;
    // Path of the picked file, nullopt while the upload frame shows.
    std::optional<QString> m_picture;
    bool m_picking = false;
    bool m_running = false;
};

} // namespace

// The sheet is created after the navigator is found, so a null return leaves nothing to delete.
Route* CustomBottomSheet::showAddCategoryBottomSheet(QWidget* context) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    return navigator->push(new AddCategorySheet, RouteKind::BottomSheet, true);
}

} // namespace kv
