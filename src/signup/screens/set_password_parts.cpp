/*
 * Supplies what the phone and desktop password pages have in common: the fields, the button's
 * action, the sheet shown after it and the view handed to the provider. Typing goes from a
 * SetPasswordField to the SetPasswordProvider, and its changed signal makes the fields redraw from
 * the stored state, so the provider and not the widgets holds the truth. pressGetStarted asks the
 * provider whether the texts will do, starts the update and opens the sheet. The sheet leads on to
 * sign-in, while the view can close the sheet or make sign-in the only page.
 */
#include "signup/screens/set_password_parts.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/admin_login_page.h"
#include "shell/screens/admin_login_screen_m.h"
#include "shell/screens/sign_in_form.h"
#include "signup/set_password_provider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

const QColor ErrorRed = QColor(0xD3, 0x2F, 0x2F);

QString sixDigitsText() {
    return QStringLiteral("Enter 6 Digit Password");
}
QString reEnterText() {
    return QStringLiteral("Re-enter Password");
}
QString mismatchText() {
    return QStringLiteral("Entered Passwords do not match.!1 Please re enter the password");
}

// Painted on 48 pixels, about twice the 22 at which the field shows it, so there is detail to
// spare on dense screens.
QIcon eyeIcon(bool shown) {
    const CustomColors colors;
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SvgPicture::paint(painter,
                      shown ? QStringLiteral(":/assets/signin_eye.svg")
                            : QStringLiteral(":/assets/signin_eye_off.svg"),
                      QRectF(4, 4, 40, 40), shown ? colors.primaryColor : colors.mutedGreyColor);
    // The painter has to let go of the pixmap before the icon copies it.
    painter.end();
    return QIcon(pixmap);
}

// The outline has the primary colour in both styles, so a filled and an unfilled button come out
// with the same shape and size.
QPushButton* sheetButton(const QString& label, bool filled, const char* name) {
    const CustomColors colors;
    auto* button = new QPushButton(label);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFonts::poppins(15, 600));
    button->setMinimumHeight(48);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 8px; padding: 8px 18px; }")
            .arg(filled ? colors.primaryColor.name() : QStringLiteral("white"),
                 filled ? QStringLiteral("white") : colors.primaryColor.name(),
                 colors.primaryColor.name()));
    return button;
}

// The step's window as it was when the button was pressed: its route stack outlives the page.
class ScreenSetPasswordView : public SetPasswordView {
public:
    // Navigator and window are looked up now, while the page is still in place; later calls no
    // longer need the page.
    explicit ScreenSetPasswordView(QWidget* context)
        : m_navigator(Navigator::of(context)), m_window(context ? context->window() : nullptr) {}

    void showSnackBar(const QString& message) override {
        if (m_window) SnackBar::show(m_window, message);
    }
    // The view keeps no pointer to the sheet and finds its route by object name, so the name must
    // stay the one the sheet gives itself. If the user has already left the sheet, nothing matches
    // and nothing happens.
    void closeEmailSheet() override {
        if (!m_navigator) return;
        for (Route* route : m_navigator->routes()) {
            QWidget* widget = route->widget();
            if (widget && widget->objectName() == SetPasswordEmailSheet::objectNameOfSheet())
                route->close();
        }
    }
    // Phone or desktop is judged from the navigator at the moment of the call, not from the
    // variant of the page that started the update.
    void openOwnerSignInAlone() override {
        if (!m_navigator) return;
        QWidget* signIn = Responsive::isMobile(m_navigator)
                              ? static_cast<QWidget*>(new AdminLoginScreenM)
                              : static_cast<QWidget*>(new AdminLoginPage);
        m_navigator->pushAndRemoveUntil(signIn, removeAllRoutes);
    }

private:
    // Both turn null when their widget is destroyed, and each method tests for that before acting.
    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_window;
};

} // namespace

// ---- SetPasswordField ----

SetPasswordField::SetPasswordField(Kind kind, bool phone, SetPasswordProvider& provider,
                                   QWidget* parent)
    : QWidget(parent), m_kind(kind), m_phone(phone), m_provider(&provider) {
    const bool password = kind == Kind::Password;
    // The parts take their object names from this one: passwordField gives passwordFieldBox,
    // passwordFieldEdit, passwordFieldEye and so on.
    const QString name =
        password ? QStringLiteral("passwordField") : QStringLiteral("confirmPasswordField");
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    m_box = new QWidget;
    m_box->setObjectName(name + QStringLiteral("Box"));
    m_box->setMinimumHeight(50);
    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(14, 2, 6, 2);
    row->setSpacing(4);
    m_edit = new QLineEdit;
    m_edit->setObjectName(name + QStringLiteral("Edit"));
    m_edit->setPlaceholderText(password ? QStringLiteral("Enter your password")
                                        : QStringLiteral("Re-enter your password"));
    m_edit->setFont(KitFonts::poppins(15));
    m_edit->setFrame(false);
    // 42 is the character code of the asterisk, so hidden text appears as a row of them.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: black;"
                                         " lineedit-password-character: 42; }"));
    row->addWidget(m_edit, 1);
    m_tick = new SvgPicture(QStringLiteral(":/assets/signup_tick.svg"), QSize(20, 20));
    m_tick->setObjectName(name + QStringLiteral("Tick"));
    row->addWidget(m_tick);
    m_eye = new QToolButton;
    m_eye->setObjectName(name + QStringLiteral("Eye"));
    m_eye->setCursor(Qt::PointingHandCursor);
    m_eye->setAutoRaise(true);
    m_eye->setIconSize(QSize(22, 22));
    m_eye->setFixedSize(40, 40);
    m_eye->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_eye->setAccessibleName(AppLocalizations::of(this)->text(u"Show or hide the password"));
    connect(m_eye, &QToolButton::clicked, this, [this] { toggleVisibility(); });
    row->addWidget(m_eye);
    column->addWidget(m_box);

    m_error = new QLabel;
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setFont(KitFonts::poppins(12));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(ErrorRed.name()));
    // At most two lines.
    m_error->setMaximumHeight(QFontMetrics(m_error->font()).lineSpacing() * 2 + 2);
    column->addWidget(m_error);

    // textEdited fires only for the user's own changes, not for setText. With textChanged, the
    // setText in refresh would be reported back to the provider as if it had been typed.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (!m_provider) return;
        if (m_kind == Kind::Password)
            m_provider->passwordTyped(typed);
        else
            m_provider->confirmPasswordTyped(typed);
    });
    // Both fields listen to the same signal, so a change made through one also refreshes the
    // other.
    connect(&provider, &SetPasswordProvider::changed, this, [this] { refresh(); });
    // The provider may already hold text, for instance when a new page opens on the shared one.
    m_edit->setText(password ? provider.password() : provider.confirmPassword());
    refresh();
}

// Changes only the provider's flag and touches no widget; the icon and the echo mode follow in
// refresh.
void SetPasswordField::toggleVisibility() {
    if (!m_provider) return;
    if (m_kind == Kind::Password)
        m_provider->changePasswordVisiblity();
    else
        m_provider->changeConfirmPasswordVisiblity();
}

// Asks whether the line would be visible within this field, so the answer holds even while the
// page itself is not on screen.
QString SetPasswordField::shownError() const {
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

// Brings every part of the field in line with the provider. It relies on nothing from the previous
// call, so it can run at any time and any number of times.
void SetPasswordField::refresh() {
    if (!m_provider) return;
    const SetPasswordProvider& p = *m_provider;
    const bool password = m_kind == Kind::Password;
    const QString stored = password ? p.password() : p.confirmPassword();
    // setText moves the cursor to the end. Without the comparison, someone correcting a character
    // in the middle would lose their place at each keystroke.
    if (m_edit->text() != stored) m_edit->setText(stored);
    const bool shown = password ? p.passwordVisible() : p.confirmPasswordVisible();
    m_edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_eye->setIcon(eyeIcon(shown));
    // Tells only that this text has exactly six characters: five or seven hide the tick, and
    // whether the two texts agree plays no part.
    m_tick->setVisible(stored.size() == 6);

    QString error;
    bool lineShown = false;
    if (m_phone) {
        // The phone's fields always carry their hint as an error; the password's line folds
        // away while the field is in its own error state.
        m_errorState = true;
        // An empty text or "123" asks for six digits; from six characters on, the line asks for
        // the password again. The confirmation's line is always shown.
        error = stored.size() < 6 ? sixDigitsText() : reEnterText();
        lineShown = password ? !p.errorMessage().has_value() : true;
    } else if (password) {
        // The outline depends on whether there is a message, the line on whether it has any text:
        // an empty message turns the outline red but shows no line.
        m_errorState = p.errorMessage().has_value();
        error = p.errorMessage().value_or(QString());
        lineShown = !error.isEmpty();
    } else {
        // Here the provider's flag alone decides; the texts are not compared in this method.
        m_errorState = p.confirmPasswordErrorVisible();
        error = m_errorState ? mismatchText() : QString();
        lineShown = m_errorState;
    }
    m_error->setText(error);
    // Wrapped English text would otherwise keep to the left of a right-to-left page.
    m_error->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                          Qt::AlignAbsolute | Qt::AlignTop);
    m_error->setVisible(lineShown);
    // The outline is painted by this widget itself, so a changed m_errorState needs a repaint to
    // be seen.
    update();
}

// Draws the rounded box behind m_box, which paints no frame of its own. Moving the edges in by
// half a pixel centres a one-pixel line on whole pixels, and focus doubles the line's width.
void SetPasswordField::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(m_box->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_errorState ? ErrorRed : colors.primaryColor, m_edit->hasFocus() ? 2 : 1));
    painter.setBrush(colors.lightGreyColor);
    painter.drawRoundedRect(box, 10, 10);
}

// The eye's geometry is relative to m_box, hence the shift by the box's position. Its 40 by 40
// area grows by 10 on the left and 8 on the other sides, to 58 by 56. A press anywhere else puts
// the cursor in the text.
void SetPasswordField::mousePressEvent(QMouseEvent* event) {
    // The strip around the eye toggles as the eye does.
    const QRect eyeArea = m_eye->geometry().translated(m_box->pos()).adjusted(-10, -8, 8, 8);
    if (eyeArea.contains(event->pos())) {
        toggleVisibility();
        // Leaves before setFocus, so toggling from the strip does not move the focus.
        return;
    }
    m_edit->setFocus();
    QWidget::mousePressEvent(event);
}

// ---- SetPasswordEmailSheet ----

Route* SetPasswordEmailSheet::open(QWidget* context, bool phone) {
    // The navigator is checked before the sheet is created, so a null result leaves no widget
    // behind.
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    auto* sheet = new SetPasswordEmailSheet(phone, navigator->width());
    return navigator->push(sheet, RouteKind::BottomSheet, true);
}

SetPasswordEmailSheet::SetPasswordEmailSheet(bool phone, int width) : m_phone(phone) {
    const CustomColors colors;
    setObjectName(objectNameOfSheet());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Asks for 320 but never for more than the navigator has: a width of 280 gives 280.
    setMinimumWidth(qMin(width, 320));
    // Full width at the window's foot; on a desktop the content keeps to a readable width.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    // A navigator 1200 wide gives a column of 520, one 400 wide gives 400. The phone sets no
    // width, and its empty alignment lets the column fill the sheet.
    if (!phone) inner->setFixedWidth(qMin(width, 520));
    outer->addWidget(inner, 0, phone ? Qt::Alignment() : Qt::AlignHCenter);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(14);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/signup_email_sheet.svg"), QSize(160, 120));
    picture->setObjectName(QStringLiteral("emailSheetPicture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);

    QPushButton* start =
        sheetButton(QStringLiteral("GET STARTED FOR FREE"), true, "emailSheetGetStarted");
    // Both buttons lead to sign-in; only this one also records the sign-up as done. When
    // pressGetStarted opened the sheet, it has already set that flag.
    connect(start, &QPushButton::clicked, this, [this] { leaveForSignIn(true); });
    column->addWidget(start);
    if (!phone) {
        QPushButton* skip = sheetButton(QStringLiteral("SKIP FOR NOW"), false, "emailSheetSkip");
        connect(skip, &QPushButton::clicked, this, [this] { leaveForSignIn(false); });
        column->addWidget(skip);
    }
    auto* resendRow = new QHBoxLayout;
    resendRow->addStretch(1);
    auto* question = new QLabel(QStringLiteral("Didn't receive the email? "));
    question->setObjectName(QStringLiteral("emailSheetQuestion"));
    question->setFont(KitFonts::poppins(14));
    resendRow->addWidget(question);
    // What a resend would send is not settled; the link stays without an action.
    auto* resend = new QPushButton(QStringLiteral("Resend"));
    resend->setObjectName(QStringLiteral("emailSheetResend"));
    resend->setFlat(true);
    resend->setFont(KitFonts::poppins(14, 600));
    resend->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1;"
                                         " text-decoration: underline; background: transparent; }")
                              .arg(colors.primaryColor.name()));
    resendRow->addWidget(resend);
    resendRow->addStretch(1);
    column->addLayout(resendRow);
}

// The flag is stored first, so it is kept even if there is no route to leave from.
void SetPasswordEmailSheet::leaveForSignIn(bool markSignedUp) {
    if (markSignedUp) AppPref::setIsSignUpDone();
    Navigator* navigator = Navigator::of(this);
    Route* own = Navigator::routeOf(this);
    if (!navigator || !own) return;
    // Follows the variant the sheet was opened with, not the current window width.
    QWidget* signIn = m_phone ? static_cast<QWidget*>(new AdminLoginScreenM)
                              : static_cast<QWidget*>(new AdminLoginPage);
    // Swaps only the sheet's own route for a full page; the routes beneath are not touched here,
    // unlike in openOwnerSignInAlone.
    navigator->replace(own, signIn, RouteKind::Page);
}

// ---- the view and the button ----

std::unique_ptr<SetPasswordView> makeSetPasswordView(QWidget* context) {
    return std::make_unique<ScreenSetPasswordView>(context);
}

// Handles a press on either variant. Presses during a running update are ignored, so a double tap
// does not start a second one, and texts the provider refuses end here with no sheet and no flag
// stored.
void pressGetStarted(QWidget* page, SetPasswordProvider& provider, bool phone) {
    if (provider.isUpdating()) return;
    if (!provider.canSubmit()) {
        // Refused texts (two empty fields included) raise the mismatch flag and nothing else:
        // the desktop shows the mismatch under the confirmation, the phone's fields already say
        // what they want.
        provider.enableConfirmPasswordErrorVisible();
        return;
    }
    if (phone) {
        AppPref::setIsSignUpDone();
        // The sheet is open before the update starts, so even an immediate closeEmailSheet finds
        // it.
        SetPasswordEmailSheet::open(page, true);
        provider.startUpdateRestaurantPassword(page);
        return;
    }
    // The desktop starts the update first. Neither the flag nor the sheet looks at how the update
    // ends; the outcome is left to the provider and its view.
    provider.startUpdateRestaurantPassword(page);
    AppPref::setIsSignUpDone();
    SetPasswordEmailSheet::open(page, false);
}

// Appends labels, fields and button to the caller's column and returns the two fields through the
// reference arguments. The column should already belong to a widget, which then becomes the parent
// of what is added. The same provider must serve both fields and the button, because the button's
// check relies on what the fields have stored in it.
void addPasswordForm(QVBoxLayout* column, QWidget* page, SetPasswordProvider& provider, bool phone,
                     int fieldGap, int buttonGap, SetPasswordField*& password,
                     SetPasswordField*& confirmation) {
    const auto label = [](const QString& text, const char* name) {
        auto* caption = new QLabel(text);
        caption->setObjectName(QString::fromLatin1(name));
        caption->setFont(KitFonts::poppins(14, 500));
        caption->setStyleSheet(QStringLiteral("color: black;"));
        return caption;
    };
    column->addWidget(label(QStringLiteral("Password"), "passwordLabel"), 0, Qt::AlignLeading);
    password = new SetPasswordField(SetPasswordField::Kind::Password, phone, provider);
    column->addWidget(password);
    column->addSpacing(fieldGap);
    column->addWidget(label(QStringLiteral("Confirm Password"), "confirmPasswordLabel"), 0,
                      Qt::AlignLeading);
    confirmation = new SetPasswordField(SetPasswordField::Kind::Confirmation, phone, provider);
    column->addWidget(confirmation);
    column->addSpacing(buttonGap);
    QPushButton* start = signInButton(QStringLiteral("GET STARTED FOR FREE"),
                                      CustomColors().primaryColor, Qt::white);
    start->setObjectName(QStringLiteral("getStartedButton"));
    const QPointer<QWidget> guard(page);
    // With the page as context, the connection ends when the page is destroyed. The provider is
    // captured by reference, so it must last as long as the button can be clicked, whether it is
    // the shared one or the page's own.
    QObject::connect(start, &QPushButton::clicked, page, [guard, &provider, phone] {
        if (guard) pressGetStarted(guard, provider, phone);
    });
    column->addWidget(start);
    // Keeps the form together at the top of the phone's card; on the desktop it balances the
    // stretch above the logo.
    column->addStretch(1);
}

} // namespace kv
