/*
 * Lets the user fill in a new item whose values live in ManageMenuProvider, not in the widgets.
 * The text fields are bound to its controllers, while the two select boxes and the picture are
 * brought up to date by refresh(), which runs on its changed signal. The category and picture
 * pickers are coroutines that store their result in the provider even if the form has closed
 * meanwhile. The two buttons pass the work to AddItemForm and act on the outcome it returns.
 */
#include "catalogue/screens/add_item.h"

#include "catalogue/add_item_form.h"
#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/add_item_select_box.h"
#include "catalogue/screens/add_more_info_page.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/food_type_picker.h"
#include "catalogue/screens/select_category_dialog.h"
#include "catalogue/screens/select_image_dialog.h"
#include "catalogue/screens/side_pane_frame.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_field_binding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int kAddItemFieldHeight = 48;
// Strip left blank at the top of each select box: 48 minus 8 leaves a painted box 40 high.
constexpr int kAddItemLabelRoom = 8;

LabelledLineEdit* addItemField(const QString& label, const QString& objectName) {
    auto* edit = new LabelledLineEdit(label);
    edit->setObjectName(objectName);
    edit->setFont(KitFonts::poppins(14));
    edit->setFixedHeight(kAddItemFieldHeight);
    return edit;
}

} // namespace

// Compares in lower case, so "Non-Veg" and "non-veg" both give the "Non veg" text. An empty or
// unknown label falls through and comes back untranslated.
QString AddItem::foodTypeText(const QString& label, const QWidget* context) {
    const AppLocalizations* texts = AppLocalizations::of(context);
    const QString lower = label.toLower();
    if (lower == QStringLiteral("veg")) return texts->text(u"Veg");
    if (lower == QStringLiteral("non-veg")) return texts->text(u"Non veg");
    if (lower == QStringLiteral("egg")) return texts->text(u"Egg");
    return label;
}

// Creates and binds the widgets first, connects the signals next and calls refresh() last, because
// refresh() uses both select boxes, the upload box and the picture without testing for null.
AddItem::AddItem(bool fromSetUp, QWidget* parent)
    : QWidget(parent), m_fromSetUp(fromSetUp), m_state(AppRegistry::get<ManageMenuProvider>()),
      m_form(new AddItemForm(this)) {
    // The food-type dialog is a screen the headless state object reaches through this hook.
    installFoodTypePickers();
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(this);
    setObjectName(QStringLiteral("AddItem"));
    QVBoxLayout* layout =
        sidepane::paneLayout(this, texts->text(u"Add Item"), QStringLiteral("addItemTitle"));

    m_name = addItemField(texts->text(u"Item Name") + QStringLiteral("*"),
                          QStringLiteral("addItemName"));
    bindTextField(m_name, m_state.itemNameController());
    layout->addWidget(m_name);
    m_price =
        addItemField(texts->text(u"Price") + QStringLiteral("*"), QStringLiteral("addItemPrice"));
    // This is a hint for on-screen keyboards only; a hardware keyboard can still type letters, so
    // the price text must not be taken for a number.
    m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    bindTextField(m_price, m_state.priceController());
    layout->addWidget(m_price);

    auto* category = new AddItemSelectBox(QStringLiteral("add_item_arrow_right.svg"),
                                          QStringLiteral("addItemCategory"), kAddItemFieldHeight,
                                          kAddItemLabelRoom);
    // Kept as a plain button, but refresh() casts it back without a check, so only an
    // AddItemSelectBox may be stored here. The same holds for m_foodType, and for m_picture with
    // its CataloguePictureView.
    m_category = category;
    layout->addWidget(m_category);
    auto* foodType = new AddItemSelectBox(QStringLiteral("add_item_arrow_down.svg"),
                                          QStringLiteral("addItemFoodType"), kAddItemFieldHeight,
                                          kAddItemLabelRoom);
    m_foodType = foodType;
    layout->addWidget(m_foodType);

    m_description = addItemField(texts->text(u"Description") + QStringLiteral(" (") +
                                     texts->text(u"Optional") + QStringLiteral(")"),
                                 QStringLiteral("addItemDescription"));
    bindTextField(m_description, m_state.descriptionController());
    layout->addWidget(m_description);

    m_upload = new CustomUploadImageWidget;
    m_upload->setObjectName(QStringLiteral("addItemUpload"));
    layout->addWidget(m_upload);
    auto* preview = new CataloguePictureView;
    preview->setObjectName(QStringLiteral("addItemPicture"));
    preview->deleteButton()->setObjectName(QStringLiteral("addItemPictureDelete"));
    m_picture = preview;
    layout->addWidget(m_picture);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    m_moreInfo = AlertDialogPanel::actionButton(texts->text(u"Add More Info"), Qt::white,
                                                colors.orangeColor, 8, 15, 500, colors.orangeColor);
    m_moreInfo->setObjectName(QStringLiteral("addItemMoreInfo"));
    m_moreInfo->setIcon(addItemIcon(QStringLiteral("add_item_orange_add.svg"), 20));
    m_moreInfo->setIconSize({20, 20});
    m_moreInfo->setMinimumHeight(kAddItemFieldHeight);
    m_quickAdd = AlertDialogPanel::actionButton(texts->text(u"Quick Add"), colors.primaryColor,
                                                Qt::white, 8, 15, 500);
    m_quickAdd->setObjectName(QStringLiteral("addItemQuickAdd"));
    m_quickAdd->setIcon(addItemIcon(QStringLiteral("catalogue_add.svg"), 20));
    m_quickAdd->setIconSize({20, 20});
    m_quickAdd->setMinimumHeight(kAddItemFieldHeight);
    buttons->addWidget(m_moreInfo, 1);
    buttons->addWidget(m_quickAdd, 1);
    layout->addLayout(buttons);

    connect(m_category, &QPushButton::clicked, this, [this] { chooseCategory(); });
    // Nothing is awaited here: the box shows a new food type when the provider signals changed and
    // refresh() runs.
    connect(m_foodType, &QPushButton::clicked, this, [this] {
        dropFocus();
        refresh();
        m_state.showVegNonVegDialog(this);
    });
    connect(m_upload, &CustomUploadImageWidget::clicked, this, [this] { choosePicture(); });
    // Only the provider is told; its signal then makes refresh() hide the picture and bring back
    // the upload box.
    connect(preview, &CataloguePictureView::removeClicked, this,
            [this] { m_state.setPicturePath(std::nullopt); });
    connect(m_moreInfo, &QPushButton::clicked, this, [this] { addMoreInfo(); });
    connect(m_quickAdd, &QPushButton::clicked, this, [this] { quickAdd(); });
    connect(&m_state, &ManageMenuProvider::changed, this, &AddItem::refresh);
    refresh();
}

// Copies the provider's values into the widgets and writes nothing back, so it can run from the
// changed signal without starting a loop, and running it twice does no harm.
void AddItem::refresh() {
    const QString categoryName = m_state.chosenCategoryName();
    auto* category = static_cast<AddItemSelectBox*>(m_category);
    // Without a chosen category the box shows the prompt, muted so that it does not pass for a
    // real name.
    category->setText(categoryName.isEmpty() ? AppLocalizations::of(this)->text(u"Select Category")
                                             : categoryName);
    category->setMuted(categoryName.isEmpty());
    auto* foodType = static_cast<AddItemSelectBox*>(m_foodType);
    foodType->setText(foodTypeText(m_state.foodTypeLabel(), this));
    foodType->setIconFile(m_state.foodTypeIcon());
    const std::optional<QString> picture = m_state.picturePath();
    // Exactly one of the two is visible: the upload box without a picture, the picture once there
    // is a path.
    m_upload->setVisible(!picture);
    m_picture->setVisible(bool(picture));
    if (picture) static_cast<CataloguePictureView*>(m_picture)->showFile(*picture);
}

void AddItem::dropFocus() {
    // focusWidget() gives null when no child has taken the focus, hence the test.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

// Reached by presses on the blank parts of the form, since a child that accepts the press keeps
// it. Clicking beside a field thus ends its editing.
void AddItem::mousePressEvent(QMouseEvent* event) {
    dropFocus();
    QWidget::mousePressEvent(event);
}

QCoro::Task<void> AddItem::chooseCategory() {
    dropFocus();
    const PageGuard page(this);
    const QString chosen = m_state.chosenCategoryName();
    auto picking = SelectCategoryDialog::showSelectCategoryDialog(this, chosen);
    // The form may be destroyed during this wait, and m_state is a member of it. The provider is
    // therefore fetched from the registry again below, and only refresh() depends on the guard.
    const CategoryPick pick = co_await std::move(picking);
    // The state outlives the form: a pick counts even when the form went meanwhile.
    AppRegistry::get<ManageMenuProvider>().takeCategoryPick(
        pick.picked, pick.name, AppRegistry::get<GeneralHelper>().pickedCategoryId());
    if (page) refresh();
}

QCoro::Task<void> AddItem::choosePicture() {
    dropFocus();
    const PageGuard page(this);
    auto picking = SelectImageDialog::showSelectImageDialog(this);
    // The result is passed on even when it holds no path, which in the provider means no picture.
    // The upload box that starts this is visible only while there is none, so a cancelled choice
    // has nothing to erase.
    const std::optional<QString> path = co_await std::move(picking);
    AppRegistry::get<ManageMenuProvider>().setPicturePath(path);
    if (page) refresh();
}

QCoro::Task<void> AddItem::quickAdd() {
    const PageGuard page(this);
    // Goes null if the form closes while the item is being added, so the callee can tell that its
    // context has gone.
    QPointer<QWidget> context(this);
    auto adding = m_form->quickAdd(context);
    const AddItemForm::Outcome outcome = co_await std::move(adding);
    if (!page) co_return;
    // Only a refusal carries a message to the user; any other outcome just refreshes the form.
    if (outcome.kind == AddItemForm::Outcome::Kind::Refused)
        CustomToast().showCustomToast(this, outcome.message);
    refresh();
}

QCoro::Task<void> AddItem::addMoreInfo() {
    const PageGuard page(this);
    QPointer<QWidget> context(this);
    auto adding = m_form->addMoreInfo(context);
    const AddItemForm::Outcome outcome = co_await std::move(adding);
    if (!page) co_return;
    if (outcome.kind == AddItemForm::Outcome::Kind::Refused)
        CustomToast().showCustomToast(this, outcome.message);
    if (outcome.kind == AddItemForm::Outcome::Kind::Added) {
        // Without a navigator around the form no page is pushed, though the item has been added
        // all the same.
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(new AddMoreInfoPage(outcome.itemName));
    }
    // Runs after each outcome, also when the next page has just been pushed over this form.
    refresh();
}

} // namespace kv
