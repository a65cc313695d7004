// The platform's background-service facility: the interface's handle on it, and what a running
// task sees of it. The desktop has no such facility, so its handle reports it unsupported.
#pragma once

#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

namespace kv {

// The interface's side (bgService). Callers ask isSupported() first and skip their request where
// it is false, so the steps after a request run on every platform.
class BackgroundService {
public:
    // Made at its first use.
    static BackgroundService& instance();

    // False on this platform: no background task can run beside the desktop application.
    bool isSupported() const { return false; }
    // Sends a named request to the running task. Here always the unsupported error.
    Status invoke(const QString& method,
                  const nlohmann::ordered_json& arguments = nlohmann::ordered_json::object());

    static QString unsupportedMessage() {
        return QStringLiteral("The background service is not supported on this platform");
    }

private:
    BackgroundService() = default;
};

// The task's side of a running service, given to the task's entry point by the platform host.
class BackgroundServiceInstance {
public:
    enum class Kind { android, ios };
    using Listener = std::function<void(const nlohmann::ordered_json& arguments)>;

    virtual ~BackgroundServiceInstance() = default;
    virtual Kind kind() const = 0;
    // Calls the listener for every request of that name; arguments is null when none came.
    virtual void on(const QString& method, Listener listener) = 0;
    // The permanent notification of a foreground service (Android).
    virtual void setForegroundNotificationInfo(const QString& title, const QString& content) = 0;
};

} // namespace kv
