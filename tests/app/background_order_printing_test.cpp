// The background task's automatic print as the application fills it in: the order the
// notification names is looked up among the shop's new web orders, and its bill goes to the
// saved receipt printer.
#include "app/background_order_printing.h"
#include "support/event_turns.h"

#include "../online/online_test_fixture.h"
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_registry.h"
#include "foundation/background_order_sound_task.h"
#include "harness/task_wait.h"
#include "local_backend/demo_shop.h"
#include "local_backend/online_order_endpoints.h"
#include "online/online_order.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "support/printer_listener.h"

#include <QTest>

#include <optional>

using Json = nlohmann::ordered_json;

namespace {
using kvtest::t;
} // namespace

// Each test starts the fixture's backend with two new web orders and installs the application's
// callbacks into BackgroundOrderSoundTask, then calls them through orderPrinting().
class BackgroundOrderPrintingTest : public QObject {
    Q_OBJECT
    kvtest::OnlineTestFixture m_fixture;
    // Remade for each test, so a PrinterProvider with one test's network settings does not reach
    // the next.
    std::optional<kv::AppRegistry> m_registry;

private slots:
    void init() {
        QVERIFY(m_fixture.start());
        auto* service = new kvtest::OnlineOrderService(*m_fixture.backend, t("12 & 3"),
                                                       m_fixture.backend.get());
        service->addWebOrder(kvtest::demoWebOrder(50012));
        service->addWebOrder(kvtest::demoWebOrder(5001));
        m_registry.emplace();
        m_registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        kv::installBackgroundOrderPrinting();
    }
    // The registry goes before the fixture, the reverse of init(), so its objects are gone when
    // the backend stops.
    void cleanup() {
        m_registry.reset();
        m_fixture.stop();
    }

    void findsTheNamedOrder_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("found");
        QTest::newRow("named as a whole") << t("New order 5001 placed") << t("5001");
        // 5001 is also the start of 50012, so this message holds both ids as plain text and the
        // longer one must win.
        QTest::newRow("the longer id") << t("Order 50012 is waiting") << t("50012");
        QTest::newRow("not among the new orders") << t("Order 777 is waiting") << QString();
    }
    void findsTheNamedOrder() {
        QFETCH(QString, message);
        QFETCH(QString, found);
        const auto& printing = kv::BackgroundOrderSoundTask::orderPrinting();
        QVERIFY(printing.findNewOrder && printing.printOrder);
        const auto answer = kvtest::waitForTask(printing.findNewOrder(message));
        QVERIFY(answer.ok());
        // The answer has two layers: the result says whether the lookup worked, the optional
        // inside it whether an order was found. The 777 row is thus a good result with nothing in
        // it, compared as an empty id.
        QCOMPARE(answer->has_value() ? kv::onlineOrderId(**answer) : QString(), found);
    }

    // A lookup that cannot reach the service must give an error, to be told apart from an order
    // that is not there.
    void unreachableServiceIsAnError() {
        kvtest::OnlineTestFixture::refuseFirstBackend();
        const auto answer = kvtest::waitForTask(
            kv::BackgroundOrderSoundTask::orderPrinting().findNewOrder(t("Order 5001")));
        QVERIFY(!answer.ok());
    }

    void printsTheBillOnTheSavedPrinter() {
        kvtest::PrinterListener printer;
        printer.setHostNumber(6);
        QVERIFY(printer.listen());
        kv::AppPref::setPrinterList(
            {kv::PrinterRecord(t("127.0.0.6"), kv::PrinterRecord::lanType(), t("9100")).toText()});
        kv::AppPref::setPrinterIPList({t("127.0.0.6")});
        // The record says 9100, but the listener has its own port, so the settings given here lead
        // the print to it.
        kv::AppRegistry::get<kv::PrinterProvider>().setNetworkSettings({printer.port(), 2000, 20});
        QCoro::waitFor(
            kv::BackgroundOrderSoundTask::orderPrinting().printOrder(kvtest::demoWebOrder(5001)));
        // The bytes are complete once the connection has been closed; before that the bill could
        // be decoded halfway.
        QVERIFY(printer.waitForClosed(1));
        QString bill;
        for (const auto& connection : printer.connections())
            bill += kvtest::decodeEscPos(connection.bytes).text();
        QVERIFY2(bill.contains(t("Masala Dosa")), qPrintable(bill));
        QVERIFY(bill.contains(t("5001")));
    }
};

QTEST_MAIN(BackgroundOrderPrintingTest)
#include "background_order_printing_test.moc"
