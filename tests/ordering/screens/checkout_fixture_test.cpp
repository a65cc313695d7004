// The shared checkout fixture builds and reaches every state object.
#include "checkout_fixture.h"
#include "support/printed_tickets.h"

// One pass through the shared fixture over its default menu: it stores a table, puts one Samosa
// into the cart and reads the cart, the ticket log and the new-order count.
class CheckoutFixtureTest : public QObject {
    Q_OBJECT
private slots:
    void reachesEveryStateObject() {
        checkouttest::Checkout run;
        kvtest::PrintedTickets tickets(run.printer());
        run.addTable(QStringLiteral("01"));
        run.addPlainItems({menutest::Samosa});
        QCOMPARE(run.hub().cartItemCount(), 1);
        QCOMPARE(tickets.log(), QStringList());
        QCOMPARE(run.online().newOrderCount(), 0);
    }
};

QTEST_MAIN(CheckoutFixtureTest)
#include "checkout_fixture_test.moc"
