/*
 * Gathers a group name and its options, checks them and sends them as one new group. Typed options
 * move from the field to the pending list through addMore, and save sends that list together with
 * whatever is still in the field. While a save runs, addMore, removePending and a second save do
 * nothing. Views follow the form through changed, which the two text fields feed as well.
 */
#include "catalogue/add_choices_form.h"

#include "catalogue/choice_group_form.h"
#include "catalogue/general_helper.h"

#include <QPointer>

namespace kv {

AddChoicesForm::AddChoicesForm(GeneralHelper& helper, Reload reload, QObject* parent)
    : QObject(parent), m_helper(helper), m_reload(std::move(reload)) {
    connect(&m_choiceName, &TextFieldModel::changed, this, &AddChoicesForm::changed);
    connect(&m_optionName, &TextFieldModel::changed, this, &AddChoicesForm::changed);
}

void AddChoicesForm::open() {
    m_choiceName.clear();
    m_optionName.clear();
    m_nameError.reset();
    m_optionError.reset();
    emit changed();
}

void AddChoicesForm::discard() {
    m_pending.clear();
    emit changed();
}

// An empty option field is no error once something is pending, since save then has an option to
// send.
bool AddChoicesForm::validate() {
    m_nameError = ChoiceGroupForm::validateChoiceName(m_choiceName.text());
    const QString option = m_optionName.text();
    if (option.isEmpty() && !m_pending.isEmpty())
        m_optionError.reset();
    else if (option.isEmpty())
        m_optionError = ChoiceGroupForm::invalidOptionText();
    else
        m_optionError =
            ChoiceGroupForm::validateChoiceOption(option, ChoiceGroupForm::invalidOptionText());
    emit changed();
    return !m_nameError && !m_optionError;
}

bool AddChoicesForm::addMore() {
    if (m_running) return false;
    // validate lets an empty option through while others are pending, so emptiness is tested again
    // here; otherwise a blank would join the list.
    if (!validate() || m_choiceName.text().isEmpty() || m_optionName.text().isEmpty()) return false;
    m_pending << m_optionName.text();
    m_optionName.clear();
    emit changed();
    return true;
}

void AddChoicesForm::removePending(int position) {
    if (m_running || position < 0 || position >= m_pending.size()) return;
    m_pending.removeAt(position);
    emit changed();
}

void AddChoicesForm::setRunning(bool running) {
    if (m_running == running) return;
    m_running = running;
    emit runningChanged(running);
    emit changed();
}

QCoro::Task<AddChoicesForm::Outcome> AddChoicesForm::save() {
    if (m_running) co_return Outcome::Ignored;
    if (!validate()) co_return Outcome::Refused;
    QStringList options = m_pending;
    // The typed option goes last: pending "Small" and "Large" with "Medium" in the field sends
    // Small, Large, Medium.
    if (!m_optionName.text().isEmpty()) options << m_optionName.text();
    const QString name = m_choiceName.text();
    // The form may be destroyed during either wait, so self is tested after each one before a
    // member is touched.
    QPointer<AddChoicesForm> self(this);
    setRunning(true);
    auto adding = m_helper.addChoices(options, name);
    Status status = co_await std::move(adding);
    if (!self) co_return Outcome::Failed;
    if (status) {
        // The group is on the server: its options are no longer pending, even if the load
        // after it fails.
        m_pending.clear();
        m_optionName.clear();
        if (m_reload) {
            auto loading = m_reload();
            // The load's status replaces the add's, so a failed load gives Failed although the
            // group was added.
            status = co_await std::move(loading);
            if (!self) co_return Outcome::Failed;
        }
    }
    setRunning(false);
    co_return status ? Outcome::Saved : Outcome::Failed;
}

} // namespace kv
