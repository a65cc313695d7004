/*
 * Records each request, picks an answer for its path and writes that answer straight to the socket
 * as HTTP/1.1 bytes. handleRequest drives this: it fills a RecordedRequest, stores it, asks
 * answerFor for an Answer, announces the path and then acts on the answer's kind. answerFor tries
 * the path's queued answers, then its handler, then falls back to a 404. setAnswer, setHandler,
 * queueAnswer and loadFixtures fill the two maps it reads, both keyed by the decoded path. Delayed
 * and held answers use the socket as their context object, so they vanish with it.
 */
#include "local_backend/local_backend.h"

#include "foundation/settings.h"

#include <QDirIterator>
#include <QFile>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kvtest {
namespace {

// A status missing here still gets a phrase, so 418 goes out as "HTTP/1.1 418 Status"; clients act
// on the number.
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Content-Length counts the body's bytes, not characters, and tells the client where the answer
// ends while the connection stays open. Without it a client would wait for the connection to
// close.
QByteArray responseBytes(const Answer& answer) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                     reasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty()) out += "Content-Type: " + answer.contentType + "\r\n";
    for (const auto& [name, value] : answer.extraHeaders)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    out += answer.body;
    return out;
}

// The plus signs go first: "a+b%2Bc" becomes "a b%2Bc" and then "a b+c". Decoding the percent
// codes first would turn the encoded plus into a blank as well.
QString formDecoded(QByteArray part) {
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// Goes by the file name's ending alone, in any case, and never looks at the content; an unknown
// ending is served as plain bytes.
QByteArray contentTypeFor(const QString& fileName) {
    const QString lower = fileName.toLower();
    if (lower.endsWith(u".json")) return "application/json; charset=utf-8";
    if (lower.endsWith(u".html") || lower.endsWith(u".htm")) return "text/html; charset=utf-8";
    if (lower.endsWith(u".txt")) return "text/plain; charset=utf-8";
    if (lower.endsWith(u".png")) return "image/png";
    if (lower.endsWith(u".jpg") || lower.endsWith(u".jpeg")) return "image/jpeg";
    if (lower.endsWith(u".mp3")) return "audio/mpeg";
    return "application/octet-stream";
}

} // namespace

// The content type stays at the struct's JSON default. dump() writes compact text and throws if a
// string in the body is not valid UTF-8.
Answer Answer::json(const nlohmann::ordered_json& body, int status) {
    Answer answer;
    answer.status = status;
    answer.body = QByteArray::fromStdString(body.dump());
    return answer;
}

Answer Answer::bytes(QByteArray body, QByteArray contentType, int status) {
    Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.contentType = std::move(contentType);
    return answer;
}

Answer Answer::withStatus(int status, QByteArray body) {
    return bytes(std::move(body), QByteArrayLiteral("text/plain; charset=utf-8"), status);
}

Answer Answer::stall() {
    Answer answer;
    answer.kind = Kind::Stall;
    return answer;
}

Answer Answer::drop() {
    Answer answer;
    answer.kind = Kind::Drop;
    return answer;
}

Answer Answer::redirect(const QByteArray& location, int status) {
    Answer answer = withStatus(status);
    answer.extraHeaders.append({QByteArrayLiteral("Location"), location});
    return answer;
}

// Changes a copy, so calls can be chained and one base answer reused. Combined with heldBy, the
// delay starts at the release, not at the request.
Answer Answer::delayed(int ms) const {
    Answer answer = *this;
    answer.delayMs = ms;
    return answer;
}

// The answer keeps only a weak pointer. If the hold is destroyed before the request arrives, the
// answer goes out at once; if it is destroyed while the answer waits, the answer is never sent.
Answer Answer::heldBy(AnswerHold* by) const {
    Answer answer = *this;
    answer.hold = by;
    return answer;
}

// The flag is set before the signal, so a request handled during the release is no longer held.
// Each waiting answer is connected for one shot, so a second call sends nothing twice.
void AnswerHold::release() {
    m_released = true;
    m_held = 0;
    emit releasing();
}

// A null "data" or "count" still appears in the object as null. The response code is a string by
// default here, but a number in newApiEnvelope.
nlohmann::ordered_json apiEnvelope(const nlohmann::ordered_json& data, const std::string& message,
                                   const nlohmann::ordered_json& count,
                                   const nlohmann::ordered_json& responseCode) {
    return {
        {"message", message}, {"data", data}, {"count", count}, {"response_code", responseCode}};
}

nlohmann::ordered_json newApiEnvelope(const nlohmann::ordered_json& data, bool success,
                                      const std::string& message, std::int64_t responseCode) {
    return {
        {"success", success}, {"data", data}, {"message", message}, {"responseCode", responseCode}};
}

QString RecordedRequest::queryValue(const QString& name) const {
    for (const auto& item : queryItems)
        if (item.first == name) return item.second;
    return {};
}

// Tells an item without a value, as in "?a", from a missing one; queryValue gives a null string
// for both.
bool RecordedRequest::hasQueryItem(const QString& name) const {
    for (const auto& item : queryItems)
        if (item.first == name) return true;
    return false;
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

LocalBackend::LocalBackend(QObject* parent) : QAbstractHttpServer(parent) {}

// listen returns the port it really bound, or 0 on failure. With port 0 asked for, m_port
// therefore holds the system's choice, and baseUrl is only usable after this call.
bool LocalBackend::start(quint16 port) {
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString LocalBackend::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// Call after start: the address is copied into the settings now, with the port known at this
// moment.
void LocalBackend::useAsBackends() const {
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::FirstBackendUrl), baseUrl());
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::SecondBackendUrl), baseUrl());
}

// Replaces whatever handler the path had. Every request gets its own copy of the answer.
void LocalBackend::setAnswer(const QString& path, Answer answer) {
    m_handlers.insert(path,
                      [answer = std::move(answer)](const RecordedRequest&) { return answer; });
}

void LocalBackend::setHandler(const QString& path, Handler handler) {
    m_handlers.insert(path, std::move(handler));
}

void LocalBackend::queueAnswer(const QString& path, Answer answer) {
    m_queued[path].append(std::move(answer));
}

// Files are read into memory once, so later edits on disk are not seen. A fixture replaces an
// earlier answer or handler on the same path; a file that cannot be opened is skipped and not
// counted.
int LocalBackend::loadFixtures(const QString& dir) {
    int loaded = 0;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        // The leading slash matches the form of request paths: "api/list.json" under dir answers
        // at "/api/list.json" and, with five characters chopped, at "/api/list".
        const QString path = u'/' + QDir(dir).relativeFilePath(file);
        const Answer answer = Answer::bytes(f.readAll(), contentTypeFor(file));
        setAnswer(path, answer);
        if (path.endsWith(u".json")) setAnswer(path.chopped(5), answer);
        ++loaded;
    }
    return loaded;
}

QList<RecordedRequest> LocalBackend::requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const auto& r : m_requests)
        if (r.path == path) out.append(r);
    return out;
}

// Lets the system pick a free port, reads it while the probe still listens, since closing resets
// it, and then gives it up again.
quint16 LocalBackend::unusedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// A used-up queue stays in the map as an empty list, hence the isEmpty check before taking from
// it.
Answer LocalBackend::answerFor(const RecordedRequest& request) {
    if (auto queued = m_queued.find(request.path); queued != m_queued.end() && !queued->isEmpty())
        return queued->takeFirst();
    if (auto handler = m_handlers.constFind(request.path); handler != m_handlers.constEnd())
        return (*handler)(request);
    return Answer::withStatus(404, "No fixture for " + request.path.toUtf8());
}

bool LocalBackend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    RecordedRequest recorded;
    // The enum key reads "Get" or "Post"; upper case gives the usual HTTP spelling.
    recorded.method = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                     int(request.method())))
                          .toUpper();
    recorded.path = request.url().path(QUrl::FullyDecoded);
    // Kept encoded so that splitting comes before decoding: "name=A%26B&x" yields "name" with
    // "A&B", and "x" with a null value. Decoded first, the "&" inside the value would split it.
    recorded.rawQuery = request.url().query(QUrl::FullyEncoded).toLatin1();
    if (!recorded.rawQuery.isEmpty()) {
        const auto parts = recorded.rawQuery.split('&');
        for (const QByteArray& part : parts) {
            const qsizetype eq = part.indexOf('=');
            recorded.queryItems.append(
                eq < 0 ? qMakePair(formDecoded(part), QString())
                       : qMakePair(formDecoded(part.left(eq)), formDecoded(part.mid(eq + 1))));
        }
    }
    recorded.headers = request.headers();
    recorded.body = request.body();
    // Stored before the answer is chosen, so a handler that reads requests() already finds this
    // one.
    m_requests.append(recorded);

    const Answer answer = answerFor(recorded);
    // Emitted after the answer is chosen but before it is sent. A listener that changes the path's
    // answer affects the next request, while one that releases the hold lets this answer go at
    // once.
    emit requestReceived(recorded.path);

    switch (answer.kind) {
    case Answer::Kind::Stall:
        break; // the client's time-out, or the server's end, closes the connection
    case Answer::Kind::Drop:
        // Queued: the server still holds the socket while this handler runs.
        QTimer::singleShot(0, socket, [socket] { socket->abort(); });
        break;
    case Answer::Kind::Respond: {
        // The bytes are built now, so a held or delayed answer keeps the content it had when the
        // request came in.
        QByteArray bytes = responseBytes(answer);
        const int delayMs = answer.delayMs;
        auto send = [socket, delayMs, bytes = std::move(bytes)] {
            if (delayMs > 0)
                QTimer::singleShot(delayMs, socket, [socket, bytes] { socket->write(bytes); });
            else
                socket->write(bytes);
        };
        if (answer.hold && !answer.hold->released()) {
            // A connection the client closed meanwhile takes its held answer with it.
            answer.hold->count();
            QObject::connect(answer.hold, &AnswerHold::releasing, socket, std::move(send),
                             Qt::SingleShotConnection);
        } else {
            send();
        }
        break;
    }
    }
    // True for stalled and dropped requests too; false would make the base class call
    // missingHandler, which writes a 404.
    return true;
}

// Unknown paths do not come here: answerFor gives them a 404 of its own that names the path.
void LocalBackend::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    socket->write(responseBytes(Answer::withStatus(404)));
}

} // namespace kvtest
