#include "foundation/general_provider.h"

#include <QLocale>
#include <QStringList>

namespace kv {

GeneralProvider::GeneralProvider(std::unique_ptr<ConnectivitySource> source, Clock clock,
                                 QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_clock(std::move(clock)) {
    if (!m_clock) m_clock = [] { return QDateTime::currentDateTime(); };
}

GeneralProvider::~GeneralProvider() = default;

void GeneralProvider::checkNetwork() {
    if (m_subscribed) return;
    m_subscribed = true;
    if (!m_source) m_source = ConnectivitySource::createPlatformSource();
    connect(m_source.get(), &ConnectivitySource::connectivityChanged, this,
            &GeneralProvider::onConnectivity);
    m_source->start();
}

void GeneralProvider::onConnectivity(const QString& kind) {
    // Any real connection counts as online, wired ones included: a counter PC on a cable must
    // not stay offline for the rest of the run once the cable was out. A kind we do not know is
    // taken as "none".
    static const QStringList connected = {QStringLiteral("wifi"),      QStringLiteral("mobile"),
                                          QStringLiteral("ethernet"),  QStringLiteral("vpn"),
                                          QStringLiteral("bluetooth"), QStringLiteral("other")};
    m_isOnline = connected.contains(kind);
    emit changed();
}

QString GeneralProvider::clockText(const QDateTime& at) {
    // The C locale gives English month names and AM/PM whatever the interface language is.
    return QLocale::c().toString(at, QStringLiteral("dd MMM yyyy hh:mm AP"));
}

void GeneralProvider::getCurrentTime() {
    m_currentTime = clockText(m_clock());
    emit changed();
}

void GeneralProvider::setVisibleScreen(const QString& screen) {
    m_visibleScreen = screen;
    emit changed();
}

} // namespace kv
