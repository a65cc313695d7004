// A real HTTP proxy on 127.0.0.1 in front of a local server that damages answers on request, as a
// flaky network or a misbehaving gateway would: the request reaches the server, its answer is then
// lost, cut short, garbled, replaced by a web page, withheld or bloated.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace kvtest {

class AnswerProxy : public QObject {
    Q_OBJECT
public:
    // Every mode but PassThrough forwards the request first and waits for the whole answer, so
    // the server has done whatever the request asks before the damage.
    enum class Mode {
        PassThrough,
        DropAnswer,   // closes the connection without a word
        CutShort,     // the head and half of the body, then a close
        WrongCharset, // the body re-encoded as UTF-16 under "charset=utf-16"
        HtmlPage,     // status 200, a small text/html page in place of the answer
        NeverAnswer,  // keeps the connection open and says nothing
        Bloated,      // the answer's body padded with blanks to bloatBytes bytes
    };
    struct Damage {
        Mode mode = Mode::PassThrough;
        qint64 bloatBytes = 0; // Bloated only
    };

    // upstreamPort: the server on 127.0.0.1 the requests go on to.
    explicit AnswerProxy(quint16 upstreamPort, QObject* parent = nullptr);
    ~AnswerProxy() override;

    bool start();
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    // Points both back-end address settings at the proxy (kv::Settings overrides).
    void useAsBackends() const;

    // What requests to a path (exactly, without the query) get: the queued damages in order,
    // then the path's standing one, then the proxy's (PassThrough unless set).
    void queue(const QString& path, Damage damage);
    void setFor(const QString& path, Damage damage);
    void setDefault(Damage damage) { m_default = damage; }

    // The paths of the requests received, in order, and what each got.
    struct Seen {
        QString path;
        Mode mode;
    };
    const QList<Seen>& seen() const { return m_seen; }
    int countOf(const QString& path) const;

private:
    void accept();
    void readRequest(QTcpSocket* client);
    void forward(QTcpSocket* client, QByteArray request, Damage damage);
    void answer(QTcpSocket* client, const QByteArray& head, QByteArray body, Damage damage);
    Damage damageFor(const QString& path);

    quint16 m_upstreamPort;
    QTcpServer m_server;
    Damage m_default;
    QHash<QString, QList<Damage>> m_queued;
    QHash<QString, Damage> m_standing;
    QList<Seen> m_seen;
};

} // namespace kvtest
