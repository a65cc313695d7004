// Installation settings (back-end addresses, outside services, keys): not preferences, never typed
// by staff.
#pragma once

#include <QString>

namespace kv {

// One settings file, "<config>/Kavrello/KavrelloPOS.conf" (INI), read once; each key can be
// overridden by the environment variable "KAVRELLO_" + the key in upper case
// ("first_backend_url" -> KAVRELLO_FIRST_BACKEND_URL). Nothing secret is built in: a service whose
// address or key is unset is off.
class Settings {
public:
    // Well-known keys.
    static constexpr const char* FirstBackendUrl = "first_backend_url"; // scheme://host[:port]
    static constexpr const char* SecondBackendUrl =
        "second_backend_url";                                  // defaults to https scheme
    static constexpr const char* RealtimeUrl = "realtime_url"; // ws:// or wss://
    static constexpr const char* ErrorReportingEndpoint = "error_reporting_endpoint";
    static constexpr const char* AnalyticsToken = "analytics_token";
    static constexpr const char* RequestTimeoutMs = "request_timeout_ms"; // default 60000
    // The demonstration staff account ("Watch Demo") and the help page's contacts.
    static constexpr const char* DemoUserName = "demo_user_name";
    static constexpr const char* DemoUserPassword = "demo_user_password";
    static constexpr const char* SupportPhoneNumber = "support_phone_number";
    static constexpr const char* SupportEmailAddress = "support_email_address";
    static constexpr const char* ChatServiceAddress = "chat_service_address";
    // The CUPS spooler that takes raw jobs for USB printers, "host:port" or a socket path; empty
    // means the system's own.
    static constexpr const char* CupsServer = "cups_server";
    // The tutorial video of the catalogue's assignment pages; unset, they show a still picture.
    static constexpr const char* TutorialVideoUrl = "tutorial_video_url";
    // A fixed device position (decimal degrees); both must be valid to be used.
    static constexpr const char* LocationLatitude = "location_latitude";
    static constexpr const char* LocationLongitude = "location_longitude";
    // The place search of the sign-up form: base address and its 39-character key, sent to that
    // host only. Either unset: the search is off.
    static constexpr const char* PlaceSearchUrl = "place_search_url";
    static constexpr const char* PlaceSearchKey = "place_search_key";
    // "phone" opens the application as a phone-sized portrait window; anything else (the
    // default) is the counter's full-screen desktop window.
    static constexpr const char* FormFactor = "form_factor";

    static QString value(const QString& key, const QString& fallback = QString());
    static int intValue(const QString& key, int fallback);
    static QString value(const char* key, const QString& fallback = QString()) {
        return value(QString::fromLatin1(key), fallback);
    }
    static int intValue(const char* key, int fallback) {
        return intValue(QString::fromLatin1(key), fallback);
    }

    // Tests and the demo launcher set values in code; these win over file and environment.
    static void setOverride(const QString& key, const QString& value);
    static void clearOverrides();
    // Drops the cached file content, so the next read sees the file again.
    static void reload();

    static QString filePath();
    static QString environmentName(const QString& key);
};

} // namespace kv
