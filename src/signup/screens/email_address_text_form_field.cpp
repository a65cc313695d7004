#include "signup/screens/email_address_text_form_field.h"

#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/text_field_binding.h"
#include "signup/email_availability.h"
#include "signup/screens/sign_up_form_style.h"
#include "signup/signup_provider.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kv {

bool EmailAddressTextFormField::isAcceptedAddress(const QString& text) {
    // Anchored at the start only: a valid start is enough, whatever follows it. The first class
    // keeps its range "+" to "/", so a comma is allowed before "@".
    static const QRegularExpression expression(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]{2,}"));
    return expression.match(text.trimmed()).hasMatch();
}

EmailAddressTextFormField::EmailAddressTextFormField(signupProvider& signup, FormKey& formKey,
                                                     QWidget* parent)
    : QWidget(parent), m_signup(&signup) {
    setObjectName(QStringLiteral("emailField"));
    // The field's own form never holds CONTINUE back: its message follows the live check.
    formKey.setValidator([] { return true; });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    m_edit = new QLineEdit;
    m_edit->setObjectName(QStringLiteral("emailEdit"));
    m_edit->setPlaceholderText(QStringLiteral("Enter Your Email Address"));
    signup_form::styleEdit(m_edit);
    column->addWidget(m_edit);
    auto* inside = new QHBoxLayout(m_edit);
    inside->setContentsMargins(0, 0, 8, 0);
    inside->addStretch(1);
    m_spinner = new BusySpinner(18, signup_form::primary());
    m_spinner->setObjectName(QStringLiteral("emailCheckSpinner"));
    inside->addWidget(m_spinner, 0, Qt::AlignVCenter);
    m_error = signup_form::errorLine(QStringLiteral("emailError"));
    column->addWidget(m_error);

    bindTextField(m_edit, signup.emailController());
    connect(m_edit, &QLineEdit::textEdited, this, &EmailAddressTextFormField::check);
    connect(&signup, &signupProvider::changed, this, &EmailAddressTextFormField::refresh);
    refresh();
}

void EmailAddressTextFormField::check(const QString& text) {
    // Each change starts its own check at once; the answers land in the order they arrive. The
    // provider lives for the run, so a check outlives a page that has gone.
    [](QPointer<signupProvider> signup, QString text) -> QCoro::Task<> {
        signup->enableCheckingEmailAddressAvalablity();
        if (!text.isEmpty()) qDebug().noquote() << QStringLiteral("Not Empty");
        const QString trimmed = text.trimmed();
        if (text.isEmpty() || !isAcceptedAddress(trimmed)) {
            signup->updateValidationMsg(invalidAddressText());
            signup->disableCustomErrorVisiblity();
        } else {
            // A check that cannot be sent answers as a taken address, so it too ends here and
            // the spinner goes.
            const bool free = co_await checkEmailAvailability(trimmed);
            if (!signup) co_return;
            if (free) {
                signup->updateValidationMsg(std::nullopt);
                signup->disableCustomErrorVisiblity();
            } else {
                signup->updateValidationMsg(QString());
                signup->enableCustomErrorVisiblity();
            }
        }
        signup->disableCheckingEmailAddressAvalablity();
    }(m_signup, text);
}

void EmailAddressTextFormField::refresh() {
    if (!m_signup) return;
    m_spinner->setVisible(m_signup->isCheckingEmailAddress());
    const auto& message = m_signup->validationMsg();
    // While the row beneath says the address is taken, the field shows only its red outline.
    const bool errorState = message.has_value();
    signup_form::setErrorState(m_edit, errorState);
    const bool line = errorState && !message->isEmpty() && !m_signup->isCustomErrorVisible();
    m_error->setText(line ? *message : QString());
    m_error->setVisible(line);
}

QString EmailAddressTextFormField::shownError() const {
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

bool EmailAddressTextFormField::isSpinnerShown() const {
    return m_spinner->isVisibleTo(this);
}

bool EmailAddressTextFormField::isInErrorState() const {
    return signup_form::isInErrorState(m_edit);
}

} // namespace kv
