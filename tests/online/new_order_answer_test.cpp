// Accepting or declining a new web order against the local order service and a network printer:
// the request, the lists fetched again, the kitchen ticket of an accepted order, and what stops
// the sequence short.
#include "harness/task_wait.h"
#include "local_backend/demo_shop.h"
#include "local_backend/online_order_endpoints.h"
#include "online/new_order_answer.h"
#include "online/online_order_requests.h"
#include "online/orders_api_service.h"
#include "online_test_fixture.h"
#include "printing/printer_provider.h"
#include "support/event_turns.h"
#include "support/printed_tickets.h"

#include <QSignalSpy>
#include <QTest>

using kv::NewOrderAnswer;
using kv::OnlineOrderRequests;

namespace {

using kvtest::t;

// What goes wrong in a row: refused queues a 500 for the accept or decline request,
// noTicketContext makes the context step return null, and done changes neither.
enum class Reply { done, refused, noTicketContext };

} // namespace

Q_DECLARE_METATYPE(NewOrderAnswer)
Q_DECLARE_METATYPE(Reply)

class NewOrderAnswerTest : public QObject {
    Q_OBJECT
    kvtest::OnlineTestFixture m_fixture;

    // The list requests in the order sent: "new", "inProgress".
    QStringList listFetches() const {
        // Keeps only the two list paths, so the accept or decline request, which the same back end
        // records, does not show up in the expected order.
        QStringList out;
        for (const auto& request : m_fixture.backend->requests()) {
            if (request.path == OnlineOrderRequests::newOrdersPath()) out << t("new");
            if (request.path == OnlineOrderRequests::inProgressPath()) out << t("inProgress");
        }
        return out;
    }

private slots:
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() { m_fixture.stop(); }

    void answersTheOrder_data() {
        QTest::addColumn<NewOrderAnswer>("answer");
        QTest::addColumn<bool>("fetchAgain");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("fetches");
        QTest::addColumn<QStringList>("printed");
        const QString approved = t("Order Approved Successfully");
        const QStringList both{t("new"), t("inProgress")};
        QTest::newRow("accept, lists again") << NewOrderAnswer::accept << true << Reply::done
                                             << approved << both << QStringList{t("kot 5001")};
        // The ticket does not depend on the lists: with no fetch asked for, order 5001 is still
        // printed.
        QTest::newRow("accept, lists left")
            << NewOrderAnswer::accept << false << Reply::done << approved << QStringList{}
            << QStringList{t("kot 5001")};
        QTest::newRow("decline, lists again")
            << NewOrderAnswer::decline << true << Reply::done << t("Order Declined Successfully")
            << both << QStringList{};
        // A refused request ends the sequence at once: the message is empty, no list is fetched
        // and no ticket is printed.
        QTest::newRow("accept refused") << NewOrderAnswer::accept << true << Reply::refused
                                        << QString() << QStringList{} << QStringList{};
        // Only the ticket is lost here. The order is already approved at the service, so the
        // message and both fetches are the same as in the first row.
        QTest::newRow("accept, page closed before the ticket")
            << NewOrderAnswer::accept << true << Reply::noTicketContext << approved << both
            << QStringList{};
    }
    void answersTheOrder() {
        QFETCH(NewOrderAnswer, answer);
        QFETCH(bool, fetchAgain);
        QFETCH(Reply, reply);
        QFETCH(QStringList, fetches);
        // Registered for the shop id "12 & 3", with two orders waiting. Answering 5001 leaves only
        // 5002, which is where the acknowledged count of 1 at the end comes from; without a fetch
        // the count stays 0.
        kvtest::OnlineOrderService service(*m_fixture.backend, t("12 & 3"));
        service.addWebOrder(kvtest::demoWebOrder(5001));
        service.addWebOrder(kvtest::demoWebOrder(5002));
        kv::PrinterProvider printer;
        kvtest::PrintedTickets tickets(printer, 5);
        kv::OrdersApiService lists;
        // Must be attached before the answer is sent, because the wait further down counts the
        // list changes from the start.
        QSignalSpy changes(&lists, &kv::OnlineOrderLists::changed);
        const QString path = answer == NewOrderAnswer::accept ? OnlineOrderRequests::approvePath()
                                                              : OnlineOrderRequests::declinePath();
        if (reply == Reply::refused)
            m_fixture.backend->queueAnswer(path, kvtest::Answer::withStatus(500));

        // Counts the tasks handed to the around step, which returns each one unchanged. The
        // expected 1 shows that the accept or decline request passes through it while the two list
        // fetches do not.
        int wrapped = 0;
        kv::NewOrderAnswerSteps steps;
        steps.around = [&wrapped](QCoro::Task<QString> request) {
            ++wrapped;
            return request;
        };
        steps.fetchListsAgain = fetchAgain;
        if (reply == Reply::noTicketContext) steps.context = [] { return nullptr; };
        // The ready time is passed already escaped, "%3A" for the colon and "+" for spaces, while
        // the reason for declining is plain text.
        const QString text =
            answer == NewOrderAnswer::accept ? t("14%3A15+3+Mar+2024") : t("Out of stock");
        // The task can finish while the in-progress fetch is still running, so the returned
        // message is checked here and the fetches only after the wait below.
        QTEST(kvtest::waitForTask(kv::answerNewOrder(&lists, &printer, kvtest::demoWebOrder(5001),
                                                     answer, text, steps)),
              "message");

        QCOMPARE(wrapped, 1);
        QCOMPARE(m_fixture.backend->requestsTo(path).size(), 1);
        // Each list fetched again is stored, the in-progress one too, though nobody awaits it.
        QVERIFY(QTest::qWaitFor([&] { return changes.count() >= fetches.size(); }));
        // Checks the order as well as the number: new orders first, then those in progress. Rows
        // that expect no fetch pass the wait at once, since zero changes are enough.
        QCOMPARE(listFetches(), fetches);
        QTEST(tickets.log(), "printed");
        // The new orders held after the answer are acknowledged: no sound for them.
        QCOMPARE(lists.acknowledgedOrderCount(), fetchAgain && reply != Reply::refused ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(NewOrderAnswerTest)
#include "new_order_answer_test.moc"
