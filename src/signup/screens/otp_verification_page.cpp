/*
 * Runs the e-mail code step of the owner sign-up: mail a code, take six characters, check them,
 * then move on to the password page. OtpCodeEntry gathers the characters and announces the sixth;
 * that signal and the Continue button both lead to verifyOnPressed, which opens a busy dialog and
 * starts a timer that ends in check. A match starts the sign-up and replaces this page's route,
 * while a mismatch leaves the page open with a toast. OtpVerificationBase holds this flow and
 * OtpVerificationPage only lays out the desktop widgets around it.
 */
#include "signup/screens/otp_verification_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/sign_in_form.h"
#include "shell/screens/sign_in_left_pane.h"
#include "signup/screens/set_password_m.h"
#include "signup/screens/set_password_page.h"
#include "signup/signup_provider.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int BoxGap = 10;
constexpr int CheckDelayMs = 1000;

// An e-mail address has no blank to wrap at: on a narrow card it breaks where it must, so a long
// address takes a second line instead of pushing the card wider than the window.
class AddressLabel : public QLabel {
public:
    explicit AddressLabel(const QString& text) : QLabel(text) {
        setTextFormat(Qt::PlainText);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // Answers yes whatever the size policy says, so the layout asks for the height that fits the
    // width it gives.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QMargins margins = contentsMargins();
        const int inner = qMax(1, width - margins.left() - margins.right());
        // The rectangle is made far taller than any address needs, so only the width limits the
        // text and the measured height is that of all its lines.
        return fontMetrics().boundingRect(QRect(0, 0, inner, 1 << 20), Flags, text()).height() +
               margins.top() + margins.bottom();
    }
    QSize sizeHint() const override {
        const int width = fontMetrics().horizontalAdvance(text()) + 2;
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override {
        // Eight average characters are enough to shrink to, and a shorter address asks for no more
        // than its own width.
        const int width = qMin(sizeHint().width(), fontMetrics().averageCharWidth() * 8);
        return {width, heightForWidth(width)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), Flags, palette(), isEnabled(), text(),
                              foregroundRole());
    }

private:
    // Measuring and painting share these flags; if they differed, the text could break into other
    // lines than the height was worked out for.
    static constexpr int Flags = Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWrapAnywhere;
};

} // namespace

// ---- OtpCodeEntry ----

OtpCodeEntry::OtpCodeEntry(int boxSize, QWidget* parent) : QWidget(parent), m_box(boxSize) {
    setObjectName(QStringLiteral("otpCodeEntry"));
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt delivers no input method events, and text from an on-screen
    // keyboard would not reach inputMethodEvent.
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setCursor(Qt::IBeamCursor);
    setLayoutDirection(Qt::LeftToRight);
    setAccessibleName(AppLocalizations::of(this)->text(u"OTP"));
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("otpCodeError"));
    m_error->setFont(KitFonts::poppins(12));
    m_error->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    m_error->hide();
    // The error line is placed by hand, as the entry has no layout. With boxes of 52 it runs from
    // 56 to 74, inside the 76 that sizeHint asks for.
    m_error->setGeometry(0, m_box + 4, Length * m_box + (Length - 1) * BoxGap, 18);
}

QSize OtpCodeEntry::sizeHint() const {
    return {Length * m_box + (Length - 1) * BoxGap, m_box + 24};
}

QString OtpCodeEntry::errorText() const {
    // A label counts as visible only when its parents are shown too, so a message on a hidden page
    // reads as empty.
    return m_error->isVisible() ? m_error->text() : QString();
}

int OtpCodeEntry::focusedBox() const {
    if (!hasFocus()) return -1;
    // The outline sits on the next box to fill: with three characters that is index 3. A full
    // entry keeps it on the last box, index 5, since there is no index 6.
    return int(qMin<qsizetype>(m_text.size(), Length - 1));
}

// Sets the text from code: it is cut to six characters and no signal is sent, so filling all six
// this way starts no check.
void OtpCodeEntry::setText(const QString& text) {
    m_text = text.left(Length);
    if (!m_text.isEmpty()) m_error->hide();
    update();
}

QRect OtpCodeEntry::boxRect(int index) const {
    const int total = Length * m_box + (Length - 1) * BoxGap;
    // The row is centred, and starts at 0 when the widget is too narrow for it. At a width of 400
    // with boxes of 52 the row is 362 wide and starts at 19, so box 2 begins at 143.
    const int left = qMax(0, (width() - total) / 2);
    return {left + index * (m_box + BoxGap), 0, m_box, m_box};
}

void OtpCodeEntry::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(KitFonts::poppins(m_box * 2 / 5, 600));
    const int focused = focusedBox();
    for (int i = 0; i < Length; ++i) {
        // The inset of one pixel leaves room for the thicker focus outline inside the box.
        const QRectF box = QRectF(boxRect(i)).adjusted(1, 1, -1, -1);
        painter.setPen(i == focused ? QPen(colors.primaryColor, 2) : QPen(QColor(0xBDBDBD), 1));
        painter.setBrush(QColor(0xF5F5F5));
        painter.drawRoundedRect(box, 8, 8);
        if (i < m_text.size()) {
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, m_text.mid(i, 1));
        }
    }
}

// Key presses and input methods both end here. Characters are added until the entry is full and
// the rest are dropped, so "1234567" typed into an empty entry leaves "123456". Control characters
// are skipped.
void OtpCodeEntry::insert(const QString& typed) {
    bool grew = false;
    for (const QChar c : typed) {
        if (m_text.size() >= Length) break;
        if (!c.isPrint()) continue;
        m_text += c;
        grew = true;
    }
    // A full entry takes nothing more and stops here, so further typing cannot announce the same
    // code twice.
    if (!grew) return;
    m_error->hide();
    update();
    emit textEdited(m_text);
    if (m_text.size() == Length) {
        // The focus goes before the code is announced, so the listeners already find the entry
        // without it.
        clearFocus();
        emit completed(m_text);
    }
}

void OtpCodeEntry::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // There is no caret, so both keys take away the last character.
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!m_text.isEmpty()) {
            m_text.chop(1);
            update();
            emit textEdited(m_text);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_text.isEmpty()) {
            m_error->setText(QStringLiteral("Enter OTP.."));
            m_error->show();
        }
        // Enter ends here even with text in the entry: it neither starts a check nor reaches the
        // parent.
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab carries a text of its own and would otherwise be swallowed by insert; the base class
        // lets it pass on to the parent.
        QWidget::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Combinations with Ctrl or Alt go to the base class, so a shortcut's letter is not taken as
    // part of the code.
    if (!event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        insert(event->text());
    else
        QWidget::keyPressEvent(event);
}

void OtpCodeEntry::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text counts; text still being composed is not shown in the boxes.
    insert(event->commitString());
    event->accept();
}

QVariant OtpCodeEntry::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImHints) return int(inputMethodHints());
    if (query == Qt::ImEnabled) return true;
    // Tells the platform where typing happens. Without the focus focusedBox gives -1, and the
    // first box stands in.
    if (query == Qt::ImCursorRectangle) return boxRect(qMax(0, focusedBox()));
    return QWidget::inputMethodQuery(query);
}

void OtpCodeEntry::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The outline depends on the focus, so the boxes are drawn again when it comes and when it
    // goes.
    update();
}

void OtpCodeEntry::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void OtpCodeEntry::mousePressEvent(QMouseEvent* event) {
    // A click anywhere gives the focus but picks no box, since the outlined one follows from the
    // text's length.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

// ---- OtpVerificationBase ----

OtpVerificationBase::OtpVerificationBase(signupProvider& signup, bool phone, QWidget* parent)
    : QWidget(parent), m_signup(signup), m_otp(AppRegistry::get<otpVerificationProvider>()),
      m_phone(phone) {
    // The entry is made without a parent; it gets one when a layout places entry().
    m_entry = new OtpCodeEntry(phone ? 44 : 52);
    connect(m_entry, &OtpCodeEntry::completed, this, [this](const QString& code) {
        m_otp.setOtpCode(code);
        verifyOnPressed();
    });
    connect(&m_countdown, &OtpCountdown::changed, this, &OtpVerificationBase::refreshCountdown);
    // Going back is "Back" and the arrow: refused while a check is pending.
    Navigator::setBackHandler(this, [this] { backToForm(); });
    // This runs before the derived constructor has built its widgets, which works because
    // startServices puts its work off to the event loop.
    startServices();
}

// A check still waiting must not leave its busy dialog over the form.
OtpVerificationBase::~OtpVerificationBase() {
    otpVerificationProvider::closeCustomDialog(m_checkDialog);
}

QLabel* OtpVerificationBase::makeCountdownLabel() {
    auto* label = new QLabel(m_countdown.text());
    label->setObjectName(QStringLiteral("otpCountdown"));
    label->setFont(KitFonts::poppins(16, 600));
    label->setStyleSheet(QStringLiteral("color: black;"));
    // Each label made here is remembered, so a layout may ask for several and refreshCountdown
    // keeps them all current. The guarded pointers let a label be deleted earlier than the page.
    m_countdownLabels << label;
    return label;
}

QLabel* OtpVerificationBase::makeEmailLabel() {
    // The address is read once, as it stands in the form when the label is made.
    auto* label = new AddressLabel(m_signup.emailController().text());
    label->setObjectName(QStringLiteral("otpEmail"));
    label->setFont(KitFonts::poppins(14, 600));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(CustomColors().primaryColor.name()));
    label->setTextFormat(Qt::PlainText);
    return label;
}

void OtpVerificationBase::refreshCountdown() {
    for (const QPointer<QLabel>& label : std::as_const(m_countdownLabels))
        if (label) label->setText(m_countdown.text());
}

void OtpVerificationBase::startServices() {
    // The page is the timer's context, so nothing is mailed if it is destroyed first. The
    // countdown starts without looking at how the mailing went.
    QTimer::singleShot(0, this, [this] {
        [[maybe_unused]] auto mailing = m_signup.sendEmailOTP(this);
        m_countdown.start();
    });
}

void OtpVerificationBase::verifyAction() {
    if (m_entry->text().size() != OtpCodeEntry::Length) {
        CustomToast().showFailedCustomToast(this, QStringLiteral("Please enter valid code!"));
        return;
    }
    // Only the button resets the countdown; a code completed by typing goes straight to
    // verifyOnPressed.
    m_countdown.reset();
    verifyOnPressed();
}

void OtpVerificationBase::verifyOnPressed() {
    // The dialog covers the page, so a second check cannot start while one waits.
    m_checkDialog = m_otp.openCustomDialog(this);
    // The flag stands beside the dialog's handle so that isChecking stays true until the timer
    // fires, even if the dialog goes away sooner. A destroyed page takes its timer with it, so
    // check cannot run on a dead page.
    m_checkPending = true;
    QTimer::singleShot(CheckDelayMs, Qt::PreciseTimer, this, &OtpVerificationBase::check);
}

void OtpVerificationBase::check() {
    m_checkPending = false;
    // Only the stored digest decides; the clear code is kept nowhere.
    const bool matches = AppPref::checkEmailOTP(m_entry->text());
    otpVerificationProvider::closeCustomDialog(m_checkDialog);
    m_checkDialog = nullptr;
    // The countdown stops on either outcome, and after a mismatch it is startServices, through a
    // resend, that starts it again. The typed characters stay in the entry, so the user can delete
    // and retype them.
    m_countdown.stop();
    if (!matches) {
        CustomToast().showFailedCustomToast(this, QStringLiteral("InValid OTP!"));
        return;
    }
    // Sign-up's own page change finds this page gone and leaves the password page alone.
    [[maybe_unused]] auto signingUp = m_signup.signup(this);
    Navigator* navigator = Navigator::of(this);
    Route* own = Navigator::routeOf(this);
    // The page is replaced only while its own route is still the active one; otherwise whatever
    // has taken over is left alone.
    if (!navigator || !own || !own->isActive()) return;
    // The casts give both branches one type, which the conditional operator needs for two
    // different page classes.
    QWidget* next = m_phone ? static_cast<QWidget*>(new SetPasswordM)
                            : static_cast<QWidget*>(new SetPasswordPage);
    // The password page takes over this page's route instead of lying on top of it.
    navigator->replace(own, next, RouteKind::Page);
}

void OtpVerificationBase::resend() {
    // The shared provider's listeners are told first, then a new code is mailed and the countdown
    // starts again; the entry's text is left as it is.
    emit m_otp.changed();
    startServices();
}

void OtpVerificationBase::backToForm() {
    // Leaving during a check would destroy the page and drop the check with it, so the request is
    // ignored until the check is over.
    if (isChecking()) return;
    Navigator::closeOwnRoute(this);
}

// ---- OtpVerificationPage ----

OtpVerificationPage::OtpVerificationPage(signupProvider& signup, QWidget* parent)
    : OtpVerificationBase(signup, false, parent) {
    const CustomColors colors;
    setObjectName(QStringLiteral("OtpVerificationPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("otpScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content grows to fill the viewport, so the stretches at the column's two ends centre it;
    // a window too low for it scrolls instead.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("otpContent"));
    // The selector names this one widget, so the background does not spread to its children.
    content->setStyleSheet(QStringLiteral("QWidget#otpContent { background: white; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(40, 28, 40, 28);
    column->setSpacing(12);
    column->addStretch(1);

    auto* appLogo = new SvgPicture(QStringLiteral(":/assets/frame_pos_logo.svg"), QSize(150, 40));
    appLogo->setObjectName(QStringLiteral("appLogo"));
    column->addWidget(appLogo, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("OTP Verification"));
    title->setObjectName(QStringLiteral("otpTitle"));
    title->setFont(KitFonts::poppins(26, 700));
    title->setStyleSheet(QStringLiteral("color: black;"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/signupotp_mail_code.svg"), QSize(150, 120));
    picture->setObjectName(QStringLiteral("otpPicture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);

    auto* sentRow = new QHBoxLayout;
    sentRow->setSpacing(4);
    auto* sentTo = new QLabel(QStringLiteral("Enter the OTP sent to "));
    sentTo->setObjectName(QStringLiteral("otpSentTo"));
    sentTo->setFont(KitFonts::poppins(14));
    sentTo->setStyleSheet(QStringLiteral("color: black;"));
    sentRow->addStretch(1);
    sentRow->addWidget(sentTo);
    sentRow->addWidget(makeEmailLabel());
    auto* edit = new QPushButton(QStringLiteral("EDIT"));
    edit->setObjectName(QStringLiteral("otpEditButton"));
    edit->setCursor(Qt::PointingHandCursor);
    edit->setFont(KitFonts::poppins(14, 700));
    edit->setFlat(true);
    edit->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px; }")
                            .arg(colors.primaryColor.name()));
    connect(edit, &QPushButton::clicked, this, &OtpVerificationBase::backToForm);
    sentRow->addWidget(edit);
    sentRow->addStretch(1);
    column->addLayout(sentRow);

    column->addWidget(entry(), 0, Qt::AlignHCenter);
    auto* timeRow = new QHBoxLayout;
    // The stretch pushes the countdown to the trailing end of the row.
    timeRow->addStretch(1);
    timeRow->addWidget(makeCountdownLabel());
    column->addLayout(timeRow);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    QPushButton* back = signInButton(QStringLiteral("Back"), Qt::white, colors.primaryColor,
                                     colors.primaryColor, 1);
    back->setObjectName(QStringLiteral("otpBackButton"));
    connect(back, &QPushButton::clicked, this, &OtpVerificationBase::backToForm);
    QPushButton* next = signInButton(QStringLiteral("Continue"), colors.primaryColor, Qt::white);
    next->setObjectName(QStringLiteral("otpContinueButton"));
    // Continue goes through verifyAction, which tests the length first, because it can be pressed
    // with the entry half filled.
    connect(next, &QPushButton::clicked, this, &OtpVerificationBase::verifyAction);
    buttons->addWidget(back);
    buttons->addWidget(next);
    column->addLayout(buttons);

    auto* resendRow = new QHBoxLayout;
    resendRow->setSpacing(0);
    resendRow->addStretch(1);
    auto* ask = new QLabel(QStringLiteral("Didn't recieve the OTP? "));
    ask->setObjectName(QStringLiteral("otpResendQuestion"));
    ask->setFont(KitFonts::poppins(14));
    ask->setStyleSheet(QStringLiteral("color: black;"));
    resendRow->addWidget(ask);
    auto* resendButton = new QPushButton(QStringLiteral("Resend "));
    resendButton->setObjectName(QStringLiteral("otpResendButton"));
    resendButton->setCursor(Qt::PointingHandCursor);
    resendButton->setFlat(true);
    QFont underlined = KitFonts::poppins(14, 600);
    underlined.setUnderline(true);
    resendButton->setFont(underlined);
    resendButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 2px; }")
            .arg(colors.primaryColor.name()));
    connect(resendButton, &QPushButton::clicked, this, &OtpVerificationBase::resend);
    resendRow->addWidget(resendButton);
    resendRow->addStretch(1);
    column->addLayout(resendRow);
    column->addStretch(1);

    // The content is complete with its layout before the scroll area takes it, and only then is
    // the page put together around it.
    scroll->setWidget(content);
    SignInLeftPane::splitPage(this, scroll);
}

} // namespace kv
