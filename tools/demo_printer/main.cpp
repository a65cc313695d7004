// A demo receipt printer: listens on 127.0.0.1 (port 9100 unless told), and keeps each ticket
// received, one per connection, as ticket-NNNN.bin (the bytes) and ticket-NNNN.txt (what the
// paper would show) in its folder.
#include "esc_pos/esc_pos_decoder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

namespace {

// Accepts connections on the loopback address and stores what each one sends, both raw and as
// readable text. After checking its options, main listens and collects the bytes of a connection
// until the client disconnects, since the closing is what marks the end of a ticket. The raw bytes
// then go to one file, and their decoded form from demoPrinterPaper to another. Writing replaces
// an existing file and reports false when the file cannot be opened or takes fewer bytes than
// given. The handlers run on the one event loop, so the ticket counter needs no lock.
bool demoPrinterWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The paper as a person reads it: the lines' text, the cut, the pictures and the drawer kick.
QByteArray demoPrinterPaper(const QByteArray& bytes) {
    const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(bytes);
    QStringList paper;
    for (const kvtest::EscPosItem& item : decoded.items) {
        switch (item.kind) {
        case kvtest::EscPosItem::Kind::Line:
            paper << item.lineText();
            break;
        case kvtest::EscPosItem::Kind::Cut:
            paper << QStringLiteral("~~~~~~~~ cut ~~~~~~~~");
            break;
        case kvtest::EscPosItem::Kind::Kick:
            paper << QStringLiteral("[cash drawer opens]");
            break;
        case kvtest::EscPosItem::Kind::Image:
            paper << QStringLiteral("[picture %1 x %2 dots]")
                         .arg(item.imageWidth)
                         .arg(item.imageHeight);
            break;
        // Resets, feeds and beeps add no line to the text.
        default:
            break;
        }
    }
    // Items decoded before the error are already in the list, so the note follows the part of the
    // ticket that could be read.
    if (!decoded.ok())
        paper << QStringLiteral("[unreadable bytes from %1: %2]")
                     .arg(decoded.errorOffset)
                     .arg(decoded.error);
    return (paper.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo receipt printer on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("9100"));
    const QCommandLineOption dirOption(QStringLiteral("dir"),
                                       QStringLiteral("Folder the tickets are kept in."),
                                       QStringLiteral("DIR"), QStringLiteral("."));
    parser.addOption(portOption);
    parser.addOption(dirOption);
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // Without the upper bound the cast to quint16 below would wrap: 65536 would become 0 and
    // listen on any free port.
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "invalid --port\n");
        return 2;
    }
    const QDir folder(parser.value(dirOption));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder.absolutePath())) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder.absolutePath()));
        return 2;
    }

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, quint16(port))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u: %s\n", port,
                     qPrintable(server.errorString()));
        return 1;
    }
    // Counting restarts with each run, so a new run in the same folder replaces ticket-0001 and
    // onwards.
    int tickets = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // Several connections may be waiting by the time the handler runs, so it takes them until
        // none is left.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // Both handlers of this socket share the buffer; the disconnect handler deletes it.
            auto* received = new QByteArray;
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [socket, received] { received->append(socket->readAll()); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [&, socket, received] {
                // Picks up bytes that are still unread when the connection closes.
                received->append(socket->readAll());
                // A connection that sent nothing is a printer search looking for us.
                if (!received->isEmpty()) {
                    // The number is padded to four digits, so the seventh ticket is ticket-0007.
                    // It goes up only for connections that sent something, which leaves no gaps.
                    const QString name = folder.filePath(
                        QStringLiteral("ticket-%1").arg(++tickets, 4, 10, QLatin1Char('0')));
                    // The text file is tried only after the raw bytes are written.
                    const bool kept = demoPrinterWrite(name + QStringLiteral(".bin"), *received) &&
                                      demoPrinterWrite(name + QStringLiteral(".txt"),
                                                       demoPrinterPaper(*received));
                    std::printf("%s %s (%lld bytes)\n", kept ? "printed" : "could not keep",
                                qPrintable(name + QStringLiteral(".txt")),
                                static_cast<long long>(received->size()));
                    // Output to a pipe is buffered, so without the flush a program reading it
                    // would see the line late.
                    std::fflush(stdout);
                }
                delete received;
                // The socket is still emitting its signal here, so it must not be deleted
                // directly.
                socket->deleteLater();
            });
        }
    });
    // Prints the port actually bound, which a caller that passed 0 cannot know otherwise.
    std::printf("listening %u\n", unsigned(server.serverPort()));
    std::fflush(stdout);
    return app.exec();
}
