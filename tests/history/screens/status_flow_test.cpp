// The KOT status dialogs driven as a cashier drives them: what each offers, what a button stores,
// when it closes a settled order (stored, uploaded once, table freed) and where the cashier lands.
#include "status_dialogs_fixture.h"

#include "foundation/boxes.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/navigator.h"
#include "history/screens/change_order_status_alert_dialog.h"
#include "support/failing_box_writer.h"

#include <QLabel>
#include <QSignalSpy>

using kv::ChangeOrderStatusAlertDialog;
using menutest::t;
using statustest::Json;
using statustest::StatusRun;

namespace {

enum class Opener {
    CookingDineIn,
    ReadyToServedDineIn,
    CookingTakeAway,
    ReadyToPickUpTakeAway,
    CookingDelivery,
    ReadyToDelivery
};

// Where each order of the run lives: take-away 41, delivery 17, table "T4".
struct Kot {
    QString key;
    QString kotNumber;
};

Kot kotOf(Opener opener) {
    switch (opener) {
    case Opener::CookingDineIn:
    case Opener::ReadyToServedDineIn:
        return {t("T4"), t("AB-72")};
    case Opener::CookingTakeAway:
    case Opener::ReadyToPickUpTakeAway:
        return {t("41"), t("AB-411")};
    case Opener::CookingDelivery:
    case Opener::ReadyToDelivery:
        break;
    }
    return {t("17"), t("AB-171")};
}

bool isDineIn(Opener opener) {
    return opener == Opener::CookingDineIn || opener == Opener::ReadyToServedDineIn;
}

void open(Opener opener, QWidget* context, const Kot& kot, int position) {
    switch (opener) {
    case Opener::CookingDineIn:
        return ChangeOrderStatusAlertDialog::showCookingAlertDialogDineIn(context, kot.key,
                                                                          kot.kotNumber, position);
    case Opener::ReadyToServedDineIn:
        return ChangeOrderStatusAlertDialog::showReadyToServedAlertDialogDineIn(
            context, kot.key, kot.kotNumber, position);
    case Opener::CookingTakeAway:
        return ChangeOrderStatusAlertDialog::showCookingAlertDialogTakeAway(
            context, kot.key, kot.kotNumber, position);
    case Opener::ReadyToPickUpTakeAway:
        return ChangeOrderStatusAlertDialog::showReadyToServedAlertDialogTakeAway(
            context, kot.key, kot.kotNumber, position);
    case Opener::CookingDelivery:
        return ChangeOrderStatusAlertDialog::showCookingAlertDialog27(context, kot.key,
                                                                      kot.kotNumber, position);
    case Opener::ReadyToDelivery:
        return ChangeOrderStatusAlertDialog::showReadyToDeliveryAlertDialog27(
            context, kot.key, kot.kotNumber, position);
    }
}

QString text(const Json& json) {
    return json.is_string() ? QString::fromStdString(json.get<std::string>())
                            : QString::fromStdString(json.dump());
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class StatusFlowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StatusRun> run;

    // The run's orders: settled or not, each with two KOTs, and a history page over the home
    // page, so that a dialog that closes more than its own route shows.
    void start(bool settled, QSize size = kvtest::desktopWindow,
               Qt::LayoutDirection direction = Qt::LeftToRight) {
        run = std::make_unique<StatusRun>();
        run->storeOpenOrder(t("41"), "Take Away", settled);
        run->storeOpenOrder(t("17"), "Home Delivery", settled, 1);
        run->storeTable(t("T4"), settled);
        run->hub().setOrderIdSource([] { return 777; });
        // What the last checkout left in the preferences belongs to another order.
        kv::AppPref::setPaymentMethod(111);
        kv::AppPref::setDiscountedAmount(t("0.00"));
        run->history().initActiveOrdersList();
        run->show(size, direction);
        auto* history = new QWidget;
        history->setObjectName(t("historyPage"));
        run->navigator()->push(history);
        run->settle();
    }
    QWidget* historyPage() const { return run->navigator()->topRoute()->widget(); }
    QWidget* dialog() const { return run->shown(t("changeOrderStatusAlertDialog")); }

private slots:
    void cleanup() { run.reset(); }

    void buttonsOfEachDialog_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("dine in, cooking")
            << Opener::CookingDineIn << QStringList{t("Ready to Served"), t("Served")};
        QTest::newRow("dine in, ready") << Opener::ReadyToServedDineIn << QStringList{t("Served")};
        QTest::newRow("take away, cooking")
            << Opener::CookingTakeAway << QStringList{t("Ready to Pick-Up"), t("Pick-Up")};
        QTest::newRow("take away, ready")
            << Opener::ReadyToPickUpTakeAway << QStringList{t("Pick-Up")};
        QTest::newRow("delivery, cooking")
            << Opener::CookingDelivery << QStringList{t("Ready to Delivery"), t("Delivery")};
        QTest::newRow("delivery, ready") << Opener::ReadyToDelivery << QStringList{t("Delivery")};
    }
    // Status texts stay English in every language; the ordering page is set to the history.
    void buttonsOfEachDialog() {
        QFETCH(Opener, opener);
        QFETCH(QStringList, buttons);
        start(false);
        kv::AppLocalizations::setCurrentLocale(u"ar");
        run->hub().updateSelectedOption(1);
        const Kot kot = kotOf(opener);
        open(opener, historyPage(), kot, run->activePosition(kot.kotNumber));
        run->settle();
        QVERIFY(dialog());
        QCOMPARE(run->buttonLabels(dialog()), buttons);
        QCOMPARE(run->hub().selectedOption(), 2);
        QVERIFY(run->shown(t("changeOrderStatusClose")));
        // Full width: every button spans the card's content.
        auto* first = run->buttonLabelled(buttons.first());
        QVERIFY(first->width() > dialog()->width() - 60);
    }

    void statusFlow_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("afterwards"); // "dismiss" or "home"

        QTest::newRow("dine in: ready to served")
            << Opener::CookingDineIn << t("Ready to Served") << true << false << t("home");
        QTest::newRow("dine in: served, settled")
            << Opener::CookingDineIn << t("Served") << true << true << t("dismiss");
        QTest::newRow("dine in: served, not settled")
            << Opener::CookingDineIn << t("Served") << false << false << t("dismiss");
        QTest::newRow("dine in ready: served, settled")
            << Opener::ReadyToServedDineIn << t("Served") << true << true << t("dismiss");
        QTest::newRow("take away: ready to pick-up")
            << Opener::CookingTakeAway << t("Ready to Pick-Up") << true << false << t("dismiss");
        QTest::newRow("take away: pick-up, settled")
            << Opener::CookingTakeAway << t("Pick-Up") << true << true << t("dismiss");
        QTest::newRow("take away: pick-up, not settled")
            << Opener::CookingTakeAway << t("Pick-Up") << false << false << t("dismiss");
        QTest::newRow("take away ready: pick-up, settled")
            << Opener::ReadyToPickUpTakeAway << t("Pick-Up") << true << true << t("home");
        QTest::newRow("delivery: ready to delivery")
            << Opener::CookingDelivery << t("Ready to Delivery") << true << false << t("home");
        QTest::newRow("delivery: delivery, settled")
            << Opener::CookingDelivery << t("Delivery") << true << true << t("home");
        QTest::newRow("delivery ready: delivery, settled")
            << Opener::ReadyToDelivery << t("Delivery") << true << true << t("home");
        QTest::newRow("delivery ready: delivery, not settled")
            << Opener::ReadyToDelivery << t("Delivery") << false << false << t("home");
    }
    void statusFlow() {
        QFETCH(Opener, opener);
        QFETCH(QString, button);
        QFETCH(bool, settled);
        QFETCH(bool, closes);
        QFETCH(QString, afterwards);
        start(settled);
        const Kot kot = kotOf(opener);
        open(opener, historyPage(), kot, run->activePosition(kot.kotNumber));
        run->settle();
        QVERIFY(dialog());
        QTest::mouseClick(run->buttonLabelled(button), Qt::LeftButton);
        run->settle();
        run->flushDeletes();

        // Dismiss closes the dialog alone; going home on the desktop leaves the new frame alone.
        const QStringList routes = afterwards == t("home")
                                       ? QStringList{t("HomePage")}
                                       : QStringList{t("testPage"), t("historyPage")};
        QCOMPARE(run->routeNames(), routes);

        const QString settledKey = isDineIn(opener) ? t("777") : kot.key;
        if (!closes) {
            // The KOT reads its new status; the order and its other KOT stay open.
            QCOMPARE(run->pastBox().length(), 0);
            const Json& list = run->history().activeOrdersList();
            const int at = run->activePosition(kot.kotNumber);
            QVERIFY(at >= 0);
            QCOMPARE(text(list[std::size_t(at)]["order_status"]), button);
            if (isDineIn(opener)) {
                const auto table = run->tableBox().get(kv::BoxKey(t("T4")));
                QCOMPARE(table->kotList.size(), std::size_t(2));
                // AB-72 is the table's newest KOT: the table follows it.
                QCOMPARE(table->tableStatus, button);
                QCOMPARE(table->guestName, t("Asha"));
            }
            run->settle();
            QCOMPARE(run->service->uploads().size(), 0);
            return;
        }

        // The whole order is stored as settled, under its own number (a table: a fresh one).
        QCOMPARE(run->pastBox().keys().size(), 1);
        const auto record = run->pastBox().get(kv::BoxKey(settledKey));
        QVERIFY(record);
        QCOMPARE(record->closedByUserName, t("cashier1"));
        const Json& order = record->orderObject;
        QStringList items;
        for (const auto& line : order.at("items"))
            items << text(line.at("order_itemname"));
        QCOMPARE(items, isDineIn(opener) || opener == Opener::CookingTakeAway ||
                                opener == Opener::ReadyToPickUpTakeAway
                            ? (QStringList{t("Tea"), t("Coffee")})
                            : QStringList{t("Tea")});
        if (!isDineIn(opener)) {
            // Paid by card with a discount when it was settled; the preferences say otherwise.
            QCOMPARE(text(order.at("payment_method_id")), t("222"));
            QCOMPARE(text(order.at("payment_method")), t("Card"));
            QCOMPARE(text(order.at("discounted_amount")), t("10.00"));
            QVERIFY(!run->orderBox().containsKey(kv::BoxKey(kot.key)));
        } else {
            const auto table = run->tableBox().get(kv::BoxKey(t("T4")));
            QCOMPARE(table->tableStatus, t("Available"));
            QCOMPARE(table->kotList.size(), std::size_t(0));
            QCOMPARE(table->guestName, QString());
        }
        // Every KOT of the closed order has left the list.
        for (const auto& entry : run->history().activeOrdersList())
            QVERIFY(text(entry.value("order_id", Json(""))) !=
                    (isDineIn(opener) ? t("345") : kot.key));
        // Uploaded once, in the background, closing no route.
        QTRY_COMPARE(run->service->uploads().size(), 1);
        QTRY_VERIFY(run->pastBox().get(kv::BoxKey(settledKey))->isSynced);
        QCOMPARE(text(run->service->uploads()[0].at("pos_order_id")), settledKey);
        QCOMPARE(run->routeNames(), routes);
    }

    // The close icon writes nothing and goes home; on the phone the dialog alone gives way.
    void closeIconGoesHome_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("desktop, dine in")
            << Opener::CookingDineIn << kvtest::desktopWindow << QStringList{t("HomePage")};
        QTest::newRow("phone, take away")
            << Opener::ReadyToPickUpTakeAway << kvtest::phoneWindow
            << QStringList{t("testPage"), t("historyPage"), t("HomePageM")};
        QTest::newRow("phone, delivery")
            << Opener::CookingDelivery << kvtest::phoneWindow
            << QStringList{t("testPage"), t("historyPage"), t("HomePageM")};
    }
    void closeIconGoesHome() {
        QFETCH(Opener, opener);
        QFETCH(QSize, size);
        QFETCH(QStringList, routes);
        start(true, size);
        const Kot kot = kotOf(opener);
        open(opener, historyPage(), kot, run->activePosition(kot.kotNumber));
        run->settle();
        QTest::mouseClick(run->shown<QAbstractButton>(t("changeOrderStatusClose")), Qt::LeftButton);
        run->flushDeletes();
        QCOMPARE(run->routeNames(), routes);
        for (const auto& entry : run->history().activeOrdersList())
            QCOMPARE(text(entry.at("order_status")), t("Cooking"));
        QCOMPARE(run->pastBox().length(), 0);
    }

    // A phone "Ready to Delivery" replaces the dialog by the phone home and keeps the page below.
    void phoneGoHomeKeepsThePageBeneath() {
        start(true, kvtest::phoneWindow);
        const Kot kot = kotOf(Opener::CookingDelivery);
        open(Opener::CookingDelivery, historyPage(), kot, run->activePosition(kot.kotNumber));
        run->settle();
        QTest::mouseClick(run->buttonLabelled(t("Ready to Delivery")), Qt::LeftButton);
        run->flushDeletes();
        QCOMPARE(run->routeNames(), (QStringList{t("testPage"), t("historyPage"), t("HomePageM")}));
    }

    // Only the two home-delivery dialogs close on a tap outside, and then change nothing.
    void tapOutside_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<bool>("closes");
        QTest::newRow("dine in") << Opener::CookingDineIn << false;
        QTest::newRow("take away") << Opener::ReadyToPickUpTakeAway << false;
        QTest::newRow("delivery, cooking") << Opener::CookingDelivery << true;
        QTest::newRow("delivery, ready") << Opener::ReadyToDelivery << true;
    }
    void tapOutside() {
        QFETCH(Opener, opener);
        QFETCH(bool, closes);
        start(true);
        const Kot kot = kotOf(opener);
        open(opener, historyPage(), kot, run->activePosition(kot.kotNumber));
        run->settle();
        run->tapOutside();
        run->flushDeletes();
        QCOMPARE(dialog() == nullptr, closes);
        QCOMPARE(run->routeNames().mid(0, 2), (QStringList{t("testPage"), t("historyPage")}));
        for (const auto& entry : run->history().activeOrdersList())
            QCOMPARE(text(entry.at("order_status")), t("Cooking"));
    }

    // The order went while the dialog was open (voided elsewhere): nothing is written, the
    // dialog closes with the failure toast and the list no longer shows it.
    void orderGoneWhileOpen() {
        start(true);
        const Kot kot = kotOf(Opener::CookingTakeAway);
        open(Opener::CookingTakeAway, historyPage(), kot, run->activePosition(kot.kotNumber));
        run->settle();
        QVERIFY(run->hub().voidOfflineOrder(t("41")));
        QTest::mouseClick(run->buttonLabelled(t("Pick-Up")), Qt::LeftButton);
        run->flushDeletes();
        QCOMPARE(run->takeToasts(), QStringList{t("No Order Found!")});
        QCOMPARE(run->routeNames(), (QStringList{t("testPage"), t("historyPage")}));
        QVERIFY(!run->orderBox().containsKey(kv::BoxKey(t("41"))));
        QCOMPARE(run->pastBox().length(), 0);
        QCOMPARE(run->activePosition(kot.kotNumber), -1);
    }

    // The disk is full when a status is pressed: nothing changes, the dialog stays for another
    // try, and the toast says so. When only the settled orders' file meets the full disk, the
    // KOT takes its final status but the order is not closed: it stays where it was, and the
    // toast says where.
    void aFullDiskKeepsTheOrder_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("fullBox"); // empty: every box
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("status"); // the KOT's status afterwards
        const QString asItWas = t("The change could not be saved. The order is as it was.");
        const QString past = kv::Boxes::offlinePastOrderListDatabase();
        QTest::newRow("take away, status") << Opener::CookingTakeAway << t("Ready to Pick-Up")
                                           << false << QString() << asItWas << t("Cooking");
        QTest::newRow("dine in, status") << Opener::CookingDineIn << t("Ready to Served") << false
                                         << QString() << asItWas << t("Cooking");
        QTest::newRow("delivery, final status of a settled order")
            << Opener::ReadyToDelivery << t("Delivery") << true << QString() << asItWas
            << t("Cooking");
        QTest::newRow("take away, closing a settled order")
            << Opener::CookingTakeAway << t("Pick-Up") << true << past
            << t("The order could not be saved. It is still in Active Orders.") << t("Pick-Up");
        QTest::newRow("dine in, closing a settled order")
            << Opener::CookingDineIn << t("Served") << true << past
            << t("The order could not be saved. It is still on its table.") << t("Served");
    }
    void aFullDiskKeepsTheOrder() {
        QFETCH(Opener, opener);
        QFETCH(QString, button);
        QFETCH(bool, settled);
        QFETCH(QString, fullBox);
        QFETCH(QString, toast);
        QFETCH(QString, status);
        start(settled);
        const Kot kot = kotOf(opener);
        open(opener, historyPage(), kot, run->activePosition(kot.kotNumber));
        run->settle();
        const int tableKots = int(run->tableBox().get(kv::BoxKey(t("T4")))->kotList.size());

        kvtest::FullDisk disk(fullBox.isEmpty() ? QStringList() : QStringList{fullBox});
        QTest::mouseClick(run->buttonLabelled(button), Qt::LeftButton);
        run->settle();
        run->flushDeletes();
        QCOMPARE(run->takeToasts(), QStringList{toast});
        QCOMPARE(run->pastBox().length(), 0);
        run->history().initActiveOrdersList();
        const int at = run->activePosition(kot.kotNumber);
        QVERIFY(at >= 0);
        QCOMPARE(text(run->history().activeOrdersList()[std::size_t(at)]["order_status"]), status);
        QCOMPARE(int(run->tableBox().get(kv::BoxKey(t("T4")))->kotList.size()), tableKots);
        if (fullBox.isEmpty()) {
            // Still open for another try.
            QVERIFY(dialog() && dialog()->isEnabled());
        }
        run->settle();
        QCOMPARE(run->service->uploads().size(), 0);
    }

    // Two orders closed one after the other while "Sync Orders" runs too: each reaches the
    // order service exactly once.
    void eachClosedOrderIsUploadedOnce() {
        start(true);
        int answered = 0;
        run->backend.setHandler(kvtest::placeOrderPath(), [&](const kvtest::RecordedRequest&) {
            ++answered;
            return kvtest::placeOrderAccepted(6000 + answered).delayed(150);
        });
        const Kot takeAway = kotOf(Opener::ReadyToPickUpTakeAway);
        open(Opener::CookingTakeAway, historyPage(), takeAway,
             run->activePosition(takeAway.kotNumber));
        run->settle();
        QTest::mouseClick(run->buttonLabelled(t("Pick-Up")), Qt::LeftButton);
        run->settle();
        run->hub().startSyncPosPastOrders();
        const Kot delivery = kotOf(Opener::ReadyToDelivery);
        open(Opener::ReadyToDelivery, historyPage(), delivery,
             run->activePosition(delivery.kotNumber));
        run->settle();
        QTest::mouseClick(run->buttonLabelled(t("Delivery")), Qt::LeftButton);
        run->settle();
        run->hub().startSyncPosPastOrders();

        QTRY_VERIFY(run->pastBox().get(kv::BoxKey(t("41")))->isSynced &&
                    run->pastBox().get(kv::BoxKey(t("17")))->isSynced);
        // A last run finds nothing left to send: it starts no request.
        run->hub().startSyncPosPastOrders();
        QVERIFY(!run->hub().isUploadInFlight(t("41")) && !run->hub().isUploadInFlight(t("17")));
        const auto requests = run->backend.requestsTo(kvtest::placeOrderPath());
        QStringList sent;
        for (const auto& request : requests)
            sent << text(Json::parse(request.body.toStdString()).at("pos_order_id"));
        std::sort(sent.begin(), sent.end());
        QCOMPARE(sent, (QStringList{t("17"), t("41")}));
    }

    void snapshots_data() {
        kvtest::addSnapshotRows({t("statusCookingDineIn"), t("statusReadyToDelivery")});
    }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const bool arabic = dir == Qt::RightToLeft;
        QApplication::setLayoutDirection(dir);
        start(false, size, dir);
        // After the run's set-up, which starts every run in English.
        kv::AppLocalizations::setCurrentLocale(arabic ? u"ar" : u"en");
        run->addHeading(arabic ? t("الطلبات النشطة") : t("Active Orders"));
        run->navigator()->pop();
        run->settle();
        const Opener opener =
            kind == t("statusCookingDineIn") ? Opener::CookingDineIn : Opener::ReadyToDelivery;
        const Kot kot = kotOf(opener);
        open(opener, run->page, kot, run->activePosition(kot.kotNumber));
        run->saveDialogSnapshot(kvtest::snapshotName(kind, size, dir),
                                t("changeOrderStatusAlertDialog"));
    }
};

QTEST_MAIN(StatusFlowTest)
#include "status_flow_test.moc"
