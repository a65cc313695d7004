/*
 * Runs the phone sheet for a new choice group around a form it owns, so form and sheet live and
 * end together. Both buttons pass through validate(), which joins the form's rules with the check
 * of the second-language name kept here. Input is trimmed only after it has passed, then handed to
 * the form. Changes come back through the form's changed signal to redraw().
 */
#include "catalogue/screens/add_choices_sheet_m.h"

#include "catalogue/choice_group_form.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/variant_sheet_m.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/navigator.h"

#include <QDebug>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

// Returns null when the context has no navigator; otherwise the sheet is pushed and returned while
// still open.
AddChoicesSheetM* AddChoicesSheetM::showAddChoicesBottomSheet(QWidget* context,
                                                              AfterSave afterSave) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    std::optional<QString> secondary = AppPref::getSecondaryLan();
    // A stored text "null" counts as no second language, just like an absent value. The absence
    // test stands first, so the optional is read only once it has passed.
    if (AppPref::isAbsent(secondary) || *secondary == QStringLiteral("null")) secondary.reset();
    auto* sheet = new AddChoicesSheetM(secondary, std::move(afterSave));
    navigator->push(sheet, RouteKind::BottomSheet, true);
    return sheet;
}

// Whether a second language exists is fixed here for the life of the sheet, and the later checks
// of the second name rely on this flag.
AddChoicesSheetM::AddChoicesSheetM(std::optional<QString> secondaryLan, AfterSave afterSave,
                                   QWidget* parent)
    : VariantSheetFrame(parent), m_form(AppRegistry::get<GeneralHelper>(), {}),
      m_afterSave(std::move(afterSave)), m_hasSecondary(secondaryLan.has_value()) {
    setObjectName(QStringLiteral("phoneAddChoicesSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 24);
    layout->setSpacing(12);
    layout->addLayout(choiceparts::titleLine(
        QStringLiteral("Add Choices"), QStringLiteral("phoneAddChoicesTitle"),
        QStringLiteral("phoneAddChoicesClose"), [this] { Navigator::closeOwnRoute(this); }));
    m_name = choiceparts::field(QStringLiteral("Choice Name (English)"),
                                QStringLiteral("phoneAddChoicesName"), m_form.choiceName());
    layout->addWidget(m_name.box);
    // The language value may be read only inside this branch. With "Hindi" the label becomes
    // "Choice Name (Hindi)".
    if (m_hasSecondary) {
        m_secondary = choiceparts::field(
            QStringLiteral("Choice Name (") + *secondaryLan + QStringLiteral(")"),
            QStringLiteral("phoneAddChoicesSecondName"), m_secondaryName);
        layout->addWidget(m_secondary.box);
    }
    m_option = choiceparts::field(QStringLiteral("Add Options"),
                                  QStringLiteral("phoneAddChoicesOption"), m_form.optionName());
    QPushButton* more = choiceparts::outlinedButton(QStringLiteral("Add More"),
                                                    QStringLiteral("phoneAddChoicesAddMore"));
    connect(more, &QPushButton::clicked, this, [this] { addMore(); });
    layout->addLayout(choiceparts::fieldWithButton(m_option, more));
    m_strip = choiceparts::strip(QStringLiteral("phoneAddChoicesChips"), 40);
    layout->addWidget(m_strip.area);
    auto* saveButton = new CustomElevatedButton(QStringLiteral("Save"),
                                                [this] { [[maybe_unused]] auto saving = save(); });
    saveButton->setObjectName(QStringLiteral("phoneAddChoicesSave"));
    saveButton->setMinimumSize(160, 46);
    layout->addWidget(saveButton, 0, Qt::AlignHCenter);
    liftAboveKeyboard(this, layout);
    connect(&m_form, &AddChoicesForm::changed, this, &AddChoicesSheetM::redraw);
    // The signal only reports later changes, so the first state is drawn by hand.
    redraw();
}

// Both checks run before their results are joined, so a bad choice name does not hide an error in
// the second one. The second error lives outside the form, which cannot signal it, hence the
// direct redraw(). Without a second language that error is reset to empty and cannot block.
bool AddChoicesSheetM::validate() {
    const bool formValid = m_form.validate();
    m_secondaryError = m_hasSecondary ? ChoiceGroupForm::validateChoiceName(m_secondaryName.text())
                                      : std::optional<QString>();
    redraw();
    return formValid && !m_secondaryError;
}

// Returns false with the texts untouched while a save is running or a rule fails. Otherwise "
// Large " is cut to "Large" and the form's own answer is returned.
bool AddChoicesSheetM::addMore() {
    if (m_form.running() || !validate()) return false;
    // The rules have passed the texts as typed; the chip keeps the option without its blanks.
    m_form.optionName().setText(m_form.optionName().text().trimmed());
    return m_form.addMore();
}

// A second tap during a running save ends at the first test, so the group is not sent twice. The
// trimmed texts are written back before the form's save starts, since it works from those models.
QCoro::Task<void> AddChoicesSheetM::save() {
    if (m_form.running() || !validate()) co_return;
    m_form.choiceName().setText(m_form.choiceName().text().trimmed());
    m_form.optionName().setText(m_form.optionName().text().trimmed());
    const PageGuard page(this);
    auto saving = m_form.save();
    const AddChoicesForm::Outcome outcome = co_await std::move(saving);
    // The sheet may have been closed during the wait, and its form and callback are gone with it.
    if (!page) co_return;
    if (outcome != AddChoicesForm::Outcome::Saved) {
        // No answer came: the group stays typed for another try.
        if (outcome == AddChoicesForm::Outcome::Failed) qDebug() << "Choice group not sent";
        co_return;
    }
    // A refused group is lost too: the catalogue service has shown its refusal.
    if (m_afterSave) m_afterSave();
    // Closing comes last, because the callback just run is a member of this sheet.
    Navigator::closeOwnRoute(this);
}

void AddChoicesSheetM::redraw() {
    choiceparts::showError(m_name, m_form.nameError());
    // The second field is built only when there is a second language, so it is skipped otherwise.
    if (m_hasSecondary) choiceparts::showError(m_secondary, m_secondaryError);
    choiceparts::showError(m_option, m_form.optionError());
    const QStringList pending = m_form.pendingOptions();
    // The chips are rebuilt only when the list differs from the one last drawn; a new error alone
    // leaves them in place.
    if (pending != m_chips) {
        m_chips = pending;
        // A plain pointer is enough here, as the form is a member of the sheet that holds the
        // strip.
        AddChoicesForm* form = &m_form;
        choiceparts::fillStrip(m_strip, QStringLiteral("phoneAddChoices"), pending,
                               [form](int position) { form->removePending(position); });
    }
    choiceparts::refit(this, true);
}

} // namespace kv
