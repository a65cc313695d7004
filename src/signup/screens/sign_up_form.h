// The sign-up form both sign-up pages show: the fields, the taken-address row, the consent box
// and CONTINUE, all kept in the application-wide signupProvider.
#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class PhoneNumberField;

namespace kv {

class EmailAddressTextFormField;
class FormKey;
class ScrollController;
class SignUpRestaurantField;
class signupProvider;

class SignUpForm : public QWidget {
    Q_OBJECT
public:
    static QString fullNameRuleText() { return QStringLiteral("Enter Full Name.."); }

    // The phone form requires a restaurant name and ends with the sign-in line; the desktop one
    // ends with "Back" beside CONTINUE.
    SignUpForm(signupProvider& signup, bool phone, QWidget* parent = nullptr);

    bool isConsentChecked() const { return m_consentChecked; }
    FormKey& formKey() const;

    QLineEdit* fullNameEdit() const { return m_fullName; }
    EmailAddressTextFormField* emailField() const { return m_email; }
    SignUpRestaurantField* restaurantField() const { return m_restaurant; }
    PhoneNumberField* mobileField() const { return m_mobile; }
    QLineEdit* promoCodeEdit() const { return m_promo; }
    QAbstractButton* consentBox() const { return m_consent; }
    QPushButton* continueButton() const { return m_continue; }
    QString fullNameError() const;
    QString mobileError() const;
    bool isTakenRowShown() const;

    // The form's scroll view follows the controller; an offset past the end means the end.
    static void bindScroll(QScrollArea* scroll, ScrollController& controller);
    // Starts the permission steps once the page is on screen.
    static void checkPermissionWhenShown(QWidget* page, signupProvider& signup);

    // The field widths follow the window: 26 % of its width on the desktop, 80 % on the phone.
    void fitToWindowWidth(int windowWidth);

signals:
    void backPressed();   // desktop "Back"
    void signInPressed(); // phone " SIGN IN"
    void loginPressed();  // "Login" in the taken-address row

private:
    bool validate();
    void pressContinue();
    void refresh();

    QPointer<signupProvider> m_signup;
    bool m_phone;
    bool m_consentChecked = false;
    QLineEdit* m_fullName;
    QLabel* m_fullNameError;
    EmailAddressTextFormField* m_email;
    QWidget* m_takenRow;
    SignUpRestaurantField* m_restaurant;
    PhoneNumberField* m_mobile;
    QLineEdit* m_promo;
    QAbstractButton* m_consent;
    QPushButton* m_continue;
    QString m_lastNumber;
    QList<QWidget*> m_sized; // the widgets whose width follows the window
};

} // namespace kv
