// A phone-width counter on the real window after a "Watch Demo" sign-in: two dishes tapped on the
// menu tab, the cart opened from the View Cart bar and quick-settled through the phone form with a
// customer, 10 % off and Card; the keypad takes the amount. The open-order box holds the order as
// the form set it, the Orders tab shows it paid, and once its ticket is picked up the back end
// receives it once.
#include "app_machine.h"

#include "foundation/my_http_overrides.h"
#include "foundation/screens/kit_fonts.h"
#include "history/order_details_provider.h"
#include "ordering/screens/menu_screen_m.h"

#include <QLabel>
#include <QPushButton>

using e2etest::t;

namespace {

kv::MenuScreenM* loadedPhoneMenu(const e2etest::DemoCounter& counter) {
    auto* menu = counter.shown<kv::MenuScreenM>("MenuScreenM");
    return menu && !menu->isScreenLoading() ? menu : nullptr;
}

std::string s(const char* text) {
    return text;
}

} // namespace

class PhoneSettleE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void cartQuickSettledThroughThePhoneForm() {
        e2etest::DemoCounter counter;
        QVERIFY(counter.startSignedIn(kvtest::phoneWindow, t("HomePageM"), [] {
            kv::AppRegistry::get<kv::MenuScreenProvider>().setUploadPause(0);
        }));
        QTRY_VERIFY_WITH_TIMEOUT(loadedPhoneMenu(counter), 15000);
        QCOMPARE(
            counter.tapItemsOn(loadedPhoneMenu(counter), {t("Masala Tea"), t("Filter Coffee")}), 2);

        counter.click("viewCartButton");
        QTRY_COMPARE(counter.topName(), t("ViewOrderM"));
        counter.click("viewOrderQuickSettle");
        QTRY_COMPARE(counter.topName(), t("QuickSettleOrderM"));

        // The form: a customer, 10 % off, Card.
        auto* name = counter.shown<QLineEdit>("settleFormName");
        auto* mobile = counter.shown<QLineEdit>("settleFormMobileInput");
        QVERIFY(name && mobile);
        QTest::keyClicks(name, t("Asha"));
        QTest::keyClicks(mobile, t("9876543210"));
        counter.click("discountHeader");
        counter.click("discountPercentageRadio");
        counter.click("discountPreset10");
        counter.click("discountPercentageApply");
        counter.click("paymentTileCard");
        const QString due = counter.shown<QLabel>("settleFormTitle")->text();
        QVERIFY2(due.startsWith(t("Due: Rs.")), qPrintable(due));
        counter.click("settleFormProceed");

        // The keypad asks for the discounted due; 100 is paid and the change is shown.
        QTRY_VERIFY(counter.shown("billSettleAlertDialog"));
        QCOMPARE(counter.shown<QLabel>("settleKeypadTitle")->text(), due);
        counter.click("settleKeypadKey1");
        counter.click("settleKeypadKey0");
        counter.click("settleKeypadKey0");
        counter.click("settleKeypadSettle");
        counter.click("quickSettleSettleOrder");
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(!counter.shown("billSettleAlertDialog"));

        // The open order is settled as the form set it; nothing is uploaded before the kitchen
        // is done.
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        auto& history = kv::AppRegistry::get<kv::OrderDetailsProvider>();
        QTRY_COMPARE(history.activeOrdersList().size(), size_t(1));
        const QString order = QString::fromStdString(
            history.activeOrdersList().at(0).value("order_id", std::string()));
        QVERIFY(!order.isEmpty());
        const auto stored = hub.orderBox().get(kv::BoxKey(order));
        QVERIFY(stored);
        QCOMPARE(stored->isSettled, true);
        QCOMPARE(stored->customerDetails.value("user_name", s("")), s("Asha"));
        QCOMPARE(stored->customerDetails.value("user_mobile", s("")), s("91-9876543210-IN"));
        QCOMPARE(stored->orderDetails.value("payment_method", s("")), s("Card"));
        QCOMPARE(stored->orderDetails.value("payment_method_id", 0), 222);
        QCOMPARE(stored->orderDetails.value("delivery_method", s("")), s("Take Away"));
        const QString discount =
            QString::fromStdString(stored->orderDetails.value("discounted_amount", s("")));
        QVERIFY2(discount.toDouble() > 0, qPrintable(discount));
        QCOMPARE(stored->kotList.size(), size_t(1));
        QCOMPARE(counter.uploadsOf(order), 0);
        QVERIFY(counter.takeToasts().contains(t("Order Placed!")));

        // The Orders tab shows it paid; picked up, it goes up once.
        QTRY_VERIFY(loadedPhoneMenu(counter) || counter.topName() == u"HomePageM");
        QTRY_COMPARE(counter.topName(), t("HomePageM"));
        counter.click("tabOrders");
        QTRY_VERIFY(counter.shown("orderDetailsCard"));
        auto* paid = counter.shown<QLabel>("orderDetailsCardPaid");
        QVERIFY(paid);
        QCOMPARE(paid->text(), t("PAID "));
        counter.click("orderDetailsCardStatus");
        QTRY_VERIFY(counter.shown("changeOrderStatusAlertDialog"));
        counter.click("changeOrderStatusButtonPickUp");
        QTRY_VERIFY(!counter.shown("changeOrderStatusAlertDialog"));
        QTRY_VERIFY(!counter.shown("orderDetailsCard"));
        QVERIFY(history.activeOrdersList().empty());
        QTRY_COMPARE_WITH_TIMEOUT(counter.uploadsOf(order), 1, 15000);
        QTRY_VERIFY(hub.pastOrderBox().get(kv::BoxKey(order))->isSynced);
        QTest::qWait(300);
        QCOMPARE(counter.uploadsOf(order), 1);
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
    }
};

QTEST_MAIN(PhoneSettleE2eTest)
#include "phone_settle_e2e_test.moc"
