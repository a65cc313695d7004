#include "app/my_app.h"

#include "app/landing_page.h"
#include "app/landing_page_m.h"
#include "app/startup.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/usage_analytics.h"
#include "menu/menu_screen_provider.h"

#include <QApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kv {
namespace {

// A key counts as absent when its stored value, as text, reads "null": a missing key and a text
// key holding "null" alike.
bool isAbsentKey(const char* key) {
    const nlohmann::ordered_json value = AppPref::store().rawValue(QString::fromLatin1(key));
    return value.is_null() || (value.is_string() && value.get<std::string>() == "null");
}

} // namespace

MyApp::MyApp(QWidget* parent) : QWidget(parent), m_navigator(new Navigator(this)) {
    setObjectName(QStringLiteral("MyApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    initState();
    if (parent) build();
}

QStringList MyApp::supportedLocales() {
    return {QStringLiteral("en"), QStringLiteral("hi"), QStringLiteral("ar"), QStringLiteral("gu")};
}

void MyApp::initState() {
    AppPref::setWindowsVersion();
    UsageAnalytics::start();
    // Made here, so the order hub exists before the first page.
    AppRegistry::get<MenuScreenProvider>().getAppVersion();
    writeMissingDefaults();
}

void MyApp::writeMissingDefaults() {
    if (isAbsentKey("isCashDrawerOpen")) AppPref::setCashDrawerSetting(true);
    if (isAbsentKey("appLanguageCode")) AppPref::setLanguageCode(QStringLiteral("en"));
    if (isAbsentKey("appLanguage")) AppPref::setLanguage(QStringLiteral("English"));
    if (isAbsentKey("menuType")) AppPref::setMenuType(QStringLiteral("h"));
    if (isAbsentKey("displayLanMenu")) AppPref::setDisplayLanMenu();
    if (isAbsentKey("kotCount")) AppPref::setKotCount(0);
}

void MyApp::applyShell() {
    const std::optional<QString> stored = AppPref::getLanguageCode();
    qDebug() << "appLanguageCode:" << AppPref::textOrNull(stored);
    // The language code alone decides, as "gu" of "gu_IN".
    QString code = AppPref::isAbsent(stored) ? QStringLiteral("en") : *stored;
    code = code.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).trimmed().toLower();
    if (!supportedLocales().contains(code)) code = QStringLiteral("en");
    m_localeCode = code;

    setLocale(QLocale(code));
    AppLocalizations::setCurrentLocale(code);
    QApplication::setLayoutDirection(AppLocalizations::isRightToLeft(code) ? Qt::RightToLeft
                                                                           : Qt::LeftToRight);
    QPalette shellPalette = palette();
    shellPalette.setColor(QPalette::Highlight, primaryColor());
    setPalette(shellPalette);
    window()->setWindowTitle(title());
}

void MyApp::build() {
    applyShell();
    const bool phone = Responsive::isMobile(this);
    if (!m_built) {
        m_phone = phone;
        m_homeRoute =
            m_navigator->push(phone ? static_cast<QWidget*>(new LandingPageM) : new LandingPage);
        m_built = true;
        // Once the first page is laid out, so the dialog fits the window it opens in.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (Route* top = m_navigator->topRoute()) tellStoreRepairs(top->widget());
            },
            Qt::QueuedConnection);
        return;
    }
    // Once the language page has put a new root in place of the landing, that root decides.
    if (!ownsHome()) return;
    if (phone != m_phone) {
        m_phone = phone;
        m_homeRoute = m_navigator->replace(
            m_homeRoute, phone ? static_cast<QWidget*>(new LandingPageM) : new LandingPage);
    } else if (auto* landing = qobject_cast<LandingComponent*>(home())) {
        landing->build();
    }
}

bool MyApp::ownsHome() const {
    return m_homeRoute && m_homeRoute->isActive();
}

QWidget* MyApp::home() const {
    return ownsHome() ? m_homeRoute->widget() : nullptr;
}

void MyApp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_built)
        build();
    else
        window()->setWindowTitle(title());
}

void MyApp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout follows the window's width; a resize that stays on one side of the limit
    // changes nothing.
    if (m_built && ownsHome() && Responsive::isMobile(this) != m_phone) build();
}

} // namespace kv
