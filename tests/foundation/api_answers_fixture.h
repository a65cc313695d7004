// What the Api tests share: a JSON body as the bytes a back end sends, and a call's value shown
// as text to compare.
#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace apitest {

using Json = nlohmann::ordered_json;

inline QByteArray bytesOf(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}
inline QString showJson(const Json& json) {
    return QString::fromStdString(json.dump());
}
inline QString showText(const QString& text) {
    return text;
}

} // namespace apitest
