/*
 * Shows one contact value with buttons that open it in a mail, telephone or chat program.
 * SupportLinks turns the raw text into a URL, or into nothing when no usable link can be made, and
 * the card hides a button that has no link. Every click goes through run, which checks the
 * connection before it passes the link to SupportLinks::open. That call uses a replaceable hook
 * shared by the whole process and falls back to the desktop's own handler.
 */
#include "shell/screens/contact_info_card.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/settings.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kv {
namespace {

// A function-local static is built on first use, so the hook is ready even if it is set during
// static initialisation.
SupportLinks::Opener& opener() {
    static SupportLinks::Opener hook;
    return hook;
}

// Removes every space, also those inside, so "12 34 " becomes "1234". trimmed then takes other
// white space such as tabs and line breaks, but only from the ends.
QString withoutBlanks(QString text) {
    text.remove(u' ');
    return text.trimmed();
}

QIcon whitePicture(const QString& path) {
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SvgPicture::paint(painter, path, QRectF(4, 4, 40, 40), Qt::white);
    // Painting must be finished before the pixmap is handed to the icon, because a pixmap should
    // not be copied while a painter is active on it.
    painter.end();
    return QIcon(pixmap);
}

QPushButton* roundAction(const QString& name, const QString& picture, const QColor& fill) {
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(whitePicture(picture));
    button->setIconSize(QSize(22, 22));
    // The radius of 22 in the style sheet is half of this size, which makes the button a circle;
    // change the two together.
    button->setFixedSize(44, 44);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none;"
                                         " border-radius: 22px; }"
                                         "QPushButton:pressed { background: %2; }")
                              .arg(fill.name(), fill.darker(115).name()));
    return button;
}

} // namespace

std::optional<QUrl> SupportLinks::mailLink(const QString& address) {
    const QString path = withoutBlanks(address);
    // Blank input gives no link at all, not a bare "mailto:", and the card relies on this to hide
    // its button.
    if (path.isEmpty()) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(path);
    return url;
}

std::optional<QUrl> SupportLinks::telephoneLink(const QString& number) {
    const QString path = withoutBlanks(number);
    if (path.isEmpty()) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(path);
    return url;
}

QString SupportLinks::chatMessage(const QString& shopName) {
    const QString shop = shopName.trimmed();
    return QStringLiteral("Hello, I am from %1.")
        .arg(shop.isEmpty() || shop == u"null" ? QStringLiteral("a Kavrello POS restaurant")
                                               : shop);
}

// Appends the number to the path of the configured service address and puts the greeting in the
// "text" parameter. A blank number, or an address that is malformed, has no host or is not http or
// https, gives no link. The shop name has no influence on whether there is one.
std::optional<QUrl> SupportLinks::chatLink(const QString& serviceAddress, const QString& number,
                                           const QString& shopName) {
    const QString digits = withoutBlanks(number);
    QUrl url(serviceAddress.trimmed(), QUrl::StrictMode);
    if (digits.isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (url.scheme() != u"https" && url.scheme() != u"http"))
        return std::nullopt;
    QString path = url.path();
    // The number must form a path segment of its own: with 1234, an empty path becomes "/1234" and
    // "/send" becomes "/send/1234".
    if (!path.endsWith(u'/')) path += u'/';
    url.setPath(path + digits);
    // Form encoding: unreserved characters stay, every other byte of the UTF-8 text is escaped,
    // and a blank becomes "+".
    QByteArray text = QUrl::toPercentEncoding(chatMessage(shopName));
    // Only real blanks match here. A plus sign in the shop name is already "%2B" and a percent
    // sign "%25", so "Blue Cup" becomes "Blue+Cup" without ambiguity.
    text.replace("%20", "+");
    // This replaces any query the service address had. The text is already encoded, and strict
    // parsing takes its escapes as they are.
    url.setQuery(QStringLiteral("text=") + QString::fromLatin1(text), QUrl::StrictMode);
    url.setFragment(QString());
    return url;
}

void SupportLinks::setOpener(Opener hook) {
    opener() = std::move(hook);
}

void SupportLinks::resetOpener() {
    // An empty hook makes open use QDesktopServices again.
    opener() = nullptr;
}

bool SupportLinks::open(const QUrl& url) {
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

ContactInfoCard::ContactInfoCard(const QString& picture, const QString& title, const QString& value,
                                 QWidget* parent)
    : QWidget(parent), m_title(title), m_value(value) {
    const CustomColors colors;
    setObjectName(QStringLiteral("contactInfoCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    auto* icon = new SvgPicture(picture, QSize(44, 44));
    icon->setObjectName(QStringLiteral("contactPicture"));
    row->addWidget(icon);
    auto* shown = new QLabel(value);
    shown->setObjectName(QStringLiteral("contactValue"));
    shown->setFont(KitFonts::poppins(16, 600));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setWordWrap(true);
    row->addWidget(shown, 1);

    const QColor green = QColor::fromRgb(MaterialColors::green500);
    // The title decides which buttons the card gets, so it must arrive as this exact untranslated
    // text. The e-mail branch returns early without making m_call, which is why followLayout tests
    // that pointer.
    if (title == u"Email Address") {
        auto* writeUs = new QPushButton(AppLocalizations::of(this)->text(u"Write Us"));
        writeUs->setObjectName(QStringLiteral("writeUsButton"));
        writeUs->setCursor(Qt::PointingHandCursor);
        writeUs->setFont(KitFonts::poppins(14, 600));
        writeUs->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white;"
                                              " border: none; border-radius: 6px;"
                                              " padding: 9px 16px; }")
                                   .arg(colors.primaryColor.name()));
        const std::optional<QUrl> link = SupportLinks::mailLink(value);
        writeUs->setVisible(link.has_value());
        connect(writeUs, &QPushButton::clicked, this, [this, link] { run(link); });
        row->addWidget(writeUs);
        return;
    }
    const std::optional<QUrl> tel = SupportLinks::telephoneLink(value);
    m_call = roundAction(QStringLiteral("callButton"), QStringLiteral(":/assets/signin_phone.svg"),
                         green);
    // Remembered as a property because the button's visibility depends on the layout as well, and
    // followLayout has to combine the two each time.
    m_call->setProperty("hasLink", tel.has_value());
    m_call->setAccessibleName(AppLocalizations::of(this)->text(u"Call") + u' ' + value);
    connect(m_call, &QPushButton::clicked, this, [this, tel] { run(tel); });
    row->addWidget(m_call);
    QPushButton* chat = roundAction(QStringLiteral("chatButton"),
                                    QStringLiteral(":/assets/signin_chat.svg"), green);
    chat->setAccessibleName(AppLocalizations::of(this)->text(u"Chat") + u' ' + value);
    connect(chat, &QPushButton::clicked, this, [this, value] {
        // The shop name is read when the chat opens, so a sign-in since the page opened counts.
        run(SupportLinks::chatLink(Settings::value(Settings::ChatServiceAddress), value,
                                   AppPref::getShopName().value_or(QString())));
    });
    // Decided once, when the card is built. An empty shop name is enough here, because the name
    // changes only the greeting.
    chat->setVisible(
        SupportLinks::chatLink(Settings::value(Settings::ChatServiceAddress), value, QString())
            .has_value());
    row->addWidget(chat);
    followLayout();
}

void ContactInfoCard::run(const std::optional<QUrl>& link) {
    GeneralProvider& general = AppRegistry::get<GeneralProvider>();
    // Asked again at every click, before the state is read, so the decision does not rest on an
    // earlier check.
    general.checkNetwork();
    if (!general.isOnline()) {
        CustomToast().showFailedCustomToast(
            this, AppLocalizations::of(this)->text(u"Check Internet Connection"));
        return;
    }
    // The system's answer is not examined: a link it cannot open leaves the page as it is.
    if (link) SupportLinks::open(*link);
}

// Shows the telephone button only when there is a link and the layout is the phone one. It runs
// after construction, on show and on resize, since the answer of isMobile can change with any of
// them.
void ContactInfoCard::followLayout() {
    // The telephone button belongs to the phone layout only.
    if (m_call)
        m_call->setVisible(m_call->property("hasLink").toBool() && Responsive::isMobile(this));
}

void ContactInfoCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followLayout();
}

void ContactInfoCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followLayout();
}

void ContactInfoCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CustomColors().cardBorderColor, 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset centres the 1-pixel pen on whole pixels, so the border stays sharp and
    // is not clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace kv
