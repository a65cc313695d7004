// A real HTTP server on 127.0.0.1 that plays both back ends for tests and the demo shop.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>

#include <QMetaType>
#include <functional>

namespace kvtest {

// Holds answers back until the test lets them go, so an answer arrives exactly when the test
// wants it: after the page that asked was closed, rebuilt or replaced, or after a later answer.
class AnswerHold : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Sends every answer held so far, in the order they were held; later ones go at once.
    void release();
    bool released() const { return m_released; }
    int held() const { return m_held; } // answers waiting for the release
    void count() { ++m_held; }

signals:
    void releasing();

private:
    bool m_released = false;
    int m_held = 0;
};

// What the server does with one request.
struct Answer {
    enum class Kind {
        Respond, // status, headers and body (after delayMs)
        Stall,   // keeps the connection open and never answers
        // Closes the connection without a word, after reading the request. Qt's client sends a
        // plain read once more when a connection closes before any answer, so script a drop for
        // both tries or let the retry meet the next answer on purpose; a request that changes
        // something (every POST) is sent once and fails.
        Drop,
    };
    Kind kind = Kind::Respond;
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json; charset=utf-8"); // empty: none
    int delayMs = 0;
    QList<QPair<QByteArray, QByteArray>> extraHeaders; // sent after Content-Type
    QPointer<AnswerHold> hold; // set: sent once the hold is released (then after delayMs)

    static Answer json(const nlohmann::ordered_json& body, int status = 200);
    static Answer bytes(QByteArray body, QByteArray contentType, int status = 200);
    static Answer withStatus(int status, QByteArray body = {});
    static Answer stall();
    static Answer drop();
    // A redirect to another address (absolute, or a path on this server).
    static Answer redirect(const QByteArray& location, int status = 302);
    Answer delayed(int ms) const;
    Answer heldBy(AnswerHold* hold) const;
};

// The first back end's envelope (message, data, count, response_code).
nlohmann::ordered_json apiEnvelope(const nlohmann::ordered_json& data,
                                   const std::string& message = "Success",
                                   const nlohmann::ordered_json& count = nullptr,
                                   const nlohmann::ordered_json& responseCode = "1");
// The second back end's envelope (success, data, message, responseCode).
nlohmann::ordered_json newApiEnvelope(const nlohmann::ordered_json& data, bool success = true,
                                      const std::string& message = "Success",
                                      std::int64_t responseCode = 200);

struct RecordedRequest {
    QByteArray method;
    QString path;        // decoded
    QByteArray rawQuery; // exactly as it arrived, percent-encoding and all
    // Decoded the way the real servers decode a query: split at "&" and the first "=", then "+"
    // as a blank and %XX as a byte. A value only arrives intact if the client encoded it.
    QList<QPair<QString, QString>> queryItems;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QString queryValue(const QString& name) const; // first item of that name; null if none
    bool hasQueryItem(const QString& name) const;
    QByteArray header(const QByteArray& name) const; // case-insensitive
};

using Handler = std::function<Answer(const RecordedRequest&)>;

class LocalBackend : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit LocalBackend(QObject* parent = nullptr);

    // Listens on 127.0.0.1; port 0 takes any free port. False when the port is taken.
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    // Points both back-end address settings at this server (kv::Settings overrides).
    void useAsBackends() const;

    // One line per endpoint: a fixed answer or a small handler. Paths match exactly.
    void setAnswer(const QString& path, Answer answer);
    void setHandler(const QString& path, Handler handler);
    // Scripted answers for the next requests to a path, used in order before the fixed one.
    void queueAnswer(const QString& path, Answer answer);
    // Every file under dir answers at its relative path; "x.json" answers at "x" too.
    // Returns the number of files loaded.
    int loadFixtures(const QString& dir);

    const QList<RecordedRequest>& requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    // A port nothing listens on, for refused-connection cases.
    static quint16 unusedPort();

signals:
    void requestReceived(const QString& path);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Answer answerFor(const RecordedRequest& request);

    quint16 m_port = 0;
    QHash<QString, Handler> m_handlers;
    QHash<QString, QList<Answer>> m_queued;
    QList<RecordedRequest> m_requests;
};

} // namespace kvtest

Q_DECLARE_METATYPE(kvtest::Answer)
