/*
 * Checks a variant name and sends it as a rename or as a new variant. Both requests follow one
 * order: turn away a second press, validate, copy the name, mark the form running, await the
 * answer, then clear the mark. The name rule and its message come from CategoryForms.
 */
#include "catalogue/variant_form.h"

#include "catalogue/category_forms.h"
#include "catalogue/general_helper.h"

#include <QDebug>
#include <QPointer>

namespace kv {

QString VariantForm::invalidNameText() {
    return CategoryForms::invalidNameText();
}

VariantForm::VariantForm(QString variantId, QString currentName, QObject* parent)
    : QObject(parent), m_variantId(std::move(variantId)) {
    m_name.setText(currentName);
}

// Tests a name without touching the stored error, whereas validate() records the result for the
// field.
bool VariantForm::nameAllowed(const QString& name) {
    return !CategoryForms::validateCatalogueName(name).has_value();
}

bool VariantForm::validate() {
    const std::optional<QString> error = CategoryForms::validateCatalogueName(m_name.text());
    // Comparing the optionals signals both a new message and its disappearance, but not a repeated
    // failure with the same text.
    if (error != m_error) {
        m_error = error;
        emit changed();
    }
    return !error;
}

void VariantForm::setRunning(bool running) {
    if (running == m_running) return;
    m_running = running;
    emit changed();
}

QCoro::Task<VariantForm::Outcome> VariantForm::rename(GeneralHelper& helper, bool trimmed) {
    if (m_running) co_return Outcome::Ignored;
    if (!validate()) co_return Outcome::Refused;
    const QPointer<VariantForm> self(this);
    const QString name = trimmed ? m_name.text().trimmed() : m_name.text();
    const QString variantId = m_variantId;
    setRunning(true);
    auto request = helper.updateVariantData(variantId, name);
    const Status status = co_await std::move(request);
    // The form was destroyed during the request, so Done is returned whatever the status says and
    // no member is touched.
    if (!self) co_return Outcome::Done;
    setRunning(false);
    if (!status) {
        qDebug().noquote() << QStringLiteral("Variant not renamed: ") + status.errorMessage();
        co_return Outcome::Stopped;
    }
    co_return Outcome::Done;
}

QCoro::Task<VariantForm::Outcome> VariantForm::add(GeneralHelper& helper) {
    if (m_running) co_return Outcome::Ignored;
    if (!validate()) co_return Outcome::Refused;
    const QPointer<VariantForm> self(this);
    const QString name = m_name.text().trimmed();
    setRunning(true);
    auto request = helper.addVariantData(name);
    const Status status = co_await std::move(request);
    if (!self) co_return Outcome::Done;
    setRunning(false);
    if (!status) {
        qDebug().noquote() << QStringLiteral("Variant not added: ") + status.errorMessage();
        co_return Outcome::Stopped;
    }
    // Reached only when the request succeeded; after Stopped the typed name stays in the field for
    // another try.
    m_name.clear();
    co_return Outcome::Done;
}

} // namespace kv
