// The shared checkout fixture builds and reaches every state object.
#include "checkout_fixture.h"

class CheckoutFixtureTest : public QObject {
    Q_OBJECT
private slots:
    void reachesEveryStateObject() {
        checkouttest::Checkout run;
        run.addTable(QStringLiteral("01"));
        run.addPlainItems({menutest::Samosa});
        QCOMPARE(run.hub().cartItemCount(), 1);
        QVERIFY(run.printer().printRequests().isEmpty());
        QCOMPARE(run.online().newOrderCount(), 0);
    }
};

QTEST_MAIN(CheckoutFixtureTest)
#include "checkout_fixture_test.moc"
