/*
 * Relays each HTTP request to the upstream port and hands the answer back whole or damaged.
 * accept() gathers a request until it is complete, picks and records its damage, then forward()
 * sends it on over an upstream connection of its own and collects the answer, which answer()
 * writes to the client. All of this runs in socket signals, so an event loop must turn for
 * anything to move. start() has to succeed before baseUrl() or useAsBackends(), since the port is
 * known only then.
 */
#include "support/answer_proxy.h"

#include "foundation/settings.h"

#include <QHostAddress>
#include <QPointer>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpSocket>

#include <memory>

namespace kvtest {

namespace {

// One HTTP message as far as it has arrived: where its head ends and how long its body is.
struct Framing {
    qsizetype headEnd = -1;    // index after the blank line; -1 until the head is in
    qsizetype bodyLength = -1; // Content-Length; -1 without one
};

// With "POST /x HTTP/1.1", "Content-Length: 2" and the body "{}", the blank line is found at 35,
// so headEnd is 39, bodyLength is 2 and the message is complete at 41 bytes. The last of several
// Content-Length headers counts, and one that is no number reads as 0.
Framing framingOf(const QByteArray& bytes) {
    Framing framing;
    const qsizetype blank = bytes.indexOf("\r\n\r\n");
    if (blank < 0) return framing;
    framing.headEnd = blank + 4;
    const QList<QByteArray> lines = bytes.left(blank).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().toLower() == "content-length")
            framing.bodyLength = lines[i].mid(colon + 1).trimmed().toLongLong();
    }
    return framing;
}

// The head with the named headers taken out and the given ones put in, ending in its blank
// line. Every message through the proxy closes its connection, so no answer is ever waited for
// on a connection the proxy has already closed.
QByteArray rewrittenHead(const QByteArray& head, const QList<QByteArray>& drop,
                         const QList<QPair<QByteArray, QByteArray>>& add) {
    // Names in `drop` must be lower case, because a header's name is lowered before it is looked
    // up there.
    QList<QByteArray> lines = head.trimmed().split('\n');
    QByteArray out = lines.value(0).trimmed() + "\r\n";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = colon > 0 ? line.left(colon).trimmed().toLower() : QByteArray();
        if (line.isEmpty() || drop.contains(name)) continue;
        out += line + "\r\n";
    }
    for (const auto& [name, value] : add)
        out += name + ": " + value + "\r\n";
    return out + "\r\n";
}

// "POST /x?a=1 HTTP/1.1" gives "/x". Percent escapes stay as sent, and a request line without a
// target gives an empty path.
QString requestPath(const QByteArray& head) {
    const QList<QByteArray> parts = head.left(head.indexOf('\r')).split(' ');
    const QByteArray target = parts.value(1);
    return QString::fromUtf8(
        target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')));
}

} // namespace

AnswerProxy::AnswerProxy(quint16 upstreamPort, QObject* parent)
    : QObject(parent), m_upstreamPort(upstreamPort) {
    connect(&m_server, &QTcpServer::newConnection, this, &AnswerProxy::accept);
}

AnswerProxy::~AnswerProxy() = default;

// No port is given, so the system picks a free one.
bool AnswerProxy::start() {
    return m_server.listen(QHostAddress::LocalHost);
}

QString AnswerProxy::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void AnswerProxy::useAsBackends() const {
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::FirstBackendUrl), baseUrl());
    kv::Settings::setOverride(QString::fromLatin1(kv::Settings::SecondBackendUrl), baseUrl());
}

void AnswerProxy::queue(const QString& path, Damage damage) {
    m_queued[path].append(damage);
}

void AnswerProxy::setFor(const QString& path, Damage damage) {
    m_standing.insert(path, damage);
}

int AnswerProxy::countOf(const QString& path) const {
    int count = 0;
    for (const Seen& seen : m_seen)
        if (seen.path == path) ++count;
    return count;
}

// Uses up a queued damage, so it must run once per request. A path whose queue has run dry keeps
// an empty list in m_queued, hence the check before takeFirst().
AnswerProxy::Damage AnswerProxy::damageFor(const QString& path) {
    auto queued = m_queued.find(path);
    if (queued != m_queued.end() && !queued->isEmpty()) return queued->takeFirst();
    return m_standing.value(path, m_default);
}

void AnswerProxy::accept() {
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        client->setParent(this);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // The buffer is shared with the lambda so that a request arriving in several pieces adds
        // up across readyRead signals.
        auto pending = std::make_shared<QByteArray>();
        connect(client, &QTcpSocket::readyRead, this, [this, client, pending] {
            if (pending->isNull() && client->property("kvtestForwarded").toBool()) {
                client->readAll(); // one request per connection; the rest is not read
                return;
            }
            pending->append(client->readAll());
            const Framing framing = framingOf(*pending);
            if (framing.headEnd < 0) return;
            if (pending->size() < framing.headEnd + std::max<qsizetype>(0, framing.bodyLength))
                return;
            client->setProperty("kvtestForwarded", true);
            QByteArray request = std::exchange(*pending, QByteArray());
            const QString path = requestPath(request.left(framing.headEnd));
            const Damage damage = damageFor(path);
            // Recorded before forwarding, so seen() lists a request even when the upstream server
            // cannot be reached.
            m_seen.append({path, damage.mode});
            forward(client, std::move(request), damage);
        });
    }
}

void AnswerProxy::forward(QTcpSocket* client, QByteArray request, Damage damage) {
    const Framing framing = framingOf(request);
    const QByteArray head =
        rewrittenHead(request.left(framing.headEnd), {"connection"}, {{"Connection", "close"}});
    const QByteArray outgoing = head + request.mid(framing.headEnd);

    auto* upstream = new QTcpSocket(this);
    auto received = std::make_shared<QByteArray>();
    // The full length, the upstream's close and a socket error can each end the exchange, and more
    // than one may happen. The flag is shared by the copies of `finish`, so the first to run
    // answers and the rest do nothing.
    auto done = std::make_shared<bool>(false);
    // The client may hang up and be deleted while the upstream still works; the guarded pointer
    // then turns null and the answer is discarded.
    QPointer<QTcpSocket> to(client);
    const auto finish = [this, to, upstream, received, done, damage] {
        if (*done) return;
        *done = true;
        upstream->disconnect(this);
        upstream->deleteLater();
        if (!to) return;
        const Framing answer = framingOf(*received);
        if (answer.headEnd < 0) {
            to->disconnectFromHost(); // the server itself said nothing
            return;
        }
        this->answer(to, received->left(answer.headEnd), received->mid(answer.headEnd), damage);
    };
    connect(upstream, &QTcpSocket::connected, upstream,
            [upstream, outgoing] { upstream->write(outgoing); });
    connect(upstream, &QTcpSocket::readyRead, this, [upstream, received, finish] {
        received->append(upstream->readAll());
        const Framing answer = framingOf(*received);
        // Only an answer with a Content-Length can be seen to be complete here. One without it
        // ends when the upstream closes, which the "Connection: close" sent with the request asks
        // for.
        if (answer.headEnd >= 0 && answer.bodyLength >= 0 &&
            received->size() >= answer.headEnd + answer.bodyLength)
            finish();
    });
    connect(upstream, &QTcpSocket::disconnected, this, finish);
    connect(upstream, &QTcpSocket::errorOccurred, this,
            [finish](QAbstractSocket::SocketError) { finish(); });
    upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
}

void AnswerProxy::answer(QTcpSocket* client, const QByteArray& head, QByteArray body,
                         Damage damage) {
    // The server's own framing headers come out and a length computed here goes in, so each mode
    // decides what the client is told to expect.
    const QList<QByteArray> framingHeaders{"connection", "content-length", "transfer-encoding"};
    const auto framed = [&](const QByteArray& h, qsizetype length,
                            QList<QPair<QByteArray, QByteArray>> extra = {}) {
        using Header = QPair<QByteArray, QByteArray>;
        extra.append(Header(QByteArrayLiteral("Content-Length"), QByteArray::number(length)));
        extra.append(Header(QByteArrayLiteral("Connection"), QByteArrayLiteral("close")));
        return rewrittenHead(h, framingHeaders, extra);
    };
    switch (damage.mode) {
    case Mode::PassThrough:
        client->write(framed(head, body.size()) + body);
        break;
    case Mode::DropAnswer:
        break;
    // A 33-byte body is announced as 33 bytes and sent as 16. An empty body has nothing to lose
    // and arrives complete.
    case Mode::CutShort: {
        // The head promises the whole body; half of it comes.
        client->write(framed(head, body.size()) + body.left(body.size() / 2));
        break;
    }
    // An ASCII body doubles in size, 33 bytes becoming 66, so the length must be taken from the
    // re-encoded bytes. No byte order mark is written, which leaves the charset in the header as
    // the only sign of the encoding.
    case Mode::WrongCharset: {
        QStringDecoder fromUtf8(QStringDecoder::Utf8);
        QStringEncoder toUtf16(QStringEncoder::Utf16LE);
        const QByteArray garbled = toUtf16(fromUtf8(body));
        const QByteArray withCharset = rewrittenHead(
            head, {"content-type"}, {{"Content-Type", "application/json; charset=utf-16"}});
        client->write(framed(withCharset, garbled.size()) + garbled);
        break;
    }
    // Built from a fresh status line, so the server's status and headers are lost too: even an
    // error from it reaches the client as 200.
    case Mode::HtmlPage: {
        const QByteArray page = "<html><head><title>Gateway</title></head>"
                                "<body><p>The service is busy. Try again later.</p></body></html>";
        const QByteArray html = rewrittenHead("HTTP/1.1 200 OK\r\n", {},
                                              {{"Content-Type", "text/html; charset=utf-8"}});
        client->write(framed(html, page.size()) + page);
        break;
    }
    // Returning skips the close below. The socket lives on until the client disconnects, when the
    // connection made in accept() deletes it.
    case Mode::NeverAnswer:
        return; // the client ends it, by its time-out
    // Blanks after a JSON value are legal, so such a body still parses. A bloatBytes no larger
    // than the body changes nothing.
    case Mode::Bloated: {
        if (damage.bloatBytes > body.size()) body.append(damage.bloatBytes - body.size(), ' ');
        client->write(framed(head, body.size()) + body);
        break;
    }
    }
    // Qt closes the socket only after the bytes written above have gone out.
    client->disconnectFromHost();
}

} // namespace kvtest
