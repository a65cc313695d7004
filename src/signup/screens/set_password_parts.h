// What the two password pages share: the password fields, the e-mail sheets, the snack bar and
// the view through which the password step reaches the window.
#pragma once

#include "signup/screens/snack_bar.h"
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
class SvgPicture;

class QVBoxLayout;

namespace kv {

class Route;
class SetPasswordProvider;
class SetPasswordView;

// A filled grey box with rounded corners holding the text, the tick shown while the stored text
// has exactly 6 characters and the eye that shows or hides the text; the error line beneath.
class SetPasswordField : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Password, Confirmation };
    SetPasswordField(Kind kind, bool phone, SetPasswordProvider& provider,
                     QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    // Whether the box is outlined in red now.
    bool isInErrorState() const { return m_errorState; }
    // The error line's text while it shows; empty otherwise.
    QString shownError() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void toggleVisibility();

    Kind m_kind;
    bool m_phone;
    QPointer<SetPasswordProvider> m_provider;
    QLineEdit* m_edit;
    SvgPicture* m_tick;
    QToolButton* m_eye;
    QLabel* m_error;
    QWidget* m_box;
    bool m_errorState = false;
};

// The sheet opened by "GET STARTED FOR FREE" while the request runs. Its buttons put the owner
// sign-in page of its layout in the sheet's place.
class SetPasswordEmailSheet : public QWidget {
    Q_OBJECT
public:
    static Route* open(QWidget* context, bool phone);
    static QString objectNameOfSheet() { return QStringLiteral("setPasswordEmailSheet"); }

private:
    SetPasswordEmailSheet(bool phone, int width);
    void leaveForSignIn(bool markSignedUp);
    bool m_phone;
};

// The view the pages hand to the step: it holds the window's route stack, not the page.
std::unique_ptr<SetPasswordView> makeSetPasswordView(QWidget* context);

// "GET STARTED FOR FREE" of either layout. Ignored while a request runs; texts that are not an
// equal, non-empty pair raise the mismatch flag instead, and nothing is sent.
void pressGetStarted(QWidget* page, SetPasswordProvider& provider, bool phone);

// The form of either layout into the column: the two captioned fields and "GET STARTED FOR
// FREE" (the gaps after each field as given), the fields handed back.
void addPasswordForm(QVBoxLayout* column, QWidget* page, SetPasswordProvider& provider, bool phone,
                     int fieldGap, int buttonGap, SetPasswordField*& password,
                     SetPasswordField*& confirmation);

} // namespace kv
