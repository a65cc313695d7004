/*
 * Asks for the name of a new variant or a new extra category; one flag, set when the sheet is
 * built, picks the captions, the error message and the request. A press on ADD goes through add,
 * which has validate store the errors and refresh show them, and sends nothing while an error
 * stands. A variant closes the sheet without waiting, whereas an extra category holds it open
 * until the answer is there and closes it only on success.
 */
#include "catalogue/screens/add_sheet_m.h"

#include "catalogue/choice_group_form.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/variant_form_view.h"
#include "catalogue/screens/variant_sheet_m.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/text_field_binding.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

// Returns null when the context has no Navigator; otherwise the sheet is already on the route
// stack.
AddSheetM* AddSheetM::showAddBottomSheet(QWidget* context, bool isExtra) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    std::optional<QString> secondary = AppPref::getSecondaryLan();
    // The stored language can be the word "null", which counts as no second language here, just as
    // a missing value does.
    if (secondary && *secondary == QStringLiteral("null")) secondary.reset();
    auto* sheet = new AddSheetM(isExtra, secondary);
    navigator->push(sheet, RouteKind::BottomSheet, true);
    return sheet;
}

// No value means the name may be used; otherwise the result is the message to show. Empty text is
// answered here, before the shared rule is asked.
std::optional<QString> AddSheetM::validateName(const QString& text, bool isExtra) {
    const QString message = isExtra ? invalidExtraCategoryNameText() : invalidVariantNameText();
    // The choice forms' characters: the same rule, with this sheet's message.
    if (text.isEmpty()) return message;
    return ChoiceGroupForm::validateChoiceOption(text, message);
}

AddSheetM::AddSheetM(bool isExtra, std::optional<QString> secondaryLan, QWidget* parent)
    : VariantSheetFrame(parent), m_isExtra(isExtra), m_hasSecondary(secondaryLan.has_value()) {
    setObjectName(QStringLiteral("phoneAddSheet"));
    const QString kind = isExtra ? QStringLiteral("Extra Category") : QStringLiteral("Variant");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 24);
    layout->setSpacing(14);
    // variantTitleRow hands its close button back through this pointer, so the row has to be made
    // before the connection below.
    QToolButton* close = nullptr;
    layout->addWidget(
        variantTitleRow(QStringLiteral("Add ") + kind, QStringLiteral("phoneAddSheet"), &close));
    connect(close, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });

    auto* fields = new QVBoxLayout;
    fields->setSpacing(4);
    layout->addLayout(fields);
    m_nameEdit = addField(kind + QStringLiteral(" name (English)*"), QStringLiteral("name"), m_name,
                          &m_nameErrorLabel);
    fields->addWidget(m_nameEdit);
    fields->addWidget(m_nameErrorLabel);
    // Without a second language m_secondaryEdit stays null, and refresh goes by that. secondaryLan
    // is read only in this branch, where it surely has a value.
    if (m_hasSecondary) {
        m_secondaryEdit =
            addField(kind + QStringLiteral(" name (") + *secondaryLan + QStringLiteral(")*"),
                     QStringLiteral("secName"), m_secondaryName, &m_secondaryErrorLabel);
        fields->addWidget(m_secondaryEdit);
        fields->addWidget(m_secondaryErrorLabel);
    }
    m_addButton = new CustomElevatedButton(QStringLiteral("ADD"),
                                           [this] { [[maybe_unused]] auto adding = add(); });
    m_addButton->setObjectName(QStringLiteral("phoneAddSheetAdd"));
    m_addButton->setMinimumSize(160, 44);
    layout->addWidget(m_addButton, 0, Qt::AlignHCenter);
    liftAboveKeyboard(this, layout);
    // Has to come after the fields and the button are made: refresh uses the name field, its error
    // label and the button without a null test.
    refresh();
}

// Makes two widgets: the field is the return value, its error label comes back through error.
// Neither has a parent yet, so the caller must lay out both.
LabelledLineEdit* AddSheetM::addField(const QString& label, const QString& name,
                                      TextFieldModel& model, QLabel** error) {
    auto* edit = new LabelledLineEdit(label);
    edit->setObjectName(name);
    edit->setFont(KitFonts::poppins(14));
    edit->setMinimumHeight(48);
    bindTextField(edit, model);
    auto* message = new QLabel;
    message->setObjectName(name + QStringLiteral("Error"));
    styleFieldErrorLabel(message);
    // Room for the message is kept, so the sheet keeps its height when one shows.
    message->setFixedHeight(message->fontMetrics().height() + 4);
    message->show();
    *error = message;
    return edit;
}

// Checks both names before it answers, so two bad names show two messages at once. Without a
// second language its error stays empty and cannot block the add.
bool AddSheetM::validate() {
    m_nameError = validateName(m_name.text(), m_isExtra);
    m_secondaryError =
        m_hasSecondary ? validateName(m_secondaryName.text(), m_isExtra) : std::optional<QString>();
    refresh();
    return !m_nameError && !m_secondaryError;
}

void AddSheetM::refresh() {
    // With no error an empty text is set, which wipes the message of the last try.
    m_nameErrorLabel->setText(m_nameError.value_or(QString()));
    m_nameEdit->setErrorShown(m_nameError.has_value());
    if (m_secondaryEdit) {
        m_secondaryErrorLabel->setText(m_secondaryError.value_or(QString()));
        m_secondaryEdit->setErrorShown(m_secondaryError.has_value());
    }
    m_addButton->setEnabled(!m_running);
}

QCoro::Task<void> AddSheetM::add() {
    // The disabled button already stops a second press; this also stops a direct call while a
    // request runs.
    if (m_running) co_return;
    if (!validate()) co_return;
    const PageGuard page(this);
    // Spaces at the ends are dropped from what is sent, not from the field: " Large " is sent as
    // "Large".
    const QString name = m_name.text().trimmed();
    GeneralHelper& helper = AppRegistry::get<GeneralHelper>();
    if (!m_isExtra) {
        // Its toast follows once the answer comes; the sheet is gone by then.
        [[maybe_unused]] auto adding = helper.addVariantData(name);
        // The helper comes from the registry and not from the sheet, so the sheet need not stay
        // for the request. m_running is not set on this path, as the sheet closes within the same
        // call.
        Navigator::closeOwnRoute(this);
        co_return;
    }
    // Set before refresh, which reads it to disable the button for the length of the wait.
    m_running = true;
    refresh();
    auto adding = helper.addExtraCategory(name);
    const Result<bool> added = co_await std::move(adding);
    // The sheet may have been closed during the wait, and the lines below write to its members.
    if (!page) co_return;
    // Reset before the result is looked at, so that after a failure the button works again.
    m_running = false;
    refresh();
    // On a failure the sheet stays open with the typed name, ready for another press; the reason
    // goes to the debug log.
    if (!added) {
        qDebug().noquote() << QStringLiteral("Extra category not added: ") + added.error().message;
        co_return;
    }
    Navigator::closeOwnRoute(this);
}

} // namespace kv
