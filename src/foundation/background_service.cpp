/*
 * Answers each background request on this platform with the unsupported error, after logging its
 * name, through one handle shared by the whole process.
 */
#include "foundation/background_service.h"

#include <QDebug>

namespace kv {

BackgroundService& BackgroundService::instance() {
    static BackgroundService service;
    return service;
}

Status BackgroundService::invoke(const QString& method, const nlohmann::ordered_json&) {
    qDebug().noquote() << QStringLiteral("Background request %1 not sent:").arg(method)
                       << unsupportedMessage();
    return Error{unsupportedMessage()};
}

} // namespace kv
