/*
 * Edits one catalogue item: the page's frame is built once, while the form inside it is rebuilt
 * from ItemEditorState. User actions and server answers go into the state, its changed signal
 * schedules a rebuild, and the rebuild swaps in a new form, so field pointers are valid only until
 * the next one. Saving, picking and switching an option are coroutines that test a page guard
 * after each wait before touching members. Flags stop overlapping runs, and the two pickers share
 * one.
 */
#include "catalogue/screens/edit_item.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/select_category_bottom_sheet_m.h"
#include "catalogue/screens/select_category_dialog.h"
#include "catalogue/screens/select_image_bottom_sheet.h"
#include "catalogue/screens/select_image_dialog.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_progress_bar.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {
namespace {

// A palette colour alone paints nothing on a plain widget; filling the background has to be
// switched on as well.
void editItemPaint(QWidget* widget, const QColor& color) {
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, color);
    widget->setPalette(colours);
}

} // namespace

void EditItem::alignLabels(QWidget* root) const {
    // Labels and fields align their text by the text's own script (an English name stays at
    // the left); the page follows the reading direction instead.
    const Qt::Alignment start = catalogueStartAlignment();
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const Qt::Alignment align = label->alignment();
        // Labels that are centred or already at the right were set so on purpose and keep their
        // place; the vertical part is kept for all.
        if ((align & Qt::AlignHorizontal_Mask) != Qt::AlignLeft) continue;
        label->setAlignment((align & Qt::AlignVertical_Mask) | start);
    }
    // The line edit inside an editable combo box is a child of the box and is left as the box set
    // it.
    for (QLineEdit* field : root->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(field->parentWidget()))
            field->setAlignment((field->alignment() & Qt::AlignVertical_Mask) | start);
    // A plain text edit has no alignment of its own to set, so direction and alignment go through
    // its document's default text option.
    for (QPlainTextEdit* text : root->findChildren<QPlainTextEdit*>()) {
        QTextOption option = text->document()->defaultTextOption();
        option.setTextDirection(layoutDirection());
        option.setAlignment(start);
        text->document()->setDefaultTextOption(option);
    }
}

EditItem::EditItem(QString itemId, QString categoryName, QString categoryId, QWidget* parent)
    : EditItem(Layout::Desktop, std::move(itemId), std::move(categoryName), std::move(categoryId),
               parent) {}

// The state is a child of the page and is destroyed with it.
EditItem::EditItem(Layout layout, QString itemId, QString categoryName, QString categoryId,
                   QWidget* parent)
    : QWidget(parent), m_layout(layout),
      m_state(new ItemEditorState(std::move(itemId), std::move(categoryName), std::move(categoryId),
                                  this)) {
    setObjectName(QStringLiteral("EditItem"));
    setFocusPolicy(Qt::ClickFocus);
    editItemPaint(this, Qt::white);
    const CustomColors colors;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    QWidget* bar = catalogueAppBar(QStringLiteral("editItemBar"), QStringLiteral("Edit Item"),
                                   [this] { Navigator::closeOwnRoute(this); });
    page->addWidget(bar);

    // The order matters: rebuild() selects these pages by number, 0 for the loader and 1 for the
    // form.
    m_stack = new QStackedWidget;
    QWidget* loader = CommonLoader::commonLoader();
    loader->setObjectName(QStringLiteral("editItemLoader"));
    m_stack->addWidget(loader);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("editItemScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    if (isPhone()) {
        // A phone's scroll bar is a thin line that leaves the narrow form its width.
        const CustomColors colors;
        m_scroll->verticalScrollBar()->setStyleSheet(
            QStringLiteral("QScrollBar:vertical { background: transparent; width: 4px; margin: 0; }"
                           " QScrollBar::handle:vertical { background: %1; border-radius: 2px;"
                           " min-height: 32px; }"
                           " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                           " QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                .arg(colors.disabledPrimaryColor.name()));
    }
    editItemPaint(m_scroll->viewport(), Qt::white);
    m_stack->addWidget(m_scroll);
    page->addWidget(m_stack, 1);

    auto* foot = new QWidget;
    auto* footRow = new QHBoxLayout(foot);
    if (isPhone())
        footRow->setContentsMargins(16, 8, 16, 12);
    else
        footRow->setContentsMargins(24, 10, 24, 16);
    auto* saveButton = new CustomElevatedButton(QStringLiteral("Save"), [this] { save(); });
    saveButton->setObjectName(QStringLiteral("editItemSave"));
    saveButton->setMinimumHeight(48);
    footRow->addWidget(saveButton);
    page->addWidget(foot);

    connect(m_state, &ItemEditorState::changed, this, &EditItem::scheduleRebuild);
    // The helper is shared and can outlive the page; naming the page as context ends the
    // connection with it. Refreshes are skipped during the load.
    connect(&helper(), &GeneralHelper::changed, this, [this] {
        if (!m_state->loading()) m_state->refresh(ItemEditorState::ShopLists::of(helper()));
    });
    // Started after both connections exist, because the form is drawn only when the state
    // announces its change.
    fetchData();
}

GeneralHelper& EditItem::helper() const {
    return AppRegistry::get<GeneralHelper>();
}

// A name that yields no address becomes an empty URL.
QUrl EditItem::storedPictureUrl(const QString& fileName) {
    return CatalogueRecords::pictureAddress(QStringLiteral("FoodItemImages"),
                                            ItemEditorState::Json(fileName.toStdString()))
        .value_or(QUrl());
}

QCoro::Task<> EditItem::fetchData() {
    const PageGuard page(this);
    auto loads = m_state->fetchData(helper());
    const Status loaded = co_await std::move(loads);
    // A load without data keeps the busy animation; the back arrow still closes the page.
    // The state's announcement of the load draws the form.
    if (!page || !loaded) co_return;
}

void EditItem::save() {
    runSave();
}

// The checks run from cheapest to last: a save under way, wrong fields, no category, no price.
// Each returns before the running flag is set, so a refused save never blocks the next press.
QCoro::Task<> EditItem::runSave() {
    if (m_saveRunning) co_return;
    // Focus leaves the field first, so whatever a field does on losing it is done before the plan
    // reads the state.
    dropFocus();
    const ItemEditorState::SavePlan plan = m_state->planSave();
    using Outcome = ItemEditorState::SavePlan::Outcome;
    if (plan.outcome == Outcome::Busy) co_return;
    if (plan.outcome == Outcome::FieldsWrong) {
        // Remembered because a rebuild makes new, empty error labels; rebuild() then fills them
        // again.
        m_errorsShown = true;
        showErrors();
        co_return;
    }
    // Also needed when the fields are right, to take away messages from an earlier attempt.
    showErrors();
    if (plan.outcome == Outcome::NoCategory) {
        CustomToast().showFailedCustomToast(this, ItemEditorState::selectCategory());
        co_return;
    }
    for (const QString& toast : plan.toasts)
        CustomToast().showToast(toast);
    if (plan.outcome == Outcome::NoPrice) {
        CustomToast().showToast(ItemEditorState::enterPriceToProceed());
        co_return;
    }
    m_saveRunning = true;
    const PageGuard page(this);
    auto update = m_state->save(helper());
    const ItemEditorState::SaveResult result = co_await std::move(update);
    if (!page) co_return;
    // Cleared whatever the outcome, so a page that stays open can save again.
    m_saveRunning = false;
    // Without an answer the owner's entries stay; with any answer the page closes.
    if (result.outcome == ItemEditorState::SaveOutcome::Saved) Navigator::closeOwnRoute(this);
}

QCoro::Task<> EditItem::pickCategory() {
    // This flag is shared with pickPicture(), so a category picker and a picture picker cannot be
    // open together.
    if (m_pickerOpen) co_return;
    m_pickerOpen = true;
    dropFocus();
    const PageGuard page(this);
    const QString current = m_state->categoryName();
    auto picker = isPhone()
                      ? SelectCategoryBottomSheetM::showSelectCategoryBottomSheetM(this, current)
                      : SelectCategoryDialog::showSelectCategoryDialog(this, current);
    const CategoryPick pick = co_await std::move(picker);
    if (!page) co_return;
    m_pickerOpen = false;
    // The id is read from the helper only after the picker has finished. The picked flag goes
    // along, so the state can tell a choice from a dismissal.
    m_state->takeCategoryPick(pick.picked, pick.name, helper().pickedCategoryId());
}

QCoro::Task<> EditItem::pickPicture() {
    if (m_pickerOpen) co_return;
    m_pickerOpen = true;
    dropFocus();
    const PageGuard page(this);
    auto picker = isPhone() ? SelectImageBottomSheet::showSelectImageBottomSheet(this)
                            : SelectImageDialog::showSelectImageDialog(this);
    const std::optional<QString> path = co_await std::move(picker);
    if (!page) co_return;
    m_pickerOpen = false;
    // The path may be empty when no picture was chosen; the state receives it either way.
    m_state->pickPicture(path);
}

// The strings are taken by value, so they stay alive in the coroutine while the request runs. One
// change runs at a time, and a switch made meanwhile is ignored.
QCoro::Task<> EditItem::switchOption(QString optionId, QString status) {
    if (m_switchRunning) co_return;
    m_switchRunning = true;
    const PageGuard page(this);
    // Held weakly, because the cover may already be gone when the answer comes.
    QPointer<CustomProgressDialog> cover(
        CustomProgressBar::showCustomProgressBar(this, ItemEditorState::pleaseWait()));
    auto change = helper().changeStatusOfExtraCategoryItem(optionId, status);
    co_await std::move(change);
    // The cover goes whatever came of the change: after a failed change or reload the option
    // keeps its last known status, and a cover left standing would block the whole page.
    if (cover) cover->close();
    if (page) m_switchRunning = false;
}

// Joins a burst of changes into one rebuild: three signals in the same turn of the event loop
// start one timer. The delay also matters for safety, since a field whose edit caused the change
// would otherwise be deleted while its own signal is still being handled.
void EditItem::scheduleRebuild() {
    if (m_rebuildPending) return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a change announced during it schedules another.
        m_rebuildPending = false;
        rebuild();
    });
}

void EditItem::rebuild() {
    if (m_state->loading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // Read before the old form goes and put back at the end; the scroll bar clamps it if the new
    // form is shorter.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // These point into the old form, so they are emptied before it is replaced and a field the new
    // form lacks stays null.
    m_numberFields.clear();
    m_name = m_price = nullptr;
    m_nameError = m_priceError = nullptr;
    // Moved out of the old form and under the page, so it is not deleted with that form.
    if (m_pictureView) {
        m_pictureView->hide();
        m_pictureView->setParent(this);
    }
    QWidget* form = buildForm();
    alignLabels(form);
    if (m_form) m_form->deleteLater();
    m_form = form;
    // QScrollArea deletes the widget it held as soon as a new one is set, so nothing may use the
    // old form's children after this line.
    m_scroll->setWidget(form);
    m_stack->setCurrentIndex(1);
    if (m_errorsShown) showErrors();
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Shows and clears in one pass: a field without an entry in the errors gives an empty text, which
// hides its label and resets its frame. Fields the current form does not have are skipped.
void EditItem::showErrors() {
    const QHash<QString, QString> errors = m_state->fieldErrors();
    const auto show = [&errors](LabelledLineEdit* edit, QLabel* label, const QString& name) {
        if (!edit || !label) return;
        const QString error = errors.value(name);
        label->setText(error);
        label->setVisible(!error.isEmpty());
        edit->setErrorShown(!error.isEmpty());
    };
    show(m_name, m_nameError, QStringLiteral("itemName"));
    show(m_price, m_priceError, QStringLiteral("itemPrice"));
    // Number fields check themselves; disabled ones are passed over so they show no error.
    for (auto it = m_numberFields.cbegin(); it != m_numberFields.cend(); ++it)
        if (it.value() && it.value()->isEnabled()) it.value()->validate();
}

// The page takes the focus itself, so that it does not rest on another field.
void EditItem::dropFocus() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    setFocus(Qt::OtherFocusReason);
}

// A press reaches the page when no child has accepted it, so tapping an empty part ends the
// editing of a field.
void EditItem::mousePressEvent(QMouseEvent* event) {
    dropFocus();
    QWidget::mousePressEvent(event);
}

} // namespace kv
