/*
 * Builds the pieces of an extras category card and runs the confirmed deletes behind its icons.
 * The builders create widgets without a parent, so the caller places them in a layout, and they
 * hand user actions back through the callbacks passed in. The status fields of the JSON records
 * are read once, at build time, so a row or header shows the record as it was then. A delete goes
 * through a confirmation that is given a closure; on confirmation the closure starts a coroutine
 * on the page state, which closes the confirmation when the deletion reports true.
 */
#include "catalogue/screens/extras_card_parts.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/extras_page_state.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::extrascard {

namespace {

// The parameters are taken by value so that they live in the coroutine's own frame across the
// suspension. The page state is dereferenced only before the co_await, so nothing after it depends
// on the state still existing. The caller checks the pointer for null first.
QCoro::Task<void> extrasCardDeleteOption(QPointer<ExtrasPageState> state, QString optionId,
                                         DeleteAlertDialogBox::Close close) {
    auto deletion = state->deleteOption(optionId);
    const bool ran = co_await std::move(deletion);
    // A false result leaves the confirmation open, because close is the only thing that ends it
    // from here.
    if (ran) close();
}

// Works as extrasCardDeleteOption does, for a whole category: the caller guarantees a live state
// at the start, and only the copied close callback is used after the wait.
QCoro::Task<void> extrasCardDeleteCategory(QPointer<ExtrasPageState> state, QString categoryId,
                                           DeleteAlertDialogBox::Close close) {
    auto deletion = state->deleteCategory(categoryId);
    const bool ran = co_await std::move(deletion);
    if (ran) close();
}

// An empty ask falls back to the standard delete dialog. The deletion is moved into whichever
// branch runs, so it is handed over exactly once.
void extrasCardAsk(QWidget* context, const QString& kind, DeleteAlertDialogBox::Deletion deletion,
                   const AskDelete& ask) {
    if (ask)
        ask(context, kind, std::move(deletion));
    else
        DeleteAlertDialogBox::showDeleteAlertDialog(context, kind, std::move(deletion));
}

} // namespace

ElidedExtraName::ElidedExtraName(const QString& objectName, const QString& name, int pixelSize,
                                 int weight)
    : m_name(name) {
    setObjectName(objectName);
    setFont(KitFonts::poppins(pixelSize, weight));
    setToolTip(name);
    setAccessibleName(name);
    setAlignment(catalogueStartAlignment() | Qt::AlignVCenter);
    // Ignored lets the layout shrink the label below the width of its text; with the full name as
    // size hint a long name would push the icons out of the row. The minimum width below is then
    // the floor.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(40);
    setText(name);
}

void ElidedExtraName::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // The cut starts from m_name and not from the text on show, so a label that grows again gets
    // its letters back.
    setText(fontMetrics().elidedText(m_name, Qt::ElideRight, width()));
}

QWidget* card(const QString& objectName, QVBoxLayout** layout) {
    const CustomColors colors;
    auto* frame = new QFrame;
    frame->setObjectName(objectName);
    // The selector names this one object, so the border and background don't spread to the labels
    // inside the card, which are QFrames too. The object name must therefore be valid in a style
    // sheet selector.
    frame->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2;"
                                        " border-radius: 10px; }")
                             .arg(objectName, colors.cardBorderColor.name()));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(16, 12, 16, 14);
    inner->setSpacing(8);
    *layout = inner;
    return frame;
}

QToolButton* iconButton(const QString& objectName, const QString& accessibleName,
                        const QString& icon) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 3px; }"));
    return button;
}

QWidget* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;")
                            .arg(CustomColors().fieldBorderColor.name()));
    return line;
}

QPushButton* addToppingButton(const QString& objectName) {
    const CustomColors colors;
    QPushButton* button =
        AlertDialogPanel::actionButton(QStringLiteral("Add Topping Names"), Qt::white,
                                       colors.primaryColor, 8, 14, 500, colors.primaryColor);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    return button;
}

QWidget* optionRow(const Json& option, const QString& suffix, OptionTone tone,
                   std::function<void()> onTick, std::function<void()> onEdit,
                   std::function<void()> onDelete) {
    const CustomColors colors;
    // Only a numeric 1 counts as on: 0, the string "1", null and a missing key all give off. The
    // is_number test comes first because operator[] on a const object needs the key to exist.
    const bool on = option.value("status", Json()).is_number() && option["status"] == 1;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("extraOptionRow_") + suffix);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The box's new value is dropped; onTick takes no argument, so the callback has to work out
    // the new status itself.
    auto* tick = new CustomSquareCheckBox(on, [onTick](bool) { onTick(); });
    tick->setObjectName(QStringLiteral("extraOptionTick_") + suffix);
    const QString name = CatalogueRecords::textOf(option, "ingredient_name");
    tick->setAccessibleName(name);
    layout->addWidget(tick);
    auto* label = new ElidedExtraName(QStringLiteral("extraOptionName_") + suffix, name, 14, 500);
    // Plain is black whatever the status. ByStatus gives the primary colour for status 1 and grey
    // for anything else, such as 0 or a missing status.
    const QColor color = tone == OptionTone::Plain ? QColor(Qt::black)
                         : on                      ? colors.primaryColor
                                                   : colors.mutedGreyColor;
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    layout->addWidget(label, 1);
    KitAccessible::setCaption(tick, label);
    QToolButton* edit = iconButton(QStringLiteral("extraOptionEdit_") + suffix, l10n(u"Edit"),
                                   QStringLiteral(":/assets/extras_option_edit.svg"));
    QToolButton* remove = iconButton(QStringLiteral("extraOptionDelete_") + suffix, l10n(u"Delete"),
                                     QStringLiteral(":/assets/catalogue_delete.svg"));
    // Replaces the 24 pixel size set by iconButton; the header's icons keep 24.
    edit->setIconSize(QSize(20, 20));
    remove->setIconSize(QSize(20, 20));
    QObject::connect(edit, &QToolButton::clicked, row, std::move(onEdit));
    QObject::connect(remove, &QToolButton::clicked, row, std::move(onDelete));
    layout->addWidget(edit);
    layout->addWidget(remove);
    return row;
}

void headerActions(QHBoxLayout* row, const Json& category, const QString& suffix,
                   std::function<void()> onRename, std::function<void()> onDelete,
                   std::function<void()> onSwitch) {
    QToolButton* edit = iconButton(QStringLiteral("extraCategoryEdit_") + suffix, l10n(u"Edit"),
                                   QStringLiteral(":/assets/catalogue_edit.svg"));
    QToolButton* remove =
        iconButton(QStringLiteral("extraCategoryDelete_") + suffix, l10n(u"Delete"),
                   QStringLiteral(":/assets/catalogue_delete.svg"));
    QObject::connect(edit, &QToolButton::clicked, edit, std::move(onRename));
    QObject::connect(remove, &QToolButton::clicked, remove, std::move(onDelete));
    const Json& status = category.value("status", Json());
    // The default is the reverse of an option's: only a numeric 0 turns the switch off, so 1, the
    // string "0" and a missing status all show it on.
    const bool on = !(status.is_number() && status == 0);
    auto* toggle = new CustomSwitch(
        on, [onSwitch](bool) { onSwitch(); }, 0.7);
    toggle->setObjectName(QStringLiteral("extraCategorySwitch_") + suffix);
    toggle->setAccessibleName(CatalogueRecords::textOf(category, "custom_cat_name"));
    row->addWidget(edit);
    row->addWidget(remove);
    row->addWidget(toggle);
}

void confirmOptionDelete(QWidget* context, ExtrasPageState& state, const QString& optionId,
                         const AskDelete& ask) {
    // The confirmation can outlive the page state, so the closure holds a guarded pointer in place
    // of the reference.
    QPointer<ExtrasPageState> guarded(&state);
    extrasCardAsk(
        context, QStringLiteral("Extras Item"),
        [guarded, optionId](DeleteAlertDialogBox::Close close) {
            // Both deletes test the same flag, so one that is running holds back the other kind as
            // well. Returning here doesn't call close.
            if (!guarded || guarded->deleting()) return;
            // The coroutine starts running at the call and goes on after this local handle is
            // destroyed, so nobody has to keep the task.
            [[maybe_unused]] auto task = extrasCardDeleteOption(guarded, optionId, close);
        },
        ask);
}

// Follows the same path as confirmOptionDelete, with the category's id and the kind "Extra".
void confirmCategoryDelete(QWidget* context, ExtrasPageState& state, const QString& categoryId,
                           const AskDelete& ask) {
    QPointer<ExtrasPageState> guarded(&state);
    extrasCardAsk(
        context, QStringLiteral("Extra"),
        [guarded, categoryId](DeleteAlertDialogBox::Close close) {
            if (!guarded || guarded->deleting()) return;
            [[maybe_unused]] auto task = extrasCardDeleteCategory(guarded, categoryId, close);
        },
        ask);
}

} // namespace kv::extrascard
