// The shared HTTP client and the picture loader's manager end while the application object still
// stands: their worker threads must be stopped before the application tears itself down, or a
// late event of theirs reaches an application that is half gone (a crash at process exit).
// Own main: the application object has to end inside the test.
#include "foundation/my_http_overrides.h"
#include "foundation/screens/network_image.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace {

struct EndSeen {
    bool ended = false;
    bool applicationStood = false;
};

void watch(QNetworkAccessManager* manager, EndSeen& seen) {
    QObject::connect(manager, &QObject::destroyed, [&seen] {
        seen.ended = true;
        seen.applicationStood = QCoreApplication::instance() != nullptr;
    });
}

// A request that starts the manager's worker and is answered by a peer that hangs up.
void exercise(QNetworkAccessManager* manager, quint16 port) {
    QNetworkReply* reply =
        manager->get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
}

// One application's life: both managers made, used and, at its end, seen going.
bool oneRun(int argc, char** argv, EndSeen& client, EndSeen& pictures) {
    QApplication app(argc, argv);
    QTcpServer peer;
    if (!peer.listen(QHostAddress::LocalHost)) return false;
    QObject::connect(&peer, &QTcpServer::newConnection, [&peer] {
        while (QTcpSocket* socket = peer.nextPendingConnection()) socket->close();
    });
    QNetworkAccessManager* shared = kv::MyHttpOverrides::createHttpClient();
    watch(shared, client);
    watch(NetworkImage::networkAccessManager(), pictures);
    exercise(shared, peer.serverPort());
    exercise(NetworkImage::networkAccessManager(), peer.serverPort());
    return kv::MyHttpOverrides::createHttpClient() == shared;
}

} // namespace

int main(int argc, char** argv) {
    // Twice: a second application gets managers of its own, ended in the same way.
    for (int run = 1; run <= 2; ++run) {
        EndSeen client;
        EndSeen pictures;
        if (!oneRun(argc, argv, client, pictures)) {
            std::fprintf(stderr, "FAIL run %d: no loopback peer, or the shared client changed\n", run);
            return 1;
        }
        if (!client.ended || !client.applicationStood) {
            std::fprintf(stderr, "FAIL run %d: the shared HTTP client outlived the application\n", run);
            return 1;
        }
        if (!pictures.ended || !pictures.applicationStood) {
            std::fprintf(stderr, "FAIL run %d: the picture loader's manager outlived the application\n", run);
            return 1;
        }
    }
    std::puts("PASS: both managers ended while the application stood, in each of two runs");
    return 0;
}
