/*
 * Builds the owner and staff sign-in pages and the widgets they share. LoginProvider holds the
 * state: the fields copy typed text into its text models, and its change signals bring text,
 * password visibility and the loading state back to the widgets. A page switches between a loader
 * and its content as the provider starts and ends loading. The form checks its input, then gives
 * the provider the page from which the sign-in will navigate. Helpers for changing pages take over
 * the new page and delete it when there is no navigator to hold it.
 */
#include "shell/screens/sign_in_form.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/text_field_model.h"
#include "shell/login_provider.h"
#include "shell/screens/login_dashboard_page.h"
#include "shell/screens/login_screen_m.h"
#include "shell/screens/sign_in_left_pane.h"
#include "shell/screens/system_back.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QValidator>

namespace kv {
namespace {

// Keeps only the digits of what is typed or pasted, in their order, so a paste of mixed text is
// not refused as a whole.
class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the input instead of refusing it, and moves the cursor back by the number of
    // characters dropped before it. Input "a1b2" with the cursor at 3 becomes "12" with the cursor
    // at 1, since one digit stood before it. Input without digits becomes empty and is still
    // acceptable; SignInForm::validate() is what refuses an empty password.
    State validate(QString& input, int& pos) const override {
        QString digits;
        int newPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            // Compares with the ASCII range, so digits of other scripts are dropped too.
            if (c >= u'0' && c <= u'9') {
                digits.append(c);
                if (i < pos) ++newPos;
            }
        }
        input = digits;
        pos = newPos;
        return Acceptable;
    }
};

// Draws the eye in code so that its colour can follow the state: grey while the password is
// hidden, the primary colour while it is shown.
QIcon eyeIcon(bool hidden) {
    const CustomColors colors;
    QPixmap pixmap(48, 48);
    // A new pixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SvgPicture::paint(painter,
                      hidden ? QStringLiteral(":/assets/signin_eye_off.svg")
                             : QStringLiteral(":/assets/signin_eye.svg"),
                      QRectF(4, 4, 40, 40), hidden ? colors.mutedGreyColor : colors.primaryColor);
    // Painting has to end before the icon takes its copy of the pixmap.
    painter.end();
    return QIcon(pixmap);
}

QLabel* text(const QString& content, int pixelSize, int weight, const QColor& color,
             const char* name) {
    // Created without a parent; the layout the caller adds it to gives it one.
    auto* label = new QLabel(content);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

} // namespace

// Takes over `next` in every case: the navigator gets it, or it is deleted when `self` lies in no
// navigator or route. A null `next` changes nothing, so the current page stays.
void SignInNavigation::replaceOwnPage(QWidget* self, QWidget* next) {
    Navigator* navigator = Navigator::of(self);
    Route* own = Navigator::routeOf(self);
    if (!next) return;
    if (!navigator || !own) {
        delete next;
        return;
    }
    navigator->replace(own, next, RouteKind::Page);
}

// Like replaceOwnPage(), but the page of `self` stays underneath and no route of its own is
// needed.
void SignInNavigation::pushPage(QWidget* self, QWidget* next) {
    if (!next) return;
    Navigator* navigator = Navigator::of(self);
    if (!navigator) {
        delete next;
        return;
    }
    navigator->push(next, RouteKind::Page);
}

// An invalid outline colour means no border. A red outline of width 2 becomes "2px solid #ff0000".
// While pressed, the fill is darkened by a factor of 1.1, so a brightness of 220 drops to 200.
QPushButton* signInButton(const QString& label, const QColor& fill, const QColor& labelColor,
                          const QColor& outline, int outlineWidth) {
    auto* button = new QPushButton(label);
    button->setFont(KitFonts::poppins(16, 600));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(48);
    const QString border =
        outline.isValid() ? QStringLiteral("%1px solid %2").arg(outlineWidth).arg(outline.name())
                          : QStringLiteral("none");
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: %3; border-radius: 8px;"
                       " padding: 10px 18px; }"
                       "QPushButton:pressed { background: %4; }")
            .arg(fill.name(), labelColor.name(), border, fill.darker(110).name()));
    return button;
}

QWidget* signInLogo(int size) {
    auto* logo = new SvgPicture(QStringLiteral(":/assets/signin_pos_logo.svg"), QSize(size, size));
    logo->setObjectName(QStringLiteral("posLogo"));
    return logo;
}

// ---- LoginListeningPage ----

LoginListeningPage::LoginListeningPage(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_loader = CommonLoader::commonLoader();
    // The first widget added to a stacked layout becomes the current one, so the loader shows
    // until setContent() is called.
    m_stack->addWidget(m_loader);
    connect(&provider(), &LoginProvider::changed, this, [this] { refresh(); });
}

LoginProvider& LoginListeningPage::provider() {
    return AppRegistry::get<LoginProvider>();
}

// Adding a widget does not bring it to the front, so refresh() decides: the content shows at once,
// or only after a load that is already running.
void LoginListeningPage::setContent(QWidget* content) {
    m_content = content;
    m_stack->addWidget(content);
    refresh();
}

bool LoginListeningPage::isShowingLoader() const {
    return m_stack->currentWidget() == m_loader;
}

// Only the visible widget changes. The content stays alive behind the loader, so the fields and
// the check box keep their state through a sign-in that fails.
void LoginListeningPage::refresh() {
    if (provider().isLoading() || !m_content)
        m_stack->setCurrentWidget(m_loader);
    else
        m_stack->setCurrentWidget(m_content);
}

// ---- SignInField ----

SignInField::SignInField(const QString& name, const QString& label, const QString& hint,
                         TextFieldModel& model, bool password, bool digitsOnly, QWidget* parent)
    : QWidget(parent), m_model(&model), m_password(password) {
    const CustomColors colors;
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QLabel* caption = text(label, 14, 500, Qt::black, "fieldLabel");
    layout->addWidget(caption, 0, Qt::AlignLeading);

    m_edit = new QLineEdit;
    m_edit->setObjectName(name + QStringLiteral("Edit"));
    m_edit->setPlaceholderText(hint);
    m_edit->setFont(KitFonts::poppins(14));
    m_edit->setMinimumHeight(46);
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 12px;"
                       " background: white; color: black; }"
                       "QLineEdit:focus { border: 2px solid %2; }")
            .arg(colors.cardBorderColor.name(), colors.primaryColor.name()));
    if (digitsOnly) {
        // Set before the first setText() below, because QLineEdit runs its validator on text set
        // by code as well.
        m_edit->setValidator(new DigitsOnly(m_edit));
        // This only asks an on-screen keyboard for digits; the validator is what enforces them.
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    // The model belongs to the provider and not to the field, so a field made later starts with
    // the text the model still holds.
    m_edit->setText(model.text());
    // The line edit handles mouse presses itself, so the field has to watch them through a filter
    // to send tapped().
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit);

    m_error = new QLabel;
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setFont(KitFonts::poppins(12));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(0xD32F2F).name()));
    m_error->hide();
    layout->addWidget(m_error);

    LoginProvider& provider = AppRegistry::get<LoginProvider>();
    if (password) {
        // The icon here is provisional; followProvider() at the end of the constructor sets the
        // one that matches the provider. A click only calls the provider, and the field changes
        // when the provider announces it.
        m_eye = m_edit->addAction(eyeIcon(true), QLineEdit::TrailingPosition);
        m_eye->setObjectName(name + QStringLiteral("Eye"));
        connect(m_eye, &QAction::triggered, this,
                [] { AppRegistry::get<LoginProvider>().showPasswordText(); });
    }
    // textEdited is sent for the user's edits and not for setText(), so text copied from the model
    // is not written back. The model is updated before onTextChanged(), so the provider finds the
    // new text in it.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (!m_model) return;
        m_model->setText(typed);
        AppRegistry::get<LoginProvider>().onTextChanged();
    });
    // After a validator trims a paste, textEdited carries the trimmed text; textChanged covers
    // setText from elsewhere only when it differs, so no loop.
    connect(&model, &TextFieldModel::changed, this, [this] {
        // While the user types, both texts are already equal and setText() is skipped; calling it
        // would throw the cursor to the end.
        if (m_model && m_edit->text() != m_model->text()) m_edit->setText(m_model->text());
    });
    connect(&provider, &LoginProvider::changed, this, [this] { followProvider(); });
    followProvider();
}

// Brings the field in line with the provider; it runs once at construction and again on each
// change the provider announces.
void SignInField::followProvider() {
    if (m_model && m_edit->text() != m_model->text()) m_edit->setText(m_model->text());
    // Fields without a password have no m_eye, so they must leave before it is used.
    if (!m_password) return;
    const bool hidden = AppRegistry::get<LoginProvider>().isPasswordHidden();
    m_edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setIcon(eyeIcon(hidden));
    // The tip names what a click will do, not the present state.
    m_eye->setToolTip(hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

// An empty message hides the label, so it takes no room in the layout; validate() clears old
// errors this way.
void SignInField::setError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

QString SignInField::error() const {
    // isVisible() is also false while a parent is hidden, so the result is empty when the loader
    // covers the form, even if a message is set.
    return m_error->isVisible() ? m_error->text() : QString();
}

bool SignInField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::MouseButtonPress) {
        // Brings the field into view inside a scrolling page first.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            // Only the nearest enclosing scroll area is moved. Without one the loop runs out at
            // the top window, and the tap is still reported.
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                scroll->ensureWidgetVisible(this);
                break;
            }
        }
        emit tapped();
    }
    // The base class does not filter the press out, so the line edit still receives it and takes
    // the focus.
    return QWidget::eventFilter(watched, event);
}

// ---- SignInForm ----

bool SignInForm::isValidEmail(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("\\A[a-zA-Z0-9.!#$%&'*+,\\-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(text).hasMatch();
}

// Owner and staff forms share one layout and differ in titles, in the provider's models they bind
// and in the "Forgot Password?" button, which only owners get.
SignInForm::SignInForm(SignInKind kind, bool phone, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_phone(phone) {
    const CustomColors colors;
    const bool owner = kind == SignInKind::Owner;
    setObjectName(owner ? QStringLiteral("ownerSignInForm") : QStringLiteral("staffSignInForm"));
    LoginProvider& provider = AppRegistry::get<LoginProvider>();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(phone ? 24 : 40, 24, phone ? 24 : 40, 24);
    layout->setSpacing(10);
    layout->addWidget(signInLogo(phone ? 84 : 72), 0, Qt::AlignHCenter);
    layout->addSpacing(6);

    const QString title = owner ? (phone ? QStringLiteral("Login") : QStringLiteral("Admin"))
                                : QStringLiteral("Cashier | Waiter");
    QLabel* heading = text(title, phone ? 30 : 24, 700, Qt::black, "signInTitle");
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    const QString first = owner ? QStringLiteral("Enter your login credentials to access")
                                : QStringLiteral("Enter your pin number to access Kavrello");
    const QString second =
        owner ? QStringLiteral("Kavrello POS Dashboard") : QStringLiteral("POS Dashboard");
    layout->addWidget(text(first, 14, 400, colors.slateColor, "signInLine1"), 0, Qt::AlignHCenter);
    layout->addWidget(text(second, 14, 400, colors.slateColor, "signInLine2"), 0, Qt::AlignHCenter);
    layout->addSpacing(10);

    if (owner) {
        m_name = new SignInField(QStringLiteral("emailField"), QStringLiteral("Email ID"),
                                 QStringLiteral("Enter Email ID"), provider.adminEmailController(),
                                 false, false);
        m_password = new SignInField(QStringLiteral("passwordField"), QStringLiteral("Password"),
                                     QStringLiteral("Enter Password"),
                                     provider.adminPasswordController(), true, false);
    } else {
        m_name = new SignInField(QStringLiteral("userNameField"), QStringLiteral("User Name"),
                                 QStringLiteral("Enter User Name"),
                                 provider.cashierNameController(), false, false);
        // The last flag limits the staff password to digits; the owner's password takes any
        // character.
        m_password = new SignInField(QStringLiteral("passwordField"), QStringLiteral("Password"),
                                     QStringLiteral("Enter Password"),
                                     provider.cashierPasswordController(), true, true);
    }
    layout->addWidget(m_name);
    layout->addWidget(m_password);
    // Only the first field offers the remembered logins; a press on the password field scrolls it
    // into view and nothing more.
    connect(m_name, &SignInField::tapped, this, [this] { openRemembered(); });

    if (owner) {
        auto* forgot = new QPushButton(QStringLiteral("Forgot Password?"));
        forgot->setObjectName(QStringLiteral("forgotPassword"));
        forgot->setFlat(true);
        forgot->setCursor(Qt::PointingHandCursor);
        forgot->setFont(KitFonts::poppins(13, 600));
        forgot->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1;"
                                             " background: transparent; padding: 2px; }")
                                  .arg(colors.primaryColor.name()));
        connect(forgot, &QPushButton::clicked, this, [this] { forgotPassword(); });
        layout->addWidget(forgot, 0, Qt::AlignTrailing);
    }

    m_rememberMe = new QCheckBox(QStringLiteral("Remember Me"));
    m_rememberMe->setObjectName(QStringLiteral("rememberMe"));
    m_rememberMe->setFont(KitFonts::poppins(14));
    layout->addWidget(m_rememberMe, 0, Qt::AlignLeading);
    layout->addSpacing(6);

    QPushButton* loginButton =
        signInButton(QStringLiteral("Login"), colors.primaryColor, Qt::white);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    connect(loginButton, &QPushButton::clicked, this, [this] { login(); });
    layout->addWidget(loginButton);
    QPushButton* backButton =
        signInButton(QStringLiteral("Back"), Qt::white, Qt::black, QColor(0xBDBDBD));
    backButton->setObjectName(QStringLiteral("backButton"));
    connect(backButton, &QPushButton::clicked, this, [this] { back(); });
    layout->addWidget(backButton);
}

bool SignInForm::rememberMe() const {
    return m_rememberMe->isChecked();
}

// Checks both fields before it returns, so an owner who enters "ann" and no password sees two
// messages at once. Errors from the last attempt are replaced or cleared. Staff names only have to
// be non-empty.
bool SignInForm::validate() {
    const QString name = m_name->edit()->text();
    const QString password = m_password->edit()->text();
    QString nameError;
    if (m_kind == SignInKind::Owner) {
        if (!isValidEmail(name)) nameError = QStringLiteral("Enter Valid Email");
    } else if (name.isEmpty()) {
        nameError = QStringLiteral("Enter user Name..!!");
    }
    const QString passwordError =
        password.isEmpty() ? QStringLiteral("Enter a valid password!") : QString();
    m_name->setError(nameError);
    m_password->setError(passwordError);
    return nameError.isEmpty() && passwordError.isEmpty();
}

void SignInForm::login() {
    GeneralProvider& general = AppRegistry::get<GeneralProvider>();
    // Asked for before isOnline() is read below.
    general.checkNetwork();
    const QString offline =
        AppLocalizations::of(this)->text(u"Check Internet Connection") + QStringLiteral("!");
    LoginProvider& provider = AppRegistry::get<LoginProvider>();
    // The sign-in navigates from the page, which outlives this press.
    QWidget* page = this;
    // Looks for the enclosing SignInPage. A form placed outside such a page passes itself as the
    // context.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<SignInPage*>(w)) {
            page = w;
            break;
        }
    }
    if (m_kind == SignInKind::Owner) {
        // Owners are refused before anything is checked when no connection is reported.
        if (!general.isOnline()) {
            CustomToast().showFailedCustomToast(this, offline);
            return;
        }
        if (!validate()) return;
        // The check box is read at the moment of the press; changing it later does not affect this
        // sign-in.
        provider.startLogin(page, rememberMe());
        return;
    }
    // Staff input is checked before the connection, the other way round from owners. An empty
    // staff form on an offline phone shows field errors, while an owner in the same position sees
    // only the toast.
    if (!validate()) return;
    // The desktop leaves an unreachable server to the offline staff fallback.
    if (m_phone && !general.isOnline()) {
        CustomToast().showFailedCustomToast(this, offline);
        return;
    }
    provider.startUserLogin(page, rememberMe());
}

void SignInForm::openRemembered() {
    QPointer<SignInForm> self(this);
    const SignInKind kind = m_kind;
    // The callback writes to the provider's models and not to the fields, which pick up the text
    // through the models' change signals. If no sheet opens, the result is ignored and the press
    // just puts the cursor in the field.
    RememberedLoginSheet::open(this, kind, m_phone, [self, kind](const RememberedLogin& login) {
        LoginProvider& provider = AppRegistry::get<LoginProvider>();
        if (kind == SignInKind::Owner) {
            provider.adminEmailController().setText(login.name);
            provider.adminPasswordController().setText(login.password);
        } else {
            provider.cashierNameController().setText(login.name);
            provider.cashierPasswordController().setText(login.password);
        }
        // Announced once, after name and password are both in place, so the provider does not
        // react to a half-filled login.
        provider.onTextChanged();
    });
}

// Leaves by replacing the form's page with a new role choice in the matching layout. Nothing here
// clears the text models in the provider.
void SignInForm::back() {
    if (m_phone)
        SignInNavigation::replaceOwnPage(this, new LoginScreenM);
    else
        SignInNavigation::replaceOwnPage(this, new LoginDashboardPage);
}

void SignInForm::forgotPassword() {
    // A null page needs no check here: pushPage() and replaceOwnPage() both return without doing
    // anything, and the sign-in stays.
    QWidget* next = SharedPages::make(SharedPages::Page::ForgotPassword, m_phone);
    // The phone page is pushed, so the back gesture returns to the sign-in.
    if (m_phone)
        SignInNavigation::pushPage(this, next);
    else
        SignInNavigation::replaceOwnPage(this, next);
}

// ---- SignInPage ----

SignInPage::SignInPage(SignInKind kind, bool phone, QWidget* parent) : LoginListeningPage(parent) {
    m_form = new SignInForm(kind, phone);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("signInScroll"));
    // Lets the column grow to the height of the viewport. The stretches above and below the form
    // then centre it, and when the window is too low they shrink to nothing and the page scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* column = new QWidget;
    column->setStyleSheet(QStringLiteral("background: white;"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addStretch(1);
    // The width is capped, so that the fields do not stretch across a wide window.
    m_form->setMaximumWidth(phone ? 520 : 460);
    columnLayout->addWidget(m_form, 0, Qt::AlignHCenter);
    columnLayout->addStretch(1);
    scroll->setWidget(column);
    if (phone) {
        setContent(scroll);
        // Back uncovers the phone role choice that pushed this page.
        SystemBack::install(this, [this] {
            // When another route lies above, such as the sheet of remembered logins, the gesture
            // must not close the page underneath it.
            if (SystemBack::isTopRoute(this)) Navigator::closeOwnRoute(this);
        });
    } else {
        auto* content = new QWidget;
        // The left pane goes into the content together with the form, so the loader replaces both
        // while a sign-in runs.
        SignInLeftPane::splitPage(content, scroll);
        setContent(content);
    }
}

} // namespace kv
