// Application-wide state every screen reads: online flag, clock text, and the cashier frame's
// visible page.
#pragma once

#include "foundation/connectivity_source.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kv {

class GeneralProvider : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // Without a source the platform's connectivity service is used; without a clock, local time.
    explicit GeneralProvider(std::unique_ptr<ConnectivitySource> source = {}, Clock clock = {},
                             QObject* parent = nullptr);
    ~GeneralProvider() override;

    bool isOnline() const { return m_isOnline; }
    const QString& currentTime() const { return m_currentTime; }
    const QString& visibleScreen() const { return m_visibleScreen; }

    // Starts listening to connectivity changes. Callers call it from many places (frames, item
    // cards, buttons); only the first call subscribes, so each change is handled once.
    void checkNetwork();
    bool isSubscribed() const { return m_subscribed; }
    // Sets currentTime from the clock, as "dd MMM yyyy hh:mm a" in English, and notifies.
    void getCurrentTime();
    // Notifies even when the page is already the visible one.
    void setVisibleScreen(const QString& screen);

    static QString clockText(const QDateTime& at);

signals:
    void changed();

private:
    void onConnectivity(const QString& kind);

    std::unique_ptr<ConnectivitySource> m_source;
    Clock m_clock;
    bool m_subscribed = false;
    bool m_isOnline = true;
    QString m_currentTime;
    QString m_visibleScreen = QStringLiteral("OrderingPage");
};

} // namespace kv
