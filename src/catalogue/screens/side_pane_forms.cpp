/*
 * Builds the three side forms and sends what is typed in them to GeneralHelper. The text fields
 * are bound to models owned by ManageMenuProvider, while gathered choice options and the running
 * flag belong to each form and go with it. A press checks the flag, trims and validates the text,
 * sets the flag and awaits the request, during which the form may be deleted. After a wait,
 * members are therefore touched only once the form is known to exist, and the provider is looked
 * up again in the registry.
 */
#include "catalogue/screens/side_pane_forms.h"

#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/side_pane_frame.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_field_binding.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int kSidePaneFieldHeight = 48;

// The text is held by model and the edit is only bound to it, so a newly built form shows what was
// typed earlier.
LabelledLineEdit* sidePaneField(const QString& label, const QString& objectName,
                                TextFieldModel& model) {
    auto* edit = new LabelledLineEdit(label);
    edit->setObjectName(objectName);
    edit->setFont(KitFonts::poppins(14));
    edit->setMinimumHeight(kSidePaneFieldHeight);
    bindTextField(edit, model);
    return edit;
}

QPushButton* sidePaneButton(const QString& label, const QString& objectName,
                            std::function<void()> onTap) {
    auto* button = new CustomElevatedButton(label, std::move(onTap));
    button->setObjectName(objectName);
    button->setMinimumHeight(kSidePaneFieldHeight);
    return button;
}

} // namespace

// ---- SidePaneAddVariant ----

SidePaneAddVariant::SidePaneAddVariant(QWidget* parent)
    : QWidget(parent), m_state(AppRegistry::get<ManageMenuProvider>()) {
    setObjectName(QStringLiteral("sideAddVariant"));
    QVBoxLayout* layout = sidepane::paneLayout(this, QStringLiteral("Add Variant"),
                                               QStringLiteral("sideAddVariantTitle"));
    layout->addWidget(sidePaneField(QStringLiteral("Variant name"),
                                    QStringLiteral("sideVariantName"),
                                    m_state.variantNameController()));
    layout->addWidget(
        sidePaneButton(QStringLiteral("ADD"), QStringLiteral("sideVariantAdd"), [this] { add(); }));
    layout->addStretch(1);
}

// Takes the name and clears the field before validating, so a field holding only spaces is emptied
// as well as refused. Otherwise "  Large " is sent as "Large".
void SidePaneAddVariant::add() {
    if (m_running) return;
    TextFieldModel& field = m_state.variantNameController();
    const QString name = field.text().trimmed();
    field.clear();
    if (name.isEmpty()) {
        CustomToast().showCustomToast(this, QStringLiteral("Please Enter Variant Name..!!"));
        return;
    }
    // Set before send starts, because a coroutine runs inside the call up to its first real wait.
    // If the request were answered at once, send would reset the flag first, and setting it
    // afterwards would block the form for good.
    m_running = true;
    // Not awaited: the field is free for the next name while the variant is added.
    [[maybe_unused]] auto task = send(name);
}

// The name is taken by value so that the coroutine keeps its own copy after add returns. A failure
// is logged and the name is not put back in the field.
QCoro::Task<void> SidePaneAddVariant::send(QString name) {
    const PageGuard page(this);
    auto adding = AppRegistry::get<GeneralHelper>().addVariantData(name);
    const Status status = co_await std::move(adding);
    if (!status)
        qDebug().noquote() << QStringLiteral("Variant not added: ") + status.errorMessage();
    // The form may have been deleted while the request ran, so the member is written only if the
    // guard still holds.
    if (page) m_running = false;
}

// ---- SidePaneAddChoices ----

SidePaneAddChoices::SidePaneAddChoices(QWidget* parent)
    : QWidget(parent), m_state(AppRegistry::get<ManageMenuProvider>()) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    setObjectName(QStringLiteral("sideAddChoices"));
    QVBoxLayout* layout = sidepane::paneLayout(this, texts->text(u"Add Choices"),
                                               QStringLiteral("sideAddChoicesTitle"));
    layout->addWidget(sidePaneField(texts->text(u"Choice Name"), QStringLiteral("sideChoiceName"),
                                    m_state.choiceGroupNameController()));
    layout->addWidget(sidePaneField(texts->text(u"Add More"), QStringLiteral("sideChoiceOption"),
                                    m_state.choiceOptionController()));
    QPushButton* addMoreButton = AlertDialogPanel::actionButton(
        texts->text(u"Add More"), Qt::white, colors.primaryColor, 8, 15, 500, colors.primaryColor);
    addMoreButton->setObjectName(QStringLiteral("sideChoiceAddMore"));
    addMoreButton->setMinimumHeight(kSidePaneFieldHeight);
    connect(addMoreButton, &QPushButton::clicked, this, [this] { addMore(); });
    layout->addWidget(addMoreButton);

    m_chipsArea = new QScrollArea;
    m_chipsArea->setObjectName(QStringLiteral("sideChoiceChips"));
    m_chipsArea->setFrameShape(QFrame::NoFrame);
    m_chipsArea->setWidgetResizable(true);
    m_chipsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Less the 4 above and below in the chips layout, 52 leaves 44 for a chip; its delete button
    // of 22 with margins of 4 and 4 needs 30. The vertical scroll bar is off because the chips
    // form a single row.
    m_chipsArea->setFixedHeight(52);
    m_chips = new QWidget;
    m_chipsLayout = new QHBoxLayout(m_chips);
    m_chipsLayout->setContentsMargins(0, 4, 0, 4);
    m_chipsLayout->setSpacing(8);
    m_chipsArea->setWidget(m_chips);
    layout->addWidget(m_chipsArea);

    layout->addWidget(
        sidePaneButton(texts->text(u"Save"), QStringLiteral("sideChoiceSave"), [this] { save(); }));
    layout->addStretch(1);
    // Comes last because refreshChips uses the layout and the area made above. With no options yet
    // it hides the area.
    refreshChips();
}

// An option is taken only when the group name is filled in too. The same text added twice is kept
// as two options. Changes are refused while a save runs, because save sends a copy of the list and
// clears the original on success, so an option added in between would be lost.
void SidePaneAddChoices::addMore() {
    if (m_running) return;
    const QString option = m_state.choiceOptionController().text().trimmed();
    if (m_state.choiceGroupNameController().text().trimmed().isEmpty() || option.isEmpty()) {
        CustomToast().showCustomToast(this, QStringLiteral("Please Enter All Fields..!!"));
        return;
    }
    m_options << option;
    m_state.choiceOptionController().clear();
    refreshChips();
}

void SidePaneAddChoices::removeOption(int position) {
    // The position is an index into m_options as it stood when the chips were last built; one
    // outside the list is ignored.
    if (m_running || position < 0 || position >= m_options.size()) return;
    m_options.removeAt(position);
    refreshChips();
}

// Sends the group name and its options in one request and empties the form only after success. A
// blank name is refused, but a group without options is allowed.
QCoro::Task<void> SidePaneAddChoices::save() {
    if (m_running) co_return;
    const QString name = m_state.choiceGroupNameController().text().trimmed();
    if (name.isEmpty()) {
        CustomToast().showCustomToast(this, QStringLiteral("Please Enter All Fields..!!"));
        co_return;
    }
    // An option typed but never added goes with the group.
    QStringList options = m_options;
    const QString typed = m_state.choiceOptionController().text().trimmed();
    // With Small and Large added and " Medium " still in the field, three options are sent.
    // m_options itself stays at two, so a retry after a failure does not send Medium twice.
    if (!typed.isEmpty()) options << typed;
    const PageGuard page(this);
    m_running = true;
    GeneralHelper& helper = AppRegistry::get<GeneralHelper>();
    auto adding = helper.addChoices(options, name);
    const Status status = co_await std::move(adding);
    if (page) m_running = false;
    if (!status) {
        // Nothing reached the back end: the texts and options stay for another try.
        qDebug().noquote() << QStringLiteral("Choice group not added: ") + status.errorMessage();
        co_return;
    }
    // Started but not awaited, so the form is emptied without waiting for the choices to be
    // fetched again.
    [[maybe_unused]] auto refetch = helper.getChoicesData();
    // Looked up again because m_state is a member and the form may be gone after the wait. The
    // texts belong to the provider and are cleared either way; the options are cleared only if the
    // form still exists.
    ManageMenuProvider& state = AppRegistry::get<ManageMenuProvider>();
    state.choiceGroupNameController().clear();
    state.choiceOptionController().clear();
    if (!page) co_return;
    m_options.clear();
    refreshChips();
}

// Rebuilds the whole row so that the position each chip captures equals its option's index. After
// position 1 is removed from Small, Medium and Large, Large moves from 2 to 1 and gets a new chip
// that captures 1.
void SidePaneAddChoices::refreshChips() {
    const CustomColors colors;
    while (QLayoutItem* item = m_chipsLayout->takeAt(0)) {
        // A removal arrives here from the clicked signal of a button inside one of these chips, so
        // deleting the chip at once would destroy the sender during its own signal. The stretch at
        // the end has no widget, hence the check.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    for (int position = 0; position < m_options.size(); ++position) {
        auto* chip = new QFrame;
        chip->setObjectName(QStringLiteral("sideChoiceChip%1").arg(position));
        // The rule names this one object because a QLabel is a QFrame too: a bare QFrame rule
        // would also draw the border and background on the chip's text.
        chip->setStyleSheet(
            QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3;"
                           " border-radius: 16px; }")
                .arg(chip->objectName(), colors.paleTealColor.name(), colors.primaryColor.name()));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(12, 4, 6, 4);
        row->setSpacing(6);
        auto* text = new QLabel(m_options[position]);
        text->setObjectName(QStringLiteral("sideChoiceChipText%1").arg(position));
        text->setFont(KitFonts::poppins(13, 500));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(colors.darkGreyColor.name()));
        row->addWidget(text);
        auto* remove = new QPushButton;
        remove->setObjectName(QStringLiteral("sideChoiceChipDelete%1").arg(position));
        remove->setAccessibleName(AppLocalizations::of(this)->text(u"Delete") + u' ' +
                                  m_options[position]);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setFixedSize(22, 22);
        remove->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; }"));
        auto* icon =
            new SvgPicture(QStringLiteral(":/assets/side_pane_chip_delete.svg"), {20, 20}, remove);
        // An icon of 20 by 20 at 1, 1 sits centred in the 22 by 22 button. It lies on top of the
        // button, so it lets mouse events through for the clicks to reach it.
        icon->move(1, 1);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(remove, &QPushButton::clicked, this, [this, position] { removeOption(position); });
        row->addWidget(remove);
        m_chipsLayout->addWidget(chip);
    }
    // Takes the spare width, so a few chips stay together at the start of the row instead of
    // spreading out.
    m_chipsLayout->addStretch(1);
    m_chipsArea->setVisible(!m_options.isEmpty());
}

// ---- SidePaneAddExtras ----

SidePaneAddExtras::SidePaneAddExtras(QWidget* parent)
    : QWidget(parent), m_state(AppRegistry::get<ManageMenuProvider>()) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    setObjectName(QStringLiteral("sideAddExtras"));
    QVBoxLayout* layout = sidepane::paneLayout(this, texts->text(u"Add Extra Category"),
                                               QStringLiteral("sideAddExtrasTitle"));
    layout->addWidget(sidePaneField(texts->text(u"Extra Category Name"),
                                    QStringLiteral("sideExtraName"),
                                    m_state.extraCategoryNameController()));
    layout->addWidget(
        sidePaneButton(texts->add(), QStringLiteral("sideExtraAdd"), [this] { add(); }));
    layout->addStretch(1);
}

// Keeps the typed name until the request succeeds, so a failed one can be tried again without
// retyping. Text of only spaces is cleared and refused.
QCoro::Task<void> SidePaneAddExtras::add() {
    if (m_running) co_return;
    TextFieldModel& field = m_state.extraCategoryNameController();
    const QString name = field.text().trimmed();
    if (name.isEmpty()) {
        field.clear();
        CustomToast().showCustomToast(this, QStringLiteral("Please Enter Extra Category Name..!!"));
        co_return;
    }
    // Serves after the wait both as the check that the form still exists and as the widget the
    // toast is shown on.
    QPointer<SidePaneAddExtras> self(this);
    m_running = true;
    GeneralHelper& helper = AppRegistry::get<GeneralHelper>();
    auto adding = helper.addExtraCategory(name);
    const Result<bool> added = co_await std::move(adding);
    if (self) self->m_running = false;
    if (!added) {
        qDebug().noquote() << QStringLiteral("Extra category not added: ") + added.errorMessage();
        co_return;
    }
    // Goes through the registry, not m_state, because this line also runs when the form has been
    // deleted.
    AppRegistry::get<ManageMenuProvider>().extraCategoryNameController().clear();
    // A request that succeeds with the value false clears the field as well, but shows no toast.
    if (self && added.value())
        CustomToast().showCustomToast(
            self, QStringLiteral("Your extra category are added successfully..!!"));
}

} // namespace kv
