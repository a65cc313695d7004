// Runs the local back end on its own: the demo shop, then any fixtures from a folder, and the
// place search on an address of its own.
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/online_order_endpoints.h"
#include "local_backend/place_search_endpoints.h"
#include "local_backend/signup_endpoints.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Sets everything up before the event loop starts: options, demo shop, fixtures, both servers,
// then the output the run command reads. Returns 2 for an invalid option value, 1 when a server
// cannot listen, and otherwise the event loop's result.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in for both Kavrello back ends on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption fixturesOption(
        QStringLiteral("fixtures"),
        QStringLiteral("Folder whose files answer at their relative paths."),
        QStringLiteral("DIR"));
    // Read leniently further down: text that is not a number counts as 0 and a negative value is
    // raised to 0, whereas a bad port or item count ends the run.
    const QCommandLineOption followUpOption(
        QStringLiteral("follow-up-delay-ms"),
        QStringLiteral("How long after the waiting web order is taken the next one arrives."),
        QStringLiteral("MS"), QStringLiteral("30000"));
    const QCommandLineOption mailboxOption(
        QStringLiteral("mailbox"),
        QStringLiteral("File the sign-up's mails (codes, password resets) are appended to."),
        QStringLiteral("FILE"));
    const QCommandLineOption menuItemsOption(
        QStringLiteral("menu-items"),
        QStringLiteral("Adds a big generated menu of N items to the demo shop (0: none)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption placeKeyOption(
        QStringLiteral("place-search-key"),
        QStringLiteral("The key the place search accepts (default: the demo key)."),
        QStringLiteral("KEY"), kvtest::PlaceSearchService::demoKey());
    parser.addOption(portOption);
    parser.addOption(mailboxOption);
    parser.addOption(placeKeyOption);
    parser.addOption(followUpOption);
    parser.addOption(fixturesOption);
    parser.addOption(menuItemsOption);
    // Ends the program itself for --help or an unknown option, so nothing below runs then.
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range is checked before the cast to 16 bits, which would otherwise turn 70000 into 4464
    // without a word.
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "invalid --port\n");
        return 2;
    }

    bool menuItemsOk = false;
    const int menuItems = parser.value(menuItemsOption).toInt(&menuItemsOk);
    // Zero is valid and is the default; only negative numbers and text that is not a number are
    // refused.
    if (!menuItemsOk || menuItems < 0) {
        std::fprintf(stderr, "invalid --menu-items\n");
        return 2;
    }

    kvtest::LocalBackend backend;
    // The order matters: the big menu extends the demo shop's catalogue, so the shop has to be
    // there first.
    kvtest::installDemoShop(backend);
    kvtest::installBigDemoMenu(backend, menuItems);
    // Loaded after the demo shop, so a fixture file with the path of a demo endpoint replaces that
    // endpoint.
    if (parser.isSet(fixturesOption)) {
        const int loaded = backend.loadFixtures(parser.value(fixturesOption));
        std::printf("Loaded %d fixture files\n", loaded);
    }
    if (auto* signup = backend.findChild<kvtest::SignupService*>())
        signup->setMailboxPath(parser.value(mailboxOption));
    // A second server on a free port of its own. Its requests are not printed, because only the
    // main back end's signal is connected below, and the service is its child, so it is deleted
    // along with it.
    kvtest::LocalBackend places;
    new kvtest::PlaceSearchService(places, parser.value(placeKeyOption), &places);
    if (!places.start()) {
        std::fprintf(stderr, "cannot start the place search on 127.0.0.1\n");
        return 1;
    }
    if (!backend.start(quint16(port))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // Prints one line per request. The flush matters when the output goes to a pipe, where lines
    // would otherwise sit in the buffer.
    QObject::connect(&backend, &kvtest::LocalBackend::requestReceived, [](const QString& path) {
        std::printf("%s\n", path.toUtf8().constData());
        std::fflush(stdout);
    });
    // Arriving web orders are announced as the real-time peer's command lines; the run command
    // passes the lines that start with "emit " on to the peer.
    if (auto* webOrders = backend.findChild<kvtest::OnlineOrderService*>()) {
        // The next customer orders a while (half a minute) after the waiting web order is taken.
        webOrders->arrangeFollowUpOrder([] { return kvtest::demoWebOrder(5002); },
                                        qMax(0, parser.value(followUpOption).toInt()));
        QObject::connect(
            webOrders, &kvtest::OnlineOrderService::webOrderAnnounced, [](const QString& orderId) {
                // dump() adds the quotes and escapes, so order 5002 is printed as emit sendOrderId
                // "5002", a JSON string on a single line.
                const std::string id = nlohmann::ordered_json(orderId.toStdString()).dump();
                std::printf("emit sendOrderId %s\n", id.c_str());
                std::fflush(stdout);
            });
    }
    // Before the listening line, which the run command waits for.
    std::printf("Place search on %s\n", places.baseUrl().toUtf8().constData());
    // Read from the running server, so with --port 0 this shows the port really bound.
    std::printf("Listening on %s\n", backend.baseUrl().toUtf8().constData());
    std::fflush(stdout);
    // Requests are answered only from this loop; a client that connects earlier waits until it
    // runs.
    return app.exec();
}
