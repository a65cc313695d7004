// The process-wide HTTP client and the one request path every back-end call goes through.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace kv {

// Start-up installs the client; every request obtains it from here. Certificates are validated
// by Qt's default rules and SSL errors are never ignored, so a bad certificate fails the request.
class MyHttpOverrides {
public:
    // Idempotent: start-up installs twice and both calls leave the same client in place.
    static void install();
    static bool isInstalled();
    // The shared client. Installs it on first use, so a request never fails for want of set-up.
    static QNetworkAccessManager* createHttpClient();
    // A manager of the application's own, ended while the application object still stands:
    // a manager's worker thread must not outlive it, or it reaches a half-torn-down application.
    static QNetworkAccessManager* newApplicationManager();
};

// An answer the server gave, whatever its status.
struct HttpAnswer {
    int statusCode = 0;
    QByteArray contentType;
    QByteArray body;
    QString text; // the body decoded by decodeResponseText (empty for AnswerText::Skipped)
};

// Whether a request fills HttpAnswer::text. A reader of large JSON answers skips it and takes
// the body through decodeResponseUtf8, which spares a round trip through UTF-16.
enum class AnswerText { Decoded, Skipped };

// What a request does on the server. Qt's client sends a request a second time by itself when
// the connection closes before an answer, also after the server has read the request in full;
// for a request that changes something that could count an order twice, so a Changes request
// goes out at most once and such a close is its transport failure. A POST always Changes.
enum class RequestEffect { Reads, Changes };

// GET without headers of its own; an error only for a transport failure, the time-out
// (setting request_timeout_ms, default 60 s) or an address without its base address.
QCoro::Task<Result<HttpAnswer>> httpGet(QUrl url, AnswerText text = AnswerText::Decoded);
// The same GET for an endpoint that may change something on the server (RequestEffect::Changes).
QCoro::Task<Result<HttpAnswer>> httpGet(QUrl url, RequestEffect effect,
                                        AnswerText text = AnswerText::Decoded);
// POST of a body with the content type its request asks for.
QCoro::Task<Result<HttpAnswer>> httpPost(QUrl url, QByteArray body, QByteArray contentType);

// Request headers in the order they are set; a name the client would set itself (User-Agent,
// Connection) replaces the client's own value.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;
// GET or POST (verb "GET" or "POST") with headers of the request's own; a GET sends no body.
QCoro::Task<Result<HttpAnswer>> httpRequest(QByteArray verb, QUrl url, HttpHeaders headers,
                                            QByteArray body = {},
                                            RequestEffect effect = RequestEffect::Reads);
// POST of a JSON body with the one header the second back end's save requests carry,
// "Content-type: application/json", written as it stands.
QCoro::Task<Result<HttpAnswer>> httpPostJson(QUrl url, QByteArray body);

// The charset the content type names (utf-8, iso-8859-1/latin1, us-ascii); without one, or with
// one we cannot decode, UTF-8 when the bytes are valid UTF-8, else Latin-1.
QString decodeResponseText(const QByteArray& body, const QByteArray& contentType);
// The UTF-8 of exactly the text decodeResponseText gives, without building that text: for a
// body that already is that UTF-8 (the usual case) the body itself, shared and not copied.
QByteArray decodeResponseUtf8(const QByteArray& body, const QByteArray& contentType);

// What diagnostics may show of an address: the path, never query values.
QString diagnosticPath(const QUrl& url);

// The requests sent and not answered yet: a test lets them end before it stops.
int httpRequestsInFlight();

// The transfer time-out of every request: the setting request_timeout_ms, 60 s when it is unset or
// not positive.
int requestTimeoutMs();

// Holds a reply for the length of a request; it is deleted later, since its signals may still be
// queued when the request ends.
struct ReplyLaterDeleter {
    void operator()(QNetworkReply* reply) const;
};

} // namespace kv
