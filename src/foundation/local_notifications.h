// The application's one local-notification facility: set up at start-up, shared with the background
// task, never shows anything itself.
#pragma once

#include <QString>

namespace kv {

// The channel a phone platform would create for the new-order notifications.
struct NotificationChannel {
    QString id;
    QString name;
    QString description;
    bool importanceHigh = true;
    bool playSound = true;
    bool enableVibration = true;
    bool enableLights = false;
    bool showBadge = true;
};

// "high_importance_channel", "High Importance Notifications".
const NotificationChannel& channel();

struct NotificationResponse {
    QString payload;
};

// Taps on a notification while the application is in the background: nothing to do.
void notificationTapBackground(const NotificationResponse& response);

class LocalNotifications {
public:
    // Made at first use.
    static LocalNotifications& instance();

    struct InitializationSettings {
        QString androidIcon;           // the small-icon resource on Android
        QString linuxDefaultAction;    // the default action name on Linux
        bool applePermissions = false; // alert, badge and sound asked on Apple platforms
    };

    // The settings start-up passes on every platform.
    static InitializationSettings startupSettings();

    void initialize(const InitializationSettings& settings,
                    void (*onBackgroundTap)(const NotificationResponse&));
    bool isInitialized() const { return m_initialized; }
    const InitializationSettings& settings() const { return m_settings; }
    bool hasBackgroundTapHandler() const { return m_onBackgroundTap != nullptr; }

    // The phone parts of the facility; desktop platforms offer neither, so start-up skips the
    // channel and permission steps.
    static bool hasAndroidPart();
    static bool hasIosPart();

private:
    LocalNotifications() = default;
    bool m_initialized = false;
    InitializationSettings m_settings;
    void (*m_onBackgroundTap)(const NotificationResponse&) = nullptr;
};

} // namespace kv
