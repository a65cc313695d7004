/*
 * Shows a category's name and picture for editing and saves them through a CategoryEditor, which
 * holds the picture's state. Each picture change goes to the editor first and redrawPicture then
 * shows what the editor reports, so the widgets keep no picture state of their own. Picking and
 * saving run as free coroutines that hold the page weakly and come back through a callback, since
 * the page may be closed while they wait. Two flags keep a second picker or a second save from
 * starting meanwhile.
 */
#include "catalogue/screens/edit_category.h"

#include "catalogue/general_helper.h"
#include "catalogue/screens/select_image_bottom_sheet.h"
#include "catalogue/screens/select_image_dialog.h"
#include "foundation/app_registry.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// A free function with its arguments by value, so nothing it needs after the wait lives in the
// page. The callback also runs when no path was chosen, which is what lets the page accept another
// pick; it is skipped only when the page is gone.
QCoro::Task<void> editCategoryPick(QPointer<EditCategory> page, bool phone,
                                   std::function<void(std::optional<QString>)> take) {
    QWidget* context = page;
    auto dialog = phone ? SelectImageBottomSheet::showSelectImageBottomSheet(context)
                        : SelectImageDialog::showSelectImageDialog(context);
    const std::optional<QString> path = co_await std::move(dialog);
    if (page) take(path);
}

// The editor is a copy kept in the coroutine for the whole request, so picture changes made on the
// page meanwhile do not alter what is being saved.
QCoro::Task<void> editCategorySave(QPointer<EditCategory> page, CategoryEditor editor, QString name,
                                   std::function<void()> done) {
    auto& helper = AppRegistry::get<GeneralHelper>();
    auto save = editor.save(helper, name);
    const CategoryEditor::SaveOutcome outcome = co_await std::move(save);
    // The request is not stopped by closing the page; only the steps that touch the page are
    // skipped.
    if (!page) co_return;
    // Runs for every outcome, so after a save that did not succeed the page stays open and the
    // button works again.
    done();
    if (outcome == CategoryEditor::SaveOutcome::Saved) Navigator::closeOwnRoute(page);
}

} // namespace

EditCategory::EditCategory(QString categoryId, QString name, QString pictureName, QWidget* parent)
    : EditCategory(Layout::Desktop, std::move(categoryId), std::move(name), std::move(pictureName),
                   parent) {}

// The name is copied into the editor, not moved like the other two strings, because the name field
// is filled from it further down.
EditCategory::EditCategory(Layout drawnFor, QString categoryId, QString name, QString pictureName,
                           QWidget* parent)
    : QWidget(parent), m_layout(drawnFor),
      m_editor(std::move(categoryId), name, std::move(pictureName)) {
    setObjectName(QStringLiteral("editCategory"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QPointer<EditCategory> guarded(this);
    // The back arrow leaves without saving.
    outer->addWidget(catalogueAppBar(QStringLiteral("editCategoryBar"),
                                     QStringLiteral("Edit Category"), [guarded] {
                                         if (guarded) Navigator::closeOwnRoute(guarded);
                                     }));

    auto* body = new QWidget;
    body->setMaximumWidth(560);
    auto* layout = new QVBoxLayout(body);
    // The layout kind decides the margins and side stretches here, and later the picker and the
    // wording of the name error.
    const bool phone = drawnFor == Layout::Phone;
    if (phone)
        layout->setContentsMargins(16, 20, 16, 20);
    else
        layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    m_name = new LabelledLineEdit(QStringLiteral("Category Name"));
    m_name->setObjectName(QStringLiteral("categoryName"));
    m_name->setFont(KitFonts::poppins(15));
    m_name->setMinimumHeight(52);
    m_name->setText(name);
    layout->addWidget(m_name);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("categoryNameError"));
    styleFieldErrorLabel(m_error);
    m_error->setAlignment(catalogueStartAlignment());
    // A hidden label takes no room in the layout, so the form closes up until there is an error to
    // show.
    m_error->hide();
    layout->addWidget(m_error);
    layout->addSpacing(4);

    m_pictureArea = new QStackedWidget;
    m_pictureArea->setObjectName(QStringLiteral("editCategoryPicture"));
    m_upload = new CustomUploadImageWidget;
    m_preview = new CataloguePictureView;
    m_pictureArea->addWidget(m_upload);
    m_pictureArea->addWidget(m_preview);
    // Both pages of the stack get the upload box's height, so swapping box and picture does not
    // move the button below.
    m_pictureArea->setFixedHeight(m_upload->minimumHeight());
    layout->addWidget(m_pictureArea);
    connect(m_upload, &CustomUploadImageWidget::clicked, this, &EditCategory::pickPicture);
    // Removing only changes the editor's state; the redraw is what brings the upload box back.
    connect(m_preview, &CataloguePictureView::removeClicked, this, [this] {
        m_editor.removePicture();
        redrawPicture();
    });

    layout->addSpacing(8);
    m_update = catalogueFormButton(QStringLiteral("updateCategoryButton"),
                                   QStringLiteral("Update Category"));
    layout->addWidget(m_update);
    layout->addStretch(1);
    connect(m_update, &QPushButton::clicked, this, &EditCategory::save);
    // Centred, as wide as a form reads well and no wider; a phone gives it the whole width.
    auto* centre = new QHBoxLayout;
    // On the desktop the stretches share the width 1:20:1. A 440 pixel window gives the body about
    // 400 with 20 on each side; from about 616 the body stays at its 560 limit and the sides take
    // the rest.
    centre->addStretch(phone ? 0 : 1);
    centre->addWidget(body, 20);
    centre->addStretch(phone ? 0 : 1);
    outer->addLayout(centre, 1);
    // Comes last because it needs the stack and both of its pages.
    redrawPicture();
}

Route* EditCategory::open(QWidget* context, const QString& categoryId, const QString& name,
                          const QString& pictureName) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    return navigator->push(new EditCategory(categoryId, name, pictureName));
}

// Call this after every change to the editor's picture. None and Removed look the same here,
// though the editor tells them apart.
void EditCategory::redrawPicture() {
    switch (m_editor.pictureState()) {
    case CategoryEditor::PictureState::Stored:
        m_preview->showUrl(CategoryForms::categoryImageUrl(m_editor.storedPicture()));
        m_pictureArea->setCurrentWidget(m_preview);
        break;
    case CategoryEditor::PictureState::New:
        m_preview->showFile(m_editor.pickedPath());
        m_pictureArea->setCurrentWidget(m_preview);
        break;
    case CategoryEditor::PictureState::None:
    case CategoryEditor::PictureState::Removed:
        m_pictureArea->setCurrentWidget(m_upload);
        break;
    }
}

void EditCategory::pickPicture() {
    if (m_picking) return;
    // Set before the coroutine starts, since the callback that clears it could run before the call
    // returns.
    m_picking = true;
    QPointer<EditCategory> guarded(this);
    std::function<void(std::optional<QString>)> take = [guarded](std::optional<QString> path) {
        if (!guarded) return;
        guarded->m_picking = false;
        // An empty path is handed on too; the editor decides what it means for the current
        // picture.
        guarded->m_editor.takePicked(path);
        guarded->redrawPicture();
    };
    [[maybe_unused]] auto task =
        editCategoryPick(guarded, m_layout == Layout::Phone, std::move(take));
}

// A refused name stops here and leaves the running flag alone, so the user can correct it and
// press again at once.
void EditCategory::save() {
    if (m_running) return;
    const QString name = m_name->text();
    // The validator returns a message only for a refused name. The desktop shows that message, the
    // phone its own fixed one.
    if (const auto error = CategoryForms::validateCatalogueName(name)) {
        m_error->setText(m_layout == Layout::Phone ? QStringLiteral("Enter Valid Category Name*")
                                                   : *error);
        m_error->show();
        m_name->setErrorShown(true);
        return;
    }
    // Clears what an earlier refused attempt left on the field.
    m_error->hide();
    m_name->setErrorShown(false);
    m_running = true;
    QPointer<EditCategory> guarded(this);
    std::function<void()> done = [guarded] {
        if (guarded) guarded->m_running = false;
    };
    // The task object can be dropped: a QCoro coroutine starts at once and carries on without it.
    [[maybe_unused]] auto task = editCategorySave(guarded, m_editor, name, std::move(done));
}

} // namespace kv
