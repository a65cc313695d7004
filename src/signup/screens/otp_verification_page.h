// The desktop e-mail code page of the owner sign-up, what it shares with the phone one, and the
// six-box code entry both share with the account-deletion page.
#pragma once

#include "signup/otp_countdown.h"
#include "signup/otp_verification_provider.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace kv {

class signupProvider;

// Six boxes of one character each, at most six characters, shown in clear. A numeric keyboard is
// asked for but nothing typed is filtered. The sixth character drops the focus and announces the
// code; Enter on an empty entry shows "Enter OTP.." beneath. Codes read left to right in every
// language.
class OtpCodeEntry : public QWidget {
    Q_OBJECT
public:
    static constexpr int Length = 6;
    explicit OtpCodeEntry(int boxSize = 52, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // The validator's message while it shows; empty otherwise.
    QString errorText() const;
    // The index of the box that carries the focus outline, -1 without the focus.
    int focusedBox() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void textEdited(const QString& text);
    // The sixth character was typed.
    void completed(const QString& code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void insert(const QString& typed);
    QRect boxRect(int index) const;

    int m_box;
    QString m_text;
    QLabel* m_error;
};

// What both layouts do: the countdown, the code entry, the check through the stored digest, the
// resend and the way back to the form. A layout builds its widgets around entry() and the labels
// this class keeps current.
class OtpVerificationBase : public QWidget {
    Q_OBJECT
public:
    ~OtpVerificationBase() override;

    OtpCountdown& countdown() { return m_countdown; }
    OtpCodeEntry* entry() const { return m_entry; }
    // Whether a check's busy second is under way.
    bool isChecking() const { return bool(m_checkDialog) || m_checkPending; }

    // Mails a new code on a later turn of the event loop and starts the countdown.
    void startServices();
    // The verify button: six characters reset the countdown and run the check; fewer are refused.
    void verifyAction();
    // The busy second, then the stored code decides.
    void verifyOnPressed();
    void resend();
    // EDIT, Back and the back arrow: the sign-up form shows again.
    void backToForm();

protected:
    OtpVerificationBase(signupProvider& signup, bool phone, QWidget* parent);
    signupProvider& signup() const { return m_signup; }
    QLabel* makeCountdownLabel();
    QLabel* makeEmailLabel();

private:
    void check();
    void refreshCountdown();

    signupProvider& m_signup;
    otpVerificationProvider& m_otp;
    bool m_phone;
    OtpCountdown m_countdown;
    OtpCodeEntry* m_entry;
    QList<QPointer<QLabel>> m_countdownLabels;
    otpVerificationProvider::DialogHandle m_checkDialog;
    bool m_checkPending = false;
};

// Given the sign-up form's state.
class OtpVerificationPage : public OtpVerificationBase {
    Q_OBJECT
public:
    explicit OtpVerificationPage(signupProvider& signup, QWidget* parent = nullptr);
};

} // namespace kv
