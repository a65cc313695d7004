// The payment-method dialog of a settled order: the tile lit by the stored code, each tap stored
// at once, "Proceed" and the phone details page put back at the order's new place.
#include "status_dialogs_fixture.h"

#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/navigator.h"
#include "history/screens/view_details_page_m.h"

#include <QLabel>

using menutest::t;
using statustest::Json;
using statustest::StatusRun;

class PayTermsDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StatusRun> run;

    // Settled orders 20 (cash) and 30 (card), listed as the history lists them.
    void start(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight,
               qint64 paymentOf30 = 222) {
        run = std::make_unique<StatusRun>();
        run->storeSettled(t("20"), 111);
        run->storeSettled(t("30"), paymentOf30, true);
        QVERIFY(run->history().initPastOrdersKeysList().isReady());
        run->show(size, direction);
    }
    QWidget* dialog() const { return run->shown(t("payTermsAlertDialog")); }
    QAbstractButton* tile(const char* name) const {
        return run->shown<QAbstractButton>(QString::fromUtf8(name));
    }
    QStringList litTiles() const {
        QStringList lit;
        for (const char* name : {"payTermsTileCash", "payTermsTileCard", "payTermsTileOther"})
            if (auto* button = tile(name); button && button->isChecked()) lit << button->text();
        return lit;
    }
    void tap(const char* name) {
        QTest::mouseClick(tile(name), Qt::LeftButton);
        run->settle();
    }
    Json stored(const QString& key) { return run->pastBox().get(kv::BoxKey(key))->orderObject; }

private slots:
    void cleanup() { run.reset(); }

    void litByStoredCode_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QStringList>("lit");
        QTest::newRow("cash") << qint64(111) << QStringList{t("Cash")};
        QTest::newRow("card") << qint64(222) << QStringList{t("Card/Online")};
        QTest::newRow("other") << qint64(444) << QStringList{t("Other")};
        QTest::newRow("unknown code") << qint64(333) << QStringList{};
    }
    void litByStoredCode() {
        QFETCH(qint64, code);
        QFETCH(QStringList, lit);
        start(kvtest::desktopWindow, Qt::LeftToRight, code);
        QVERIFY(kv::CustomAlertDialog().showPayTermsAlertDialog(run->page, 1));
        run->settle();
        QCOMPARE(run->shown<QLabel>(t("payTermsTitle"))->text(), t("Payment Method"));
        QCOMPARE(run->buttonLabels(dialog()),
                 (QStringList{t("Cash"), t("Card/Online"), t("Other"), t("Proceed")}));
        QCOMPARE(litTiles(), lit);
        // A quarter of the desktop window.
        QCOMPARE(dialog()->width(), kvtest::desktopWindow.width() / 4);
    }

    // Each tap is stored at once; "Card/Online" stores "Card"; the last tap counts; nothing is
    // sent, so an uploaded order stays marked uploaded.
    void tapsStoreAtOnce() {
        start();
        kv::CustomAlertDialog().showPayTermsAlertDialog(run->page, 1);
        run->settle();
        tap("payTermsTileOther");
        QCOMPARE(QString::fromStdString(stored(t("30")).at("payment_method").get<std::string>()),
                 t("Other"));
        QCOMPARE(litTiles(), QStringList{t("Other")});
        tap("payTermsTileCash");
        tap("payTermsTileCard");
        const Json order = stored(t("30"));
        QCOMPARE(order.at("payment_method_id").get<int>(), 222);
        QCOMPARE(QString::fromStdString(order.at("payment_method").get<std::string>()), t("Card"));
        QCOMPARE(litTiles(), QStringList{t("Card/Online")});
        QVERIFY(run->pastBox().get(kv::BoxKey(t("30")))->isSynced);
        QCOMPARE(run->backend.requests().size(), 0);
        // The other order is untouched.
        QCOMPARE(stored(t("20")).at("payment_method_id").get<int>(), 111);

        // A tap outside does not close it; "Proceed" closes it and nothing else.
        run->tapOutside();
        QVERIFY(dialog());
        QTest::mouseClick(run->shown<QAbstractButton>(t("payTermsProceed")), Qt::LeftButton);
        run->flushDeletes();
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
    }

    // On the phone the details page beneath is replaced by one at the order's new position: with
    // a search showing order 30 alone, the rebuild after the tap puts it back at position 1.
    void phoneDetailsPageFollowsTheOrder() {
        start(kvtest::phoneWindow);
        Json searched = Json::array({run->history().displayedPastOrdersList().at(1)});
        run->history().setDisplayedPastOrdersList(searched);
        auto* details = new kv::ViewDetailsPageM(0);
        details->setObjectName(t("ViewDetailsPageM"));
        run->navigator()->push(details);
        run->settle();
        kv::CustomAlertDialog().showPayTermsAlertDialog(details, 0);
        run->settle();
        QCOMPARE(litTiles(), QStringList{t("Card/Online")});
        tap("payTermsTileOther");
        QCOMPARE(stored(t("30")).at("payment_method_id").get<int>(), 444);
        QTest::mouseClick(run->shown<QAbstractButton>(t("payTermsProceed")), Qt::LeftButton);
        run->flushDeletes();
        QCOMPARE(run->navigator()->depth(), 2);
        auto* renewed = qobject_cast<kv::ViewDetailsPageM*>(run->navigator()->topRoute()->widget());
        QVERIFY(renewed);
        QVERIFY(renewed != details);
        QCOMPARE(renewed->position(), 1);
        QVERIFY(!dialog());
    }

    // The order went while the dialog was open: nothing is stored, the dialog closes with the
    // failure toast.
    void orderGoneWhileOpen() {
        start();
        kv::CustomAlertDialog().showPayTermsAlertDialog(run->page, 1);
        run->settle();
        QVERIFY(run->pastBox().box()->deleteKey(kv::BoxKey(t("30"))));
        tap("payTermsTileOther");
        run->flushDeletes();
        QCOMPARE(run->takeToasts(), QStringList{t("No Order Found!")});
        QVERIFY(!dialog());
        QVERIFY(!run->pastBox().containsKey(kv::BoxKey(t("30"))));
        QCOMPARE(run->history().displayedPastOrdersList().size(), std::size_t(1));
        // A position outside the list opens nothing.
        QVERIFY(!kv::CustomAlertDialog().showPayTermsAlertDialog(run->page, 5));
    }

    void snapshots_data() { kvtest::addSnapshotRows({t("payTerms")}); }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const bool arabic = dir == Qt::RightToLeft;
        QApplication::setLayoutDirection(dir);
        start(size, dir);
        // After the run's set-up, which starts every run in English.
        kv::AppLocalizations::setCurrentLocale(arabic ? u"ar" : u"en");
        run->addHeading(arabic ? t("الطلبات السابقة") : t("Past Orders"));
        kv::CustomAlertDialog().showPayTermsAlertDialog(run->page, 1);
        run->saveDialogSnapshot(kvtest::snapshotName(kind, size, dir), t("payTermsAlertDialog"));
        // Every tile shows its whole label.
        for (const char* name : {"payTermsTileCash", "payTermsTileCard", "payTermsTileOther"})
            QVERIFY(tile(name)->fontMetrics().horizontalAdvance(tile(name)->text()) <=
                    tile(name)->width());
    }
};

QTEST_MAIN(PayTermsDialogTest)
#include "pay_terms_dialog_test.moc"
