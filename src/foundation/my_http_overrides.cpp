#include "foundation/my_http_overrides.h"

#include "foundation/answer_bound.h"
#include "foundation/backend_urls.h"
#include "foundation/settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>

#include <QCoro/QCoroNetworkReply>

#include <algorithm>
#include <memory>
#include <utility>

namespace kv {
namespace {

QPointer<QNetworkAccessManager> g_client;
QList<QPointer<QNetworkAccessManager>> g_endAtExit;
int g_requestsInFlight = 0;

// Runs from the application object's destructor before it stops being the application, so each
// manager stops its worker thread while events can still be delivered.
void endApplicationManagers() {
    const QList<QPointer<QNetworkAccessManager>> managers = std::exchange(g_endAtExit, {});
    for (const QPointer<QNetworkAccessManager>& manager : managers)
        delete manager.data();
}

struct HttpInFlight {
    HttpInFlight() { ++g_requestsInFlight; }
    ~HttpInFlight() { --g_requestsInFlight; }
    HttpInFlight(const HttpInFlight&) = delete;
    HttpInFlight& operator=(const HttpInFlight&) = delete;
};

// The body of a request that goes out at most once. It can be read once and never rewound: when the
// connection closes before the answer, Qt's client must rewind the body to send the request again,
// fails to, and ends the reply with ContentReSendError instead. A GET that changes something
// carries an empty one.
class OncePassBody final : public QIODevice {
public:
    explicit OncePassBody(QByteArray bytes) : m_bytes(std::move(bytes)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override {
        return m_bytes.size() - m_read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, m_bytes.size() - m_read);
        if (count <= 0) return m_read < m_bytes.size() ? 0 : -1;
        std::copy_n(m_bytes.constData() + m_read, count, data);
        m_read += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// A POST with its body, or a GET (body empty) that changes something.
QNetworkReply* sendOnce(QNetworkAccessManager& client, QNetworkRequest request, bool post,
                        QByteArray body) {
    // Without buffering the client reads the body straight from the device, which it then cannot
    // rewind; it needs the length to do without the buffer.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* device = new OncePassBody(std::move(body));
    QNetworkReply* reply =
        post ? client.post(request, device)
             : client.sendCustomRequest(request, QByteArrayLiteral("GET"), device);
    device->setParent(reply); // the client reads it until the reply ends
    return reply;
}

enum class Charset { Unnamed, Utf8, Latin1, Ascii, Unknown };

Charset namedCharset(const QByteArray& contentType) {
    const auto params = contentType.split(';');
    for (qsizetype i = 1; i < params.size(); ++i) {
        const QByteArray param = params[i].trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset") continue;
        QByteArray name = param.mid(eq + 1).trimmed().toLower();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2);
        if (name == "utf-8" || name == "utf8") return Charset::Utf8;
        if (name == "iso-8859-1" || name == "iso_8859-1" || name == "iso8859-1" ||
            name == "latin1" || name == "latin-1" || name == "l1" || name == "cp819" ||
            name == "iso-ir-100")
            return Charset::Latin1;
        if (name == "us-ascii" || name == "ascii") return Charset::Ascii;
        return Charset::Unknown;
    }
    return Charset::Unnamed;
}

QString utf8ElseLatin1(const QByteArray& body) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(body);
}

// Qt's own error texts for HTTP failures carry the whole address, query values included.
QString redacted(QString message, const QUrl& url) {
    if (!url.hasQuery()) return message;
    const QString bare = diagnosticPath(url);
    for (const QString& form : {url.toString(QUrl::FullyEncoded), url.toString(),
                                url.toDisplayString(), url.toString(QUrl::FullyDecoded)})
        message.replace(form, bare);
    for (const QString& query : {url.query(QUrl::FullyEncoded), url.query(QUrl::FullyDecoded),
                                 url.query(QUrl::PrettyDecoded)})
        if (!query.isEmpty()) message.replace(query, QStringLiteral("..."));
    return message;
}

// The causes a transport failure names; requestFailureOf reads the kind back from them.
const QString kNoAnswerWithin = QStringLiteral("no answer within %1 ms");
const QString kRefused = QStringLiteral("connection refused");
const QString kHostNotFound = QStringLiteral("host not found");
const QString kClosed = QStringLiteral("the server closed the connection");
const QString kCutShort = QStringLiteral("the answer was cut short");
const QString kNoNetwork = QStringLiteral("no network");
const QString kTooLarge = QStringLiteral("the answer is larger than %1");
const QString kFailedPrefix = QStringLiteral("Request to %1 failed: %2");

QString transportMessage(const QNetworkReply& reply, const QUrl& url, int timeoutMs,
                         bool answerBegun) {
    QString cause;
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError: // what Qt reports when the transfer time-out fires
    case QNetworkReply::TimeoutError:
        cause = kNoAnswerWithin.arg(timeoutMs);
        break;
    case QNetworkReply::ConnectionRefusedError:
        cause = kRefused;
        break;
    case QNetworkReply::HostNotFoundError:
        cause = kHostNotFound;
        break;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // closed before the answer, and not sent again
        cause = answerBegun ? kCutShort : kClosed;
        break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        cause = kNoNetwork;
        break;
    default:
        cause = answerBegun ? kCutShort : redacted(reply.errorString(), url);
        break;
    }
    return kFailedPrefix.arg(diagnosticPath(url), cause);
}

// A reply that ended with a failure of the connection, even after its status line came: a
// status alone is no answer when the body was cut short.
bool transportFailed(const QNetworkReply& reply) {
    const int code = reply.error();
    return (code >= 1 && code <= 199) || code == QNetworkReply::ContentReSendError;
}

// Read while the answer arrives, so its size is known as it grows. The client keeps no more than
// this many bytes unread, so it stops reading the socket when the bound is passed rather than
// taking in what is left of a large body.
constexpr qint64 kReadChunk = 256 * 1024;

struct Receiving {
    QByteArray body;
    bool tooLarge = false;
};

void watchSize(QNetworkReply* reply, qint64 limit, const std::shared_ptr<Receiving>& state) {
    reply->setReadBufferSize(kReadChunk);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, state] {
        bool known = false;
        const qint64 declared =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > limit && !state->tooLarge) {
            state->tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, limit, state] {
        if (state->tooLarge) return;
        if (state->body.size() + reply->bytesAvailable() > limit) {
            state->tooLarge = true;
            reply->abort();
            return;
        }
        state->body.append(reply->readAll());
    });
}

QCoro::Task<Result<HttpAnswer>> send(QByteArray verb, QUrl url, QByteArray body,
                                     HttpHeaders headers, AnswerText text, RequestEffect effect,
                                     AnswerBound bound) {
    const QString path = diagnosticPath(url);
    qDebug().noquote() << QString::fromLatin1(verb) << path;

    if (auto problem = BackendUrls::unsetProblem(url))
        co_return Error{kFailedPrefix.arg(path, *problem)};
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http"))
        co_return Error{
            kFailedPrefix.arg(path, QStringLiteral("the address is not an http(s) address"))};

    QNetworkRequest request(url);
    const int timeoutMs = requestTimeoutMs();
    request.setTransferTimeout(timeoutMs);
    for (const auto& [name, value] : std::as_const(headers))
        request.setRawHeader(name, value);

    QNetworkAccessManager* client = MyHttpOverrides::createHttpClient();
    const bool post = verb == "POST";
    std::unique_ptr<QNetworkReply, ReplyLaterDeleter> reply(
        post || effect == RequestEffect::Changes
            ? sendOnce(*client, request, post, post ? std::move(body) : QByteArray())
            : client->get(request));
    const auto received = std::make_shared<Receiving>();
    watchSize(reply.get(), bound.bytes, received);
    {
        // Counted until the answer is in, or the request is dropped with its task.
        const HttpInFlight inFlight;
        co_await reply.get();
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (received->tooLarge) {
        const QString message = kFailedPrefix.arg(path, answerTooLargeCause(bound));
        qDebug().noquote() << message;
        co_return Error{message};
    }
    if (!status.isValid() || transportFailed(*reply)) {
        const QString message = transportMessage(*reply, url, timeoutMs, status.isValid());
        qDebug().noquote() << message;
        co_return Error{message};
    }

    HttpAnswer answer;
    answer.statusCode = status.toInt();
    answer.contentType = reply->rawHeader("Content-Type");
    received->body.append(reply->readAll());
    answer.body = std::move(received->body);
    if (text == AnswerText::Decoded)
        answer.text = decodeResponseText(answer.body, answer.contentType);
    if (answer.statusCode != 200)
        // The body stays out: servers echo what they were sent, secrets included.
        qDebug().noquote() << QString::fromLatin1(verb) << path << "answered" << answer.statusCode
                           << QStringLiteral("(%1 bytes)").arg(answer.body.size());
    co_return answer;
}

} // namespace

int httpRequestsInFlight() {
    return g_requestsInFlight;
}

int requestTimeoutMs() {
    constexpr int defaultTimeoutMs = 60000;
    const int ms = Settings::intValue(Settings::RequestTimeoutMs, defaultTimeoutMs);
    return ms > 0 ? ms : defaultTimeoutMs;
}

void ReplyLaterDeleter::operator()(QNetworkReply* reply) const {
    reply->deleteLater();
}

void MyHttpOverrides::install() {
    if (g_client) return;
    g_client = newApplicationManager();
}

QNetworkAccessManager* MyHttpOverrides::newApplicationManager() {
    auto* manager = new QNetworkAccessManager(QCoreApplication::instance());
    if (g_endAtExit.isEmpty()) qAddPostRoutine(endApplicationManagers);
    g_endAtExit.append(manager);
    return manager;
}

bool MyHttpOverrides::isInstalled() {
    return !g_client.isNull();
}

QNetworkAccessManager* MyHttpOverrides::createHttpClient() {
    install();
    return g_client;
}

QCoro::Task<Result<HttpAnswer>> httpGet(QUrl url, AnswerText text) {
    co_return co_await httpGet(std::move(url), RequestEffect::Reads, text);
}

QCoro::Task<Result<HttpAnswer>> httpGet(QUrl url, RequestEffect effect, AnswerText text) {
    QByteArray verb = QByteArrayLiteral("GET");
    HttpHeaders none;
    co_return co_await send(std::move(verb), std::move(url), QByteArray(), std::move(none), text,
                            effect, AnswerBounds::ordinary);
}

QCoro::Task<Result<HttpAnswer>> httpGet(QUrl url, AnswerBound bound, AnswerText text) {
    QByteArray verb = QByteArrayLiteral("GET");
    HttpHeaders none;
    co_return co_await send(std::move(verb), std::move(url), QByteArray(), std::move(none), text,
                            RequestEffect::Reads, bound);
}

QCoro::Task<Result<HttpAnswer>> httpPost(QUrl url, QByteArray body, QByteArray contentType) {
    co_return co_await httpPost(std::move(url), std::move(body), std::move(contentType),
                                AnswerBounds::ordinary);
}

QCoro::Task<Result<HttpAnswer>> httpPost(QUrl url, QByteArray body, QByteArray contentType,
                                         AnswerBound bound) {
    QByteArray verb = QByteArrayLiteral("POST");
    HttpHeaders headers;
    if (!contentType.isEmpty()) headers.append({QByteArrayLiteral("Content-Type"), contentType});
    co_return co_await send(std::move(verb), std::move(url), std::move(body), std::move(headers),
                            AnswerText::Decoded, RequestEffect::Changes, bound);
}

QCoro::Task<Result<HttpAnswer>> httpRequest(QByteArray verb, QUrl url, HttpHeaders headers,
                                            QByteArray body, RequestEffect effect) {
    co_return co_await send(std::move(verb), std::move(url), std::move(body), std::move(headers),
                            AnswerText::Decoded, effect, AnswerBounds::ordinary);
}

QCoro::Task<Result<HttpAnswer>> httpRequest(QByteArray verb, QUrl url, HttpHeaders headers,
                                            QByteArray body, RequestEffect effect,
                                            AnswerBound bound) {
    co_return co_await send(std::move(verb), std::move(url), std::move(body), std::move(headers),
                            AnswerText::Decoded, effect, bound);
}

QCoro::Task<Result<HttpAnswer>> httpPostJson(QUrl url, QByteArray body) {
    QByteArray verb = QByteArrayLiteral("POST");
    HttpHeaders headers{{QByteArrayLiteral("Content-type"), QByteArrayLiteral("application/json")}};
    co_return co_await send(std::move(verb), std::move(url), std::move(body), std::move(headers),
                            AnswerText::Decoded, RequestEffect::Changes, AnswerBounds::ordinary);
}

QString decodeResponseText(const QByteArray& body, const QByteArray& contentType) {
    switch (namedCharset(contentType)) {
    case Charset::Utf8:
        return QString::fromUtf8(body);
    case Charset::Latin1:
        return QString::fromLatin1(body);
    case Charset::Ascii:   // ASCII reads the same either way; mislabelled bytes get the
    case Charset::Unnamed: // rule for bodies without a charset.
    case Charset::Unknown:
        break;
    }
    return utf8ElseLatin1(body);
}

QByteArray decodeResponseUtf8(const QByteArray& body, const QByteArray& contentType) {
    // Both UTF-8 decoders of decodeResponseText drop a leading byte order mark.
    const auto withoutMark = [](const QByteArray& utf8) {
        return utf8.startsWith("\xEF\xBB\xBF") ? utf8.mid(3) : utf8;
    };
    switch (namedCharset(contentType)) {
    case Charset::Utf8:
        // Invalid sequences become replacement characters, as in the text.
        if (body.isValidUtf8()) return withoutMark(body);
        return QString::fromUtf8(body).toUtf8();
    case Charset::Latin1: {
        const bool ascii = std::all_of(body.cbegin(), body.cend(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return ascii ? body : QString::fromLatin1(body).toUtf8();
    }
    case Charset::Ascii:
    case Charset::Unnamed:
    case Charset::Unknown:
        break;
    }
    if (!body.isValidUtf8()) return QString::fromLatin1(body).toUtf8();
    return withoutMark(body);
}

QString answerTooLargeCause(AnswerBound bound) {
    const qint64 kib = 1024;
    const QString size = bound.bytes % kAnswerMiB == 0
                             ? QStringLiteral("%1 MB").arg(bound.bytes / kAnswerMiB)
                         : bound.bytes % kib == 0 ? QStringLiteral("%1 KB").arg(bound.bytes / kib)
                                                  : QStringLiteral("%1 bytes").arg(bound.bytes);
    return kTooLarge.arg(size);
}

RequestFailure requestFailureOf(const Error& error) {
    const QString& message = error.message;
    const qsizetype failed = message.indexOf(u" failed: ");
    if (!message.startsWith(u"Request to ") || failed < 0) return RequestFailure::Unreadable;
    const QStringView cause = QStringView(message).mid(failed + 9);
    const auto startsLike = [&cause](const QString& pattern) {
        return cause.startsWith(QStringView(pattern).left(pattern.indexOf(u'%')));
    };
    if (startsLike(kTooLarge)) return RequestFailure::Unreadable;
    if (cause == kRefused || cause == kHostNotFound || cause == kNoNetwork)
        return RequestFailure::NoConnection;
    if (startsLike(kNoAnswerWithin) || cause == kClosed || cause == kCutShort)
        return RequestFailure::NoAnswer;
    // An address without its base, or a fault of the network layer Qt names in its own words.
    return RequestFailure::NoConnection;
}

QString diagnosticPath(const QUrl& url) {
    return url.path(QUrl::FullyEncoded).isEmpty() ? QStringLiteral("/")
                                                  : url.path(QUrl::FullyEncoded);
}

} // namespace kv
