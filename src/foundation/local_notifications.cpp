/*
 * Holds the notification settings and the background tap handler in one shared object, and
 * describes the channel as a constant. The platform questions are settled when the program is
 * built, not while it runs.
 */
#include "foundation/local_notifications.h"

#include <QtGlobal>

namespace kv {

// The values are matched to the struct's fields by position, so a field added or moved there must
// be followed here. As it stands, only the lights are off.
const NotificationChannel& channel() {
    static const NotificationChannel value{QStringLiteral("high_importance_channel"),
                                           QStringLiteral("High Importance Notifications"),
                                           QString(),
                                           true,
                                           true,
                                           true,
                                           false,
                                           true};
    return value;
}

void notificationTapBackground(const NotificationResponse& response) {
    Q_UNUSED(response);
}

LocalNotifications& LocalNotifications::instance() {
    static LocalNotifications notifications;
    return notifications;
}

LocalNotifications::InitializationSettings LocalNotifications::startupSettings() {
    return {QStringLiteral("kavrellologo"), QStringLiteral("Open notification"), true};
}

// A second call replaces both values. A null handler is accepted: isInitialized is then true while
// hasBackgroundTapHandler is false.
void LocalNotifications::initialize(const InitializationSettings& settings,
                                    void (*onBackgroundTap)(const NotificationResponse&)) {
    m_settings = settings;
    m_onBackgroundTap = onBackgroundTap;
    m_initialized = true;
}

bool LocalNotifications::hasAndroidPart() {
#ifdef Q_OS_ANDROID
    return true;
#else
    return false;
#endif
}

bool LocalNotifications::hasIosPart() {
#ifdef Q_OS_IOS
    return true;
#else
    return false;
#endif
}

} // namespace kv
