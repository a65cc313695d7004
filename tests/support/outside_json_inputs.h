// Where each decoder of JSON from outside reads a value: one JSON value (or any text) put into
// the shape that decoder expects, so a test or a fuzz target can hand every decoder the same one.
#pragma once

#include "foundation/my_http_overrides.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace kvtest::outside {

// The value as the JSON text of a member, for answers whose "data" is decoded a second time
// (invalid UTF-8 replaced, as a server's text is before it reaches a decoder).
inline QByteArray asText(const QByteArray& value) {
    return QByteArray::fromStdString(
        nlohmann::ordered_json(QString::fromUtf8(value).toStdString()).dump());
}

// How deep each shape nests around the value, so a value `kJsonMaxNesting - depth` deep is at
// the bound.
inline constexpr int firstEnvelopeDepth = 1;
inline QString firstEnvelope(const QByteArray& value) {
    return QString::fromUtf8(R"({"message":"Success","data":)" + value + "}");
}
inline constexpr int secondEnvelopeDepth = 1;
inline QString secondEnvelope(const QByteArray& value) {
    return QString::fromUtf8(R"({"success":true,"message":"ok","responseCode":1,"data":)" + value +
                             "}");
}
// The order list text in the first envelope's data: one order holding the value.
inline constexpr int onlineOrdersDepth = 2;
inline kv::HttpAnswer onlineOrdersAnswer(const QByteArray& value) {
    kv::HttpAnswer answer;
    answer.statusCode = 200;
    answer.contentType = "application/json";
    answer.body =
        R"({"message":"Success","data":)" + asText(R"([{"OrderId":)" + value + "}]") + "}";
    answer.text = QString::fromUtf8(answer.body);
    return answer;
}
// The stock view's data text: one row holding the value.
inline constexpr int stockRowsDepth = 2;
inline nlohmann::ordered_json stockData(const QByteArray& value) {
    return QString::fromUtf8("[{\"x\":" + value + "}]").toStdString();
}
// A Socket.IO event packet of the default namespace, as the Engine.IO message carries it.
inline constexpr int orderEventDepth = 1;
inline QByteArray orderEvent(const QByteArray& value) {
    return R"(2["sendOrderId",)" + value + "]";
}
inline constexpr int handshakeDepth = 1;
inline QByteArray handshake(const QByteArray& value) {
    return R"({"sid":"s1","pingInterval":25000,"pingTimeout":20000,"x":)" + value + "}";
}
inline constexpr int placesDepth = 2;
inline QString placesAnswer(const QByteArray& value) {
    return QString::fromUtf8(R"({"results":[)" + value + "]}");
}
inline constexpr int printerEntryDepth = 1;
inline QString printerEntry(const QByteArray& value) {
    return QString::fromUtf8(R"({"id":"1","x":)" + value + "}");
}
inline constexpr int preferencesDepth = 1;
inline QByteArray preferencesFile(const QByteArray& value) {
    return "{\"kvprefs.x\":" + value + "}";
}
// The menu answer: an item of a category holding the value.
inline constexpr int menuDepth = 5;
inline QByteArray menuAnswer(const QByteArray& value) {
    return R"({"message":"Success","data":)" +
           asText(R"({"CategoryList":[{"ItemListWidget":[{"ItemName":)" + value + "}]}]}") + "}";
}

} // namespace kvtest::outside
