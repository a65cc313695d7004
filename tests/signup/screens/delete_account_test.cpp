// The account-deletion page against the local back end's shop details: the number shown, the
// countdown that starts only once the details are in, what an unreadable shop leaves, and that
// "Verify" and the sixth digit send nothing and claim no deletion.
#include "signupotp_fixture.h"

#include "signup/screens/delete_account_m.h"

#include <QLabel>
#include <QTextDocumentFragment>

using namespace otptest;

namespace {

const QString DetailsPath = t("/api/KavrelloWD/GetShopDetailsWDRMS");

QString countdownShown(OtpRun& run) {
    return run.labelText("deleteAccountMinutes") + u':' + run.labelText("deleteAccountSeconds");
}

} // namespace

class DeleteAccountTest : public QObject {
    Q_OBJECT
private slots:
    // The shop's ten digits behind "+91", no blank; the countdown from 02:00 to 00:00, where it
    // stays; the field and "Verify" still there.
    void loaded() {
        OtpRun run;
        auto* page = run.open<kv::DeleteAccountM>(phoneSize);
        run.answered();
        QCOMPARE(run.labelText("deleteAccountShopName"), t("Demo Diner"));
        QCOMPARE(run.labelText("deleteAccountSubtitle"), t("My Account"));
        QVERIFY(!page->isLoading());
        QCOMPARE(page->displayedNumber(), std::optional<QString>(t("+919876543210")));
        auto* sentTo = run.shown<QLabel>("deleteAccountSentTo");
        QVERIFY(sentTo);
        QCOMPARE(QTextDocumentFragment::fromHtml(sentTo->text()).toPlainText(),
                 t("Enter the OTP sent to +919876543210"));
        QVERIFY(page->countdown().isRunning());
        QCOMPARE(countdownShown(run), t("02:00"));
        page->countdown().tick();
        QCOMPARE(countdownShown(run), t("01:59"));
        for (int i = 0; i < 130; ++i)
            page->countdown().tick();
        QCOMPARE(countdownShown(run), t("00:00"));
        QVERIFY(!page->countdown().isRunning());
        QVERIFY(run.shown("deleteAccountVerify"));
        QVERIFY(run.shown("otpCodeEntry"));
        QCOMPARE(run.takeToasts(), QStringList());
    }

    // Details that cannot be read keep "Please Wait..", say so, and start no countdown.
    void unreadableShop_data() {
        QTest::addColumn<QString>("details"); // empty: the shop is unknown (404)
        QTest::newRow("unknown shop") << QString();
        QTest::newRow("no MobileNo") << t(R"({"shop_id":101})");
        QTest::newRow("empty MobileNo") << t(R"({"shop_id":101,"MobileNo":""})");
        QTest::newRow("not JSON") << t("not a record");
    }
    void unreadableShop() {
        QFETCH(QString, details);
        OtpRun run;
        if (details.isEmpty())
            kv::AppPref::setShopId(t("555"));
        else
            run.service->script(t("GetShopDetailsWDRMS"),
                                Answer::json(kvtest::apiEnvelope(details.toStdString())));
        auto* page = run.open<kv::DeleteAccountM>(phoneSize);
        run.answered();
        QCOMPARE(run.requestsTo(DetailsPath), 1);
        QCOMPARE(run.labelText("deleteAccountWait"), t("Please Wait.."));
        QVERIFY(!run.shown("deleteAccountVerify"));
        QVERIFY(page->isLoading());
        QVERIFY(!page->countdown().isRunning());
        QCOMPARE(run.takeToasts(), QStringList{t("F:") + kv::DeleteAccountM::loadFailedText()});
    }

    // No time runs while the details are on their way.
    void countdownWaitsForTheDetails() {
        OtpRun run;
        run.service->delay(t("GetShopDetailsWDRMS"), 1500);
        auto* page = run.open<kv::DeleteAccountM>(phoneSize);
        QTRY_COMPARE(run.backend.requestsTo(DetailsPath).size(), 1);
        QCOMPARE(run.labelText("deleteAccountWait"), t("Please Wait.."));
        QVERIFY(!page->countdown().isRunning());
        run.answered();
        QVERIFY(page->countdown().isRunning());
    }

    // "Verify", the sixth digit and "Resend" end in the same refusal, and nothing is sent.
    void nothingIsDeleted_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Verify") << t("verify");
        QTest::newRow("sixth digit") << t("digits");
        QTest::newRow("Resend") << t("resend");
    }
    void nothingIsDeleted() {
        QFETCH(QString, how);
        OtpRun run;
        run.open<kv::DeleteAccountM>(phoneSize);
        run.answered();
        run.backend.clearRequests();
        if (how == u"verify") {
            run.click("deleteAccountVerify");
        } else if (how == u"resend") {
            run.click("deleteAccountResend");
        } else {
            auto* entry = run.shown<kv::OtpCodeEntry>("otpCodeEntry");
            entry->setFocus();
            QTest::keyClicks(entry, t("123456"));
        }
        QTRY_COMPARE(run.toasts.size(), 1);
        QCOMPARE(run.takeToasts(), QStringList{t("F:") + kv::DeleteAccountM::notAvailableText()});
        run.answered();
        QCOMPARE(run.backend.requests().size(), 0);
        QCOMPARE(run.routes(), QStringList{t("DeleteAccountM")});
    }

    // Closing the page before its countdown starts leaves nothing running behind.
    void closedEarly() {
        OtpRun run;
        run.service->delay(t("GetShopDetailsWDRMS"), 1500);
        run.open<kv::DeleteAccountM>(phoneSize, Qt::LeftToRight,
                                     new kv::PlaceholderPage(t("AdminPanelM"), nullptr));
        QTRY_COMPARE(run.backend.requestsTo(DetailsPath).size(), 1);
        QVERIFY(kv::Navigator::closeOwnRoute(run.shown("DeleteAccountM")));
        run.answered();
        QCOMPARE(run.routes(), QStringList{t("AdminPanelM")});
        QCOMPARE(run.takeToasts(), QStringList());
    }

    void snapshot_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshot() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        OtpRun run;
        auto* page = run.open<kv::DeleteAccountM>(phoneSize, dir);
        run.answered();
        page->countdown().stop();
        run.snapshot(t("DeleteAccountM"), phoneSize, dir);
    }
};

QTEST_MAIN(DeleteAccountTest)
#include "delete_account_test.moc"
