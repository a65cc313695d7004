/*
 * Validates the two fields of a choice-group form and sends its changes as ordered steps. Each
 * public action first turns away a press while a sequence runs, then builds a list of steps,
 * usually one or two requests and the page's reload, and hands it to run(), which awaits them one
 * by one and owns the running flag. The group is looked up by its id in the cached listing, never
 * by its place, so a reload that reorders the list does not redirect a change.
 */
#include "catalogue/choice_group_form.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"

#include <QPointer>
#include <QRegularExpression>

namespace kv {

namespace {

bool choiceFormTextPasses(const QString& text) {
    // "Size 2?" passes and "Size-2" fails. Two blanks match the pattern, which is why the trimmed
    // text is tested as well.
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9? ]+$"));
    return pattern.match(text).hasMatch() && !text.trimmed().isEmpty();
}

} // namespace

std::optional<QString> ChoiceGroupForm::validateChoiceName(const QString& text) {
    if (choiceFormTextPasses(text)) return std::nullopt;
    return invalidNameText();
}

std::optional<QString> ChoiceGroupForm::validateChoiceOption(const QString& text,
                                                             const QString& message) {
    if (text.isEmpty() || choiceFormTextPasses(text)) return std::nullopt;
    return message;
}

ChoiceGroupForm::ChoiceGroupForm(GeneralHelper& helper, int place, QString preferenceId,
                                 Reload reload, QString optionErrorText, QObject* parent)
    : QObject(parent), m_helper(helper), m_place(place), m_preferenceId(std::move(preferenceId)),
      m_reload(std::move(reload)), m_optionErrorText(std::move(optionErrorText)) {
    const Json& groups = CatalogueRecords::firstEntryList(helper.choiceListing(), "choices_list");
    for (const Json& group : groups)
        if (CatalogueRecords::textOf(group, "preference_id") == m_preferenceId) {
            m_choiceName.setText(CatalogueRecords::textOf(group, "preference_name"));
            break;
        }
    // Connected after the name has been filled in, so the initial setText() is not forwarded as a
    // change of the form.
    connect(&m_choiceName, &TextFieldModel::changed, this, &ChoiceGroupForm::changed);
    connect(&m_optionName, &TextFieldModel::changed, this, &ChoiceGroupForm::changed);
}

ChoiceGroupForm::Json ChoiceGroupForm::options() const {
    // Looked up again on each call and returned by value, so the caller's copy does not change or
    // dangle when the listing is fetched again.
    const Json& groups = CatalogueRecords::firstEntryList(m_helper.choiceListing(), "choices_list");
    for (const Json& group : groups)
        if (CatalogueRecords::textOf(group, "preference_id") == m_preferenceId)
            return CatalogueRecords::listOf(group, "choice_options_list");
    return Json::array();
}

bool ChoiceGroupForm::validate() {
    // Both rules run before the result is formed, so one press updates both errors and a corrected
    // field loses its old one.
    m_nameError = validateChoiceName(m_choiceName.text());
    m_optionError = validateChoiceOption(m_optionName.text(), m_optionErrorText);
    emit changed();
    return !m_nameError && !m_optionError;
}

void ChoiceGroupForm::setRunning(bool running) {
    if (m_running == running) return;
    m_running = running;
    emit runningChanged(running);
    emit changed();
}

// The list is taken by value so that it lives in the coroutine's frame for as long as the steps
// are awaited.
QCoro::Task<ChoiceGroupForm::Outcome> ChoiceGroupForm::run(QList<Step> steps) {
    QPointer<ChoiceGroupForm> self(this);
    setRunning(true);
    for (const Step& step : steps) {
        auto task = step();
        const Status status = co_await std::move(task);
        // The steps capture the form, so the next one must not be called once the form is gone.
        if (!self) co_return Outcome::Failed;
        if (!status) {
            // The remaining steps are dropped, the reload included: a failed rename sends no
            // option and loads nothing.
            setRunning(false);
            co_return Outcome::Failed;
        }
    }
    setRunning(false);
    co_return Outcome::Done;
}

QCoro::Task<ChoiceGroupForm::Outcome> ChoiceGroupForm::save() {
    if (m_running) co_return Outcome::Ignored;
    if (!validate()) co_return Outcome::Refused;
    // The rules accept outer blanks, so they are cut here, before the text is captured for the
    // request.
    const QString name = m_choiceName.text().trimmed();
    const QString option = m_optionName.text().trimmed();
    QList<Step> steps;
    Step rename = [this, name] { return m_helper.updateChoice(m_preferenceId, name); };
    steps << rename;
    // The option goes to the group this form opened for, whatever place it has after the
    // rename's fetch.
    if (!option.isEmpty()) {
        Step add = [this, option] { return m_helper.addChoiceOption(m_preferenceId, option); };
        steps << add;
    }
    // Last, so that it loads the result of the requests before it; an empty function is left out
    // because calling it would throw.
    if (m_reload) steps << Step(m_reload);
    auto sequence = run(std::move(steps));
    const Outcome outcome = co_await std::move(sequence);
    co_return outcome;
}

QCoro::Task<ChoiceGroupForm::Outcome> ChoiceGroupForm::addMore() {
    if (m_running) co_return Outcome::Ignored;
    // Checks the name field too, so an invalid name blocks adding an option although the name is
    // not sent.
    if (!validate()) co_return Outcome::Refused;
    const QString option = m_optionName.text().trimmed();
    // Only a truly empty field gets here: one holding just blanks has already failed the option
    // rule and answered Refused.
    if (option.isEmpty()) co_return Outcome::Nothing;
    QPointer<ChoiceGroupForm> self(this);
    QList<Step> steps;
    Step add = [this, option] { return m_helper.addChoiceOption(m_preferenceId, option); };
    steps << add;
    if (m_reload) steps << Step(m_reload);
    auto sequence = run(std::move(steps));
    const Outcome outcome = co_await std::move(sequence);
    // After a failure the typed option stays in its field for another try.
    if (self && outcome == Outcome::Done) self->m_optionName.clear();
    co_return outcome;
}

QCoro::Task<ChoiceGroupForm::Outcome> ChoiceGroupForm::deleteOption(QString optionId) {
    // No validation here: neither field is part of a delete.
    if (m_running) co_return Outcome::Ignored;
    QList<Step> steps;
    Step remove = [this, optionId] { return m_helper.deleteChoiceOption(optionId); };
    steps << remove;
    if (m_reload) steps << Step(m_reload);
    auto sequence = run(std::move(steps));
    const Outcome outcome = co_await std::move(sequence);
    co_return outcome;
}

} // namespace kv
