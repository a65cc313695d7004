// The account-deletion page against the local back end's shop details: the number shown, the
// countdown that starts only once the details are in, what an unreadable shop leaves, that
// "Verify" and the sixth digit send nothing and claim no deletion, and the way back off it.
#include "signupotp_fixture.h"

#include "signup/screens/delete_account_m.h"

#include <QLabel>
#include <QPointer>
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
        // Alone on the stack it has nothing to go back to: no arrow, and Escape leaves it there.
        QVERIFY(!run.shown("deleteAccountBack"));
        QTest::keyClick(run.window.widget()->windowHandle(), Qt::Key_Escape);
        run.settle();
        QCOMPARE(run.routes(), QStringList{t("DeleteAccountM")});
    }

    // Details that cannot be read end the wait: the failure toast, its text where "Please
    // Wait.." stood, no countdown, no "Verify".
    void unreadableShop_data() {
        QTest::addColumn<QString>("details"); // empty: the shop is unknown (404)
        QTest::addColumn<int>("status");
        QTest::newRow("unknown shop") << QString() << 200;
        QTest::newRow("server error") << QString() << 500;
        QTest::newRow("no MobileNo") << t(R"({"shop_id":101})") << 200;
        QTest::newRow("empty MobileNo") << t(R"({"shop_id":101,"MobileNo":""})") << 200;
        QTest::newRow("not JSON") << t("not a record") << 200;
    }
    void unreadableShop() {
        QFETCH(QString, details);
        QFETCH(int, status);
        OtpRun run;
        if (status != 200)
            run.service->script(t("GetShopDetailsWDRMS"), Answer::withStatus(status));
        else if (details.isEmpty())
            kv::AppPref::setShopId(t("555"));
        else
            run.service->script(t("GetShopDetailsWDRMS"),
                                Answer::json(kvtest::apiEnvelope(details.toStdString())));
        auto* page = run.open<kv::DeleteAccountM>(phoneSize);
        run.answered();
        QCOMPARE(run.requestsTo(DetailsPath), 1);
        QCOMPARE(run.labelText("deleteAccountWait"), kv::DeleteAccountM::loadFailedText());
        QVERIFY(!run.shown("deleteAccountVerify"));
        QVERIFY(!page->isLoading());
        QVERIFY(!page->countdown().isRunning());
        QCOMPARE(run.takeToasts(), QStringList{t("F:") + kv::DeleteAccountM::loadFailedText()});
    }

    // The page lies over the confirmation that opened it: its app bar leads with a back arrow,
    // and the arrow and Escape both take it away, loaded or not, whatever the code field holds.
    void wayBack_data() {
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("escape");
        QTest::newRow("loaded, arrow") << true << false;
        QTest::newRow("loaded, Escape") << true << true;
        QTest::newRow("load failed, arrow") << false << false;
        QTest::newRow("load failed, Escape") << false << true;
    }
    void wayBack() {
        QFETCH(bool, loads);
        QFETCH(bool, escape);
        OtpRun run;
        if (!loads) run.service->script(t("GetShopDetailsWDRMS"), Answer::withStatus(500));
        QPointer<kv::DeleteAccountM> page = run.open<kv::DeleteAccountM>(
            phoneSize, Qt::LeftToRight, new kv::PlaceholderPage(t("deleteAccountDialog"), nullptr));
        run.answered();
        QCOMPARE(page->countdown().isRunning(), loads);
        if (loads) {
            auto* entry = run.shown<kv::OtpCodeEntry>("otpCodeEntry");
            entry->setFocus();
            QTest::keyClicks(entry, t("12"));
        }
        auto* arrow = run.shown<QAbstractButton>("deleteAccountBack");
        QVERIFY(arrow);
        // At the leading end of the bar, before the shop's name.
        QVERIFY(arrow->geometry().right() < run.shown("deleteAccountShopName")->geometry().left());
        run.takeToasts();
        if (escape)
            QTest::keyClick(run.window.widget()->windowHandle(), Qt::Key_Escape);
        else
            QTest::mouseClick(arrow, Qt::LeftButton);
        run.settle();
        QCOMPARE(run.routes(), QStringList{t("deleteAccountDialog")});
        QTRY_VERIFY(!page);
        QCOMPARE(run.takeToasts(), QStringList());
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

    // Over the confirmation that opened it, as the owner sees it: phone and desktop, loaded, and
    // after a failed load.
    void snapshot_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("loads");
        QTest::newRow("ltr") << int(Qt::LeftToRight) << phoneSize << true;
        QTest::newRow("rtl") << int(Qt::RightToLeft) << phoneSize << true;
        QTest::newRow("desktop") << int(Qt::LeftToRight) << desktopSize << true;
        QTest::newRow("load failed") << int(Qt::LeftToRight) << phoneSize << false;
        QTest::newRow("desktop, load failed") << int(Qt::LeftToRight) << desktopSize << false;
    }
    void snapshot() {
        QFETCH(int, direction);
        QFETCH(QSize, size);
        QFETCH(bool, loads);
        const auto dir = Qt::LayoutDirection(direction);
        OtpRun run;
        if (!loads) run.service->script(t("GetShopDetailsWDRMS"), Answer::withStatus(500));
        auto* page = run.open<kv::DeleteAccountM>(
            size, dir, new kv::PlaceholderPage(t("deleteAccountDialog"), nullptr));
        run.answered();
        page->countdown().stop();
        QTRY_VERIFY(run.shown("deleteAccountBack"));
        QString name = t("DeleteAccountM");
        if (size == desktopSize) name += t("_desktop");
        if (!loads) name += t("_loadFailed");
        run.snapshot(name, size, dir);
    }
};

QTEST_MAIN(DeleteAccountTest)
#include "delete_account_test.moc"
