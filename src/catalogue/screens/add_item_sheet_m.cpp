/*
 * Puts the phone's add-item form on the values ManageMenuProvider holds and hands its two add
 * buttons on to an AddItemForm. The text fields are bound to the provider's own models; a chosen
 * category, food type or picture is written to the provider first and comes back to the widgets
 * through refresh, which also runs on the provider's changed signal. The coroutines take a
 * PageGuard before they wait and test it before they touch the sheet again, because the sheet can
 * be gone by then.
 */
#include "catalogue/screens/add_item_sheet_m.h"

#include "catalogue/add_item_form.h"
#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/add_item_select_box.h"
#include "catalogue/screens/add_more_info_page.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/food_type_picker.h"
#include "catalogue/screens/select_category_bottom_sheet_m.h"
#include "catalogue/screens/select_image_bottom_sheet.h"
#include "catalogue/screens/variant_sheet_m.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_field_binding.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace kv {

namespace {

// Height of the text fields and of both select boxes; the two buttons take 4 less, 46.
constexpr int kPhoneAddItemRowHeight = 50;

// The text lives in the model passed in, one of the provider's, and not in the sheet. That is why
// what was typed can still be there in the next opening.
LabelledLineEdit* phoneAddItemField(const QString& label, const QString& objectName,
                                    TextFieldModel& model) {
    auto* edit = new LabelledLineEdit(label);
    edit->setObjectName(objectName);
    edit->setFont(KitFonts::poppins(14));
    edit->setMinimumHeight(kPhoneAddItemRowHeight);
    bindTextField(edit, model);
    return edit;
}

} // namespace

// Returns null, with nothing built, when the context has no Navigator. Otherwise the sheet is
// already pushed when the caller gets the pointer.
AddItemSheetM* AddItemSheetM::showAddItemBottomSheet(QWidget* context, AddItemForm* form) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    std::optional<QString> secondary = AppPref::getSecondaryLan();
    // The second language can be missing in two ways: isAbsent says so, or the stored text is the
    // word "null". Either one empties the optional, and the constructor then builds no second name
    // field. The value is read only after isAbsent has answered false, so keep that order.
    if (AppPref::isAbsent(secondary) || *secondary == QStringLiteral("null")) secondary.reset();
    auto* sheet = new AddItemSheetM(secondary, form);
    navigator->push(sheet, RouteKind::BottomSheet, true);
    return sheet;
}

// A form passed in stays its owner's; without one the sheet makes its own, with itself as parent.
// m_form is a QPointer, so it turns null when a borrowed form is destroyed before the sheet, and
// the add routines test it first.
AddItemSheetM::AddItemSheetM(std::optional<QString> secondaryLan, AddItemForm* form,
                             QWidget* parent)
    : VariantSheetFrame(parent), m_state(AppRegistry::get<ManageMenuProvider>()),
      m_form(form ? form : new AddItemForm(this)) {
    setObjectName(QStringLiteral("phoneAddItemSheet"));
    // The food-type sheet is a screen the headless state reaches through this hook.
    installFoodTypePickers();
    const CustomColors colors;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 24);
    layout->setSpacing(12);

    auto* title = FrameWidgets::text(QStringLiteral("phoneAddItemTitle"),
                                     QStringLiteral("Add Item"), 18, 600);
    title->setAlignment(catalogueStartAlignment());
    layout->addWidget(title);
    layout->addWidget(FrameWidgets::horizontalDivider());

    m_name = phoneAddItemField(QStringLiteral("Item Name (English)*"),
                               QStringLiteral("phoneAddItemName"), m_state.itemNameController());
    layout->addWidget(m_name);
    // Without a second language m_secondName stays null, so test it before any use. With "Arabic"
    // the label reads "Item Name (Arabic)*".
    if (secondaryLan) {
        m_secondName = phoneAddItemField(
            QStringLiteral("Item Name (") + *secondaryLan + QStringLiteral(")*"),
            QStringLiteral("phoneAddItemSecondName"), m_state.secondItemNameController());
        layout->addWidget(m_secondName);
    }
    m_price = phoneAddItemField(QStringLiteral("Price*"), QStringLiteral("phoneAddItemPrice"),
                                m_state.priceController());
    // This hint steers the on-screen keyboard to numbers. It filters nothing by itself, so what
    // arrives from a hardware keyboard or a paste is not checked here.
    m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(m_price);

    // The member is a plain QPushButton pointer, and refresh casts it back to AddItemSelectBox
    // without a check. Nothing but an AddItemSelectBox may be stored in it, and the same goes for
    // the food type box below.
    auto* category =
        new AddItemSelectBox(QStringLiteral("add_item_arrow_right.svg"),
                             QStringLiteral("phoneAddItemCategory"), kPhoneAddItemRowHeight, 0);
    m_category = category;
    layout->addWidget(m_category);
    auto* foodType =
        new AddItemSelectBox(QStringLiteral("add_item_arrow_down.svg"),
                             QStringLiteral("phoneAddItemFoodType"), kPhoneAddItemRowHeight, 0);
    m_foodType = foodType;
    layout->addWidget(m_foodType);

    m_description = phoneAddItemField(QStringLiteral("Description (Optional)"),
                                      QStringLiteral("phoneAddItemDescription"),
                                      m_state.descriptionController());
    layout->addWidget(m_description);

    // The upload box and the picture share one slot of fixed height, so changing from one to the
    // other does not move the rows around them.
    m_pictureSlot = new QStackedWidget;
    m_pictureSlot->setObjectName(QStringLiteral("phoneAddItemPictureSlot"));
    m_upload = new CustomUploadImageWidget;
    m_picture = new CataloguePictureView;
    m_pictureSlot->addWidget(m_upload);
    m_pictureSlot->addWidget(m_picture);
    m_pictureSlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // At least 150, more when the upload box asks for it: a minimum of 120 gives 150, one of 180
    // gives 180.
    m_pictureSlot->setFixedHeight(std::max(m_upload->minimumHeight(), 150));
    layout->addWidget(m_pictureSlot);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_moreInfo = AlertDialogPanel::actionButton(QStringLiteral("Add More Info"), Qt::white,
                                                colors.orangeColor, 8, 14, 500, colors.orangeColor);
    m_moreInfo->setObjectName(QStringLiteral("phoneAddItemMoreInfo"));
    m_moreInfo->setIcon(addItemIcon(QStringLiteral("add_item_orange_add.svg"), 18));
    m_moreInfo->setIconSize({18, 18});
    m_moreInfo->setMinimumHeight(kPhoneAddItemRowHeight - 4);
    m_quickAdd = AlertDialogPanel::actionButton(QStringLiteral("Quick Add"), colors.primaryColor,
                                                Qt::white, 8, 14, 500);
    m_quickAdd->setObjectName(QStringLiteral("phoneAddItemQuickAdd"));
    m_quickAdd->setIcon(addItemIcon(QStringLiteral("catalogue_add.svg"), 18));
    m_quickAdd->setIconSize({18, 18});
    m_quickAdd->setMinimumHeight(kPhoneAddItemRowHeight - 4);
    buttons->addWidget(m_moreInfo, 1);
    buttons->addWidget(m_quickAdd, 1);
    layout->addLayout(buttons);
    liftAboveKeyboard(this, layout);

    // A QCoro task starts at the call and runs on when its Task object is dropped, so the slot has
    // nothing to keep. The same holds for the other slots that start a coroutine.
    connect(m_category, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto picking = chooseCategory(); });
    // Nothing is awaited here: the provider opens the choice with this sheet as context, and the
    // box is redrawn by refresh.
    connect(m_foodType, &QPushButton::clicked, this, [this] {
        dropFocus();
        m_state.showVegNonvegButtomSheet(this);
    });
    connect(m_upload, &CustomUploadImageWidget::clicked, this,
            [this] { [[maybe_unused]] auto picking = choosePicture(); });
    // Only the stored path is cleared; going back to the upload box is left to refresh.
    connect(m_picture, &CataloguePictureView::removeClicked, this,
            [this] { m_state.setPicturePath(std::nullopt); });
    connect(m_moreInfo, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto adding = addMoreInfo(); });
    connect(m_quickAdd, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto adding = quickAdd(); });
    // The signal tells of later changes only, so the direct call after it is needed to show what
    // the provider already holds, such as a food type left from an earlier opening.
    connect(&m_state, &ManageMenuProvider::changed, this, &AddItemSheetM::refresh);
    refresh();
}

// Reads the provider and writes to the widgets, never the other way: it runs on the provider's
// changed signal, so a write from here that raises the signal would call it again. The text fields
// are left out because their models carry them.
void AddItemSheetM::refresh() {
    const QString categoryName = m_state.chosenCategoryName();
    auto* category = static_cast<AddItemSelectBox*>(m_category);
    // An empty name means no category is chosen: "" shows a muted "Select Category", while
    // "Drinks" shows as itself, not muted.
    category->setText(categoryName.isEmpty() ? QStringLiteral("Select Category") : categoryName);
    category->setMuted(categoryName.isEmpty());
    auto* foodType = static_cast<AddItemSelectBox*>(m_foodType);
    // The stored label, in English whatever the language.
    foodType->setText(m_state.foodTypeLabel());
    foodType->setIconFile(m_state.foodTypeIcon());
    const std::optional<QString> picture = m_state.picturePath();
    if (picture) {
        // refresh runs on any change of the provider, so the file is loaded only when the path
        // differs from the one on show.
        if (m_picture->shownFile() != *picture) m_picture->showFile(*picture);
        m_pictureSlot->setCurrentWidget(m_picture);
    } else {
        m_pictureSlot->setCurrentWidget(m_upload);
    }
}

// Takes the focus only from a widget inside this sheet. isAncestorOf is false for the sheet itself
// and for widgets of another window, so a focus elsewhere is left alone.
void AddItemSheetM::dropFocus() {
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void AddItemSheetM::mousePressEvent(QMouseEvent* event) {
    // Controls take their own presses; what reaches the sheet fell between them. It is a tap
    // once let go on the sheet: a press that drags the sheet down is its usual dismissal, which
    // clears nothing.
    event->accept();
    // Set anew at each press, so a second button spoils the tap: left down gives true, right down
    // then gives false, and letting go of the left one does nothing.
    m_strayPress = event->button() == Qt::LeftButton;
}

void AddItemSheetM::mouseReleaseEvent(QMouseEvent* event) {
    // A release that a control let through after taking its own press is no tap on the sheet.
    const bool stray = std::exchange(m_strayPress, false);
    event->accept();
    // All three must hold: the press fell on the sheet, the left button is released, and the
    // release lies inside. position() is in the sheet's own coordinates, as rect() is, so a
    // release 10 above the top edge has y = -10 and clears nothing.
    if (!stray || event->button() != Qt::LeftButton ||
        !rect().contains(event->position().toPoint()))
        return;
    // The food type, the picture and the second name stay for the next opening.
    m_state.itemNameController().clear();
    m_state.priceController().clear();
    m_state.descriptionController().clear();
    m_state.setChosenCategoryName(QString());
    // Nothing was added on this path. The signal asks for a redraw, so a listener must not take it
    // as proof of a new item. It goes out before the route is closed, while the sheet is still
    // there.
    emit added();
    Navigator::closeOwnRoute(this);
}

QCoro::Task<void> AddItemSheetM::chooseCategory() {
    dropFocus();
    const PageGuard page(this);
    auto picking = SelectCategoryBottomSheetM::showSelectCategoryBottomSheetM(
        this, m_state.chosenCategoryName());
    // The sheet may be destroyed during this wait. Until page is tested only locals and the
    // registry may be used, which is why the provider is looked up again below and m_state is left
    // alone.
    const CategoryPick pick = co_await std::move(picking);
    // The state outlives the sheet: a pick counts even when the sheet went meanwhile.
    AppRegistry::get<ManageMenuProvider>().takeCategoryPick(
        pick.picked, pick.name, AppRegistry::get<GeneralHelper>().pickedCategoryId());
    if (page) refresh();
}

QCoro::Task<void> AddItemSheetM::choosePicture() {
    dropFocus();
    const PageGuard page(this);
    auto picking = SelectImageBottomSheet::showSelectImageBottomSheet(this);
    const std::optional<QString> path = co_await std::move(picking);
    // An answer without a path is passed on as well and not skipped; it sets the same empty value
    // as the picture's remove button.
    AppRegistry::get<ManageMenuProvider>().setPicturePath(path);
    if (page) refresh();
}

// The form gets the sheet as a QPointer, so it can tell when the sheet goes during the add. When
// that happens the outcome is dropped here, with no toast and no signal.
QCoro::Task<void> AddItemSheetM::quickAdd() {
    if (!m_form) co_return;
    const PageGuard page(this);
    auto adding = m_form->quickAdd(QPointer<QWidget>(this));
    const AddItemForm::Outcome outcome = co_await std::move(adding);
    if (!page) co_return;
    // Refused keeps the sheet open with a message, Added and NotAdded both close it, and the last
    // two leave it as it is without a word. There is no default, so a compiler that warns about
    // switches can point out a kind added later.
    switch (outcome.kind) {
    case AddItemForm::Outcome::Kind::Refused:
        CustomToast().showCustomToast(this, outcome.message);
        break;
    case AddItemForm::Outcome::Kind::Added:
    case AddItemForm::Outcome::Kind::NotAdded:
        emit added();
        Navigator::closeOwnRoute(this);
        break;
    case AddItemForm::Outcome::Kind::Ignored:
    case AddItemForm::Outcome::Kind::NotSent:
        break;
    }
}

// Unlike quickAdd, this never closes the sheet. An outcome has one kind, so at most one of the
// three branches runs; Ignored and NotSent match none of them.
QCoro::Task<void> AddItemSheetM::addMoreInfo() {
    if (!m_form) co_return;
    const PageGuard page(this);
    auto adding = m_form->addMoreInfo(QPointer<QWidget>(this));
    const AddItemForm::Outcome outcome = co_await std::move(adding);
    if (!page) co_return;
    if (outcome.kind == AddItemForm::Outcome::Kind::Refused)
        CustomToast().showCustomToast(this, outcome.message);
    if (outcome.kind == AddItemForm::Outcome::Kind::Added) {
        // The name comes from the outcome and not from the field, whose text may have changed
        // during the wait. Without a Navigator no page opens, but the signal below still goes out.
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(new AddMoreInfoPage(outcome.itemName));
        emit added();
    }
    if (outcome.kind == AddItemForm::Outcome::Kind::NotAdded) emit added();
}

} // namespace kv
