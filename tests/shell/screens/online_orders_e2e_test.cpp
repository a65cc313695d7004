// Web orders on the real window after a "Watch Demo" sign-in. Desktop: the order screen opens
// "Online Orders"; "View Details" shows a take-away web order in the panel, "Accept Order" sends
// its ready time, prints its KOT and moves it to In Progress, where "Picked up" hands it over:
// the delivered change goes to the service and the bill prints. Phone width: waiting web orders
// ask for the new-order sound ("PlaySound") and "Mute" clears it.
#include "app_machine.h"

#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_pref.h"
#include "foundation/my_http_overrides.h"
#include "foundation/preferences_store.h"
#include "foundation/screens/kit_fonts.h"
#include "local_backend/demo_shop.h"
#include "local_backend/online_order_endpoints.h"
#include "online/online_order.h"
#include "online/orders_api_service.h"
#include "online/screens/online_order_page_m.h"
#include "online/screens/order_list_card.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "support/printer_listener.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

using e2etest::t;

namespace {

using e2etest::rms;

// The shown card of that web order on the screen, or null.
kv::OrderListCard* shownCard(QWidget* screen, const QString& orderId) {
    for (auto* card : screen->findChildren<kv::OrderListCard*>())
        if (card->isVisible() && kv::onlineOrderId(card->order()) == orderId) return card;
    return nullptr;
}

template <typename T> T* childNamed(QWidget* parent, const char* name) {
    return parent ? parent->findChild<T*>(t(name)) : nullptr;
}

bool showsText(QWidget* parent, const QString& text) {
    if (!parent) return false;
    for (QLabel* label : parent->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text) return true;
    return false;
}

QString ticketText(const kvtest::PrinterListener& printer, int index) {
    return kvtest::decodeEscPos(printer.connections().at(index).bytes).text();
}

// "PlaySound" as the preferences file holds it: "-" when absent.
QString playSoundInFile() {
    QFile file(kv::AppPref::store().filePath());
    if (!file.open(QIODevice::ReadOnly)) return t("-");
    const auto stored = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    const auto found = stored.is_object() ? stored.find("kvprefs.PlaySound") : stored.end();
    return found == stored.end() ? t("-") : QString::fromStdString(found->dump());
}

} // namespace

class OnlineOrdersE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void webOrderAcceptedAndHandedOver() {
        kvtest::PrinterListener printer;
        printer.setHostNumber(3);
        QVERIFY(printer.listen());
        e2etest::DemoCounter counter;
        const quint16 port = printer.port();
        QVERIFY(counter.startSignedIn(kvtest::desktopWindow, t("HomePage"), [port] {
            using kv::PrinterRecord;
            kv::AppPref::setPrinterList(
                {PrinterRecord(t("127.0.0.3"), PrinterRecord::lanType(), t("9100")).toText()});
            kv::AppPref::setPrinterIPList({t("127.0.0.3")});
            kv::AppRegistry::get<kv::PrinterProvider>().setNetworkSettings({port, 2000, 20});
        }));
        // A take-away customer has ordered besides the demo shop's waiting home delivery.
        auto* web = counter.backend.findChild<kvtest::OnlineOrderService*>();
        QVERIFY(web);
        nlohmann::ordered_json takeAway = kvtest::demoWebOrder(5010);
        takeAway["Delivery_method"] = "Take Away";
        web->addWebOrder(takeAway);

        QTRY_VERIFY(counter.orderScreen());
        counter.click("onlineOrdersButton");
        QTRY_COMPARE(counter.topName(), t("PosListScreen"));
        QWidget* screen = counter.top();
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(screen, t("5010")), 15000);
        QVERIFY(shownCard(screen, t("5001")));

        // View Details fills the panel beside the lists.
        QTest::mouseClick(
            childNamed<QPushButton>(shownCard(screen, t("5010")), "orderListCardViewDetails"),
            Qt::LeftButton);
        QWidget* panel = childNamed<QWidget>(screen, "posListDetails");
        QTRY_VERIFY_WITH_TIMEOUT(showsText(panel, t("#5010")), 3000);

        // Accept with the ready time the dialog offers.
        QTest::mouseClick(
            childNamed<QPushButton>(shownCard(screen, t("5010")), "orderListCardAccept"),
            Qt::LeftButton);
        QTRY_VERIFY(counter.shown("acceptOrderDialogConfirm"));
        counter.click("acceptOrderDialogConfirm");
        QTRY_COMPARE(counter.backend.requestsTo(rms + t("Order_ApproveWD")).size(), 1);
        const QString approve =
            QString::fromLatin1(counter.backend.requestsTo(rms + t("Order_ApproveWD"))[0].rawQuery);
        QVERIFY2(QRegularExpression(t("^OrderID=5010&ready_time=\\d{1,2}%3A\\d{1,2}\\+\\d{1,2}\\+"
                                      "[A-Z][a-z]{2}\\+\\d{4}$"))
                     .match(approve)
                     .hasMatch(),
                 qPrintable(approve));
        QTRY_VERIFY(counter.shown("customAlertDialogMessage"));
        QCOMPARE(counter.shown<QLabel>("customAlertDialogMessage")->text(),
                 t("Order Approved Successfully"));
        QVERIFY(printer.waitForClosed(1, 15000));
        const QString kot = ticketText(printer, 0);
        QVERIFY2(kot.contains(t("5010")) && kot.contains(t("Masala Dosa")), qPrintable(kot));
        counter.click("customAlertDialogOk");
        QTRY_VERIFY(!counter.shown("customAlertDialogMessage"));

        // In Progress lists it; "Picked up" hands it over and prints its bill.
        counter.click("inProgressTab");
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(screen, t("5010")) &&
                                     shownCard(screen, t("5010"))->kind() ==
                                         kv::OrderDetail::inProgress,
                                 15000);
        QTest::mouseClick(
            childNamed<QWidget>(shownCard(screen, t("5010")), "customDropDownButtonLabel"),
            Qt::LeftButton);
        QTRY_VERIFY(counter.shown("orderStatusOptions"));
        QPushButton* pickedUp = nullptr;
        for (auto* option : counter.shown("orderStatusOptions")
                                ->findChildren<QPushButton*>(t("orderStatusOption")))
            if (option->text() == t("Picked up")) pickedUp = option;
        QVERIFY(pickedUp);
        QTest::mouseClick(pickedUp, Qt::LeftButton);
        QTRY_COMPARE(counter.backend.requestsTo(rms + t("Order_DeliverWD")).size(), 1);
        QCOMPARE(counter.backend.requestsTo(rms + t("Order_DeliverWD"))[0].rawQuery,
                 QByteArray("OrderID=5010&ready_time="));
        QVERIFY(counter.backend.requestsTo(rms + t("Order_DispatchWD")).isEmpty());
        QVERIFY(printer.waitForClosed(2, 15000));
        const QString bill = ticketText(printer, 1);
        QVERIFY2(bill.contains(t("5010")) && !bill.contains(t("KOT")), qPrintable(bill));
        QTRY_VERIFY(counter.shown("customAlertDialogMessage"));
        QCOMPARE(counter.shown<QLabel>("customAlertDialogMessage")->text(),
                 t("Order Delivered Successfully"));
        QCOMPARE(web->deliveredOrders().size(), std::size_t(1));
        counter.click("customAlertDialogOk");
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
    }

    void phoneNewOrdersAskForTheSoundAndMuteStopsIt() {
        e2etest::DemoCounter counter;
        QVERIFY(counter.startSignedIn(kvtest::phoneWindow, t("HomePageM")));
        // The phone menu tab's "Online Orders" opens the page; here it is opened directly.
        counter.root->navigator()->push(new kv::OnlineOrderPageM);
        QTRY_COMPARE(counter.topName(), t("OnlineOrderPageM"));
        QTRY_COMPARE_WITH_TIMEOUT(playSoundInFile(), t("true"), 15000);
        auto& service = kv::AppRegistry::get<kv::OrdersApiService>();
        QCOMPARE(service.newOrderCount(), 1);
        QTRY_VERIFY(counter.shown("onlineTabMute"));
        counter.click("onlineTabMute");
        QTRY_COMPARE(playSoundInFile(), t("false"));
        QVERIFY(!service.isSoundPlaying());
        QCOMPARE(service.acknowledgedOrderCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
    }
};

QTEST_MAIN(OnlineOrdersE2eTest)
#include "online_orders_e2e_test.moc"
