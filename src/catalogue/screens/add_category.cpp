/*
 * Builds the new-category form and runs its two asynchronous steps, picking a picture and sending
 * the category. The click handlers set a flag, then start a file-local coroutine that gets a
 * guarded form pointer and a callback clearing that flag. After its wait the coroutine checks the
 * pointer before it touches the form, which can be destroyed meanwhile. The typed name lives in
 * the registered ManageMenuProvider, while the picture path belongs to this widget.
 */
#include "catalogue/screens/add_category.h"

#include "catalogue/category_forms.h"
#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/select_image_dialog.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/text_field_binding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

QCoro::Task<void> addCategoryPick(QPointer<AddCategory> form,
                                  std::function<void(std::optional<QString>)> take,
                                  std::function<void()> done) {
    QWidget* context = form;
    auto dialog = SelectImageDialog::showSelectImageDialog(context);
    const std::optional<QString> path = co_await std::move(dialog);
    if (!form) co_return;
    // Clears the picking flag also when the dialog ends without a path, so the upload area reacts
    // again; the earlier picture then stays.
    done();
    if (path) take(path);
}

QCoro::Task<void> addCategoryRun(QPointer<AddCategory> form, std::optional<QString> picture,
                                 std::function<void()> done) {
    auto& helper = AppRegistry::get<GeneralHelper>();
    auto& state = AppRegistry::get<ManageMenuProvider>();
    // The field belongs to the registered state, not to the form, so this reference holds even if
    // the form is closed during the request.
    TextFieldModel& nameField = state.categoryNameController();
    auto run = CategoryForms::addCategory(helper, nameField, picture);
    const CategoryForms::AddOutcome outcome = co_await std::move(run);
    if (!form) co_return;
    done();
    // Refused is reported as an empty name; other outcomes end without a toast from this function.
    if (outcome == CategoryForms::AddOutcome::Refused)
        CustomToast().showCustomToast(form, CategoryForms::emptyNameText());
}

} // namespace

AddCategory::AddCategory(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("addCategory"));
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);

    auto* title = new QLabel(texts->text(u"Add Categories"));
    title->setObjectName(QStringLiteral("addCategoryTitle"));
    title->setFont(KitFonts::poppins(18, 600));
    title->setAlignment(catalogueStartAlignment());
    layout->addWidget(title);
    layout->addWidget(FrameWidgets::horizontalDivider());

    m_name = new LabelledLineEdit(texts->text(u"Category Name"));
    m_name->setObjectName(QStringLiteral("addCategoryName"));
    m_name->setFont(KitFonts::poppins(15));
    m_name->setMinimumHeight(52);
    bindTextField(m_name, AppRegistry::get<ManageMenuProvider>().categoryNameController());
    layout->addWidget(m_name);

    m_pictureArea = new QStackedWidget;
    m_pictureArea->setObjectName(QStringLiteral("addCategoryPicture"));
    m_upload = new CustomUploadImageWidget;
    m_preview = new CataloguePictureView;
    // A stacked widget shows the first widget added to it, so the form opens with the upload area.
    m_pictureArea->addWidget(m_upload);
    m_pictureArea->addWidget(m_preview);
    m_pictureArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // One height for both views keeps the button below from moving when the picture appears.
    m_pictureArea->setFixedHeight(m_upload->minimumHeight());
    layout->addWidget(m_pictureArea);
    connect(m_upload, &CustomUploadImageWidget::clicked, this, &AddCategory::pickPicture);
    connect(m_preview, &CataloguePictureView::removeClicked, this,
            [this] { setPicture(std::nullopt); });

    m_add = catalogueFormButton(QStringLiteral("addCategoryButton"), texts->text(u"Add Category"));
    layout->addWidget(m_add);
    layout->addStretch(1);
    connect(m_add, &QPushButton::clicked, this, &AddCategory::addCategory);
    Q_UNUSED(colors);
}

Route* AddCategory::openAsPage(QWidget* context) {
    Navigator* navigator = Navigator::of(context);
    // Leaves before the page is built, so no widget is left without an owner.
    if (!navigator) return nullptr;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("addCategoryPage"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPointer<QWidget> guarded(page);
    // The form has no close control of its own: the page's bar leaves it.
    layout->addWidget(catalogueAppBar(QStringLiteral("addCategoryBar"), QString(), [guarded] {
        if (guarded) Navigator::closeOwnRoute(guarded);
    }));
    auto* form = new AddCategory;
    form->setMaximumWidth(608);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    // The stretches 1, 20 and 1 give the form about 400 of 440 pixels; on a 1000-pixel page it
    // stops at its maximum of 608 and the two sides share the rest.
    centre->addWidget(form, 20);
    centre->addStretch(1);
    layout->addLayout(centre, 1);
    return navigator->push(page);
}

void AddCategory::pickPicture() {
    if (m_picking) return;
    m_picking = true;
    QPointer<AddCategory> guarded(this);
    std::function<void(std::optional<QString>)> take = [guarded](std::optional<QString> path) {
        if (guarded) guarded->setPicture(std::move(path));
    };
    std::function<void()> done = [guarded] {
        if (guarded) guarded->m_picking = false;
    };
    [[maybe_unused]] auto task = addCategoryPick(guarded, std::move(take), std::move(done));
}

void AddCategory::setPicture(std::optional<QString> path) {
    m_picture = std::move(path);
    if (m_picture) {
        m_preview->showFile(*m_picture);
        m_pictureArea->setCurrentWidget(m_preview);
    } else {
        m_pictureArea->setCurrentWidget(m_upload);
    }
}

void AddCategory::addCategory() {
    // One sequence at a time: a second one would share the last added id and picture name.
    if (m_running) return;
    // Set before the coroutine starts, because that runs at once up to its first wait and may
    // already call done.
    m_running = true;
    QPointer<AddCategory> guarded(this);
    std::function<void()> done = [guarded] {
        if (guarded) guarded->m_running = false;
    };
    // The task object is dropped but the coroutine runs on. It takes a copy of the picture path,
    // so a picture changed meanwhile does not affect this request.
    [[maybe_unused]] auto task = addCategoryRun(guarded, m_picture, std::move(done));
}

} // namespace kv
