// The sign-up form's e-mail field: checks the address live against the first back end while it
// is typed.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class BusySpinner;

namespace kv {

class FormKey;
class signupProvider;

class EmailAddressTextFormField : public QWidget {
    Q_OBJECT
public:
    // The field's own form: the page's CONTINUE does not validate it.
    EmailAddressTextFormField(signupProvider& signup, FormKey& formKey, QWidget* parent = nullptr);

    // Whether the trimmed text begins with a name, "@", a label of letters and digits, a dot and
    // two letters; what follows such a start is not looked at.
    static bool isAcceptedAddress(const QString& text);
    static QString invalidAddressText() { return QStringLiteral("Enter valid email address"); }

    QLineEdit* edit() const { return m_edit; }
    // The error line's text while it shows; empty otherwise.
    QString shownError() const;
    bool isSpinnerShown() const;
    bool isInErrorState() const;

private:
    void check(const QString& text);
    void refresh();

    QPointer<signupProvider> m_signup;
    QLineEdit* m_edit;
    BusySpinner* m_spinner;
    QLabel* m_error;
};

} // namespace kv
