// The set-up checklist, its success sheet and the services page with its method cards, against
// the local back end.
#include "signup_screens_fixture.h"

#include "foundation/screens/custom_switch.h"
#include "signup/screens/ordering_method_card.h"
#include "signup/screens/select_services_page.h"
#include "signup/screens/set_up_page.h"

#include <QPushButton>

using namespace signuptest;

namespace {

using State = kv::SetUpPage::StepState;

QString states(const kv::SetUpPage& page) {
    QString text;
    for (int step = 1; step <= 3; ++step) {
        const State state = page.stepState(step);
        text += state == State::Finished ? u'F' : state == State::Current ? u'C' : u'P';
    }
    return text;
}

QPushButton* stepButton(SignupRun& run, int step) {
    QWidget* card = run.shown(qPrintable(t("setUpStep%1").arg(step)));
    return card ? card->findChild<QPushButton*>(t("stepButton")) : nullptr;
}

const Json ThreeMethods = Json::parse(R"([{"id":1,"delivery_method_name":"Take Away"},)"
                                      R"({"id":2,"delivery_method_name":"Dine In"},)"
                                      R"({"id":3,"delivery_method_name":"Home Delivery"}])");

} // namespace

class SetUpPagesTest : public QObject {
    Q_OBJECT

    // The checklist made as SKIP makes it, in place of every page.
    static kv::SetUpPage* skipMade(SignupRun& run) {
        auto* page = new kv::SetUpPage(true);
        run.window.navigator()->pushAndRemoveUntil(page, kv::removeAllRoutes);
        run.answered();
        return page;
    }

private slots:
    // The step states, SKIP and the sheet for each status, on a checklist opened by the
    // services page and on one made by SKIP. A position the status lacks is not finished.
    void status_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("bySkip");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("skipShown");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("step1Button");
        QTest::newRow("1|1") << t("1|1") << false << t("FFC") << true << false << t("View Product");
        QTest::newRow("1|1 by SKIP")
            << t("1|1") << true << t("FFF") << true << true << t("View Product");
        QTest::newRow("1|0") << t("1|0") << false << t("FCP") << false << false
                             << t("View Product");
        QTest::newRow("0|1") << t("0|1") << false << t("CPP") << false << false
                             << t("Add New Product");
        QTest::newRow("0|1 by SKIP")
            << t("0|1") << true << t("CPF") << false << false << t("Add New Product");
        QTest::newRow("1 alone") << t("1") << false << t("FCP") << false << false
                                 << t("View Product");
        QTest::newRow("1 alone by SKIP")
            << t("1") << true << t("FCF") << false << false << t("View Product");
        QTest::newRow("1|2 by SKIP")
            << t("1|2") << true << t("FCF") << false << false << t("View Product");
        QTest::newRow("1|1|0 by SKIP")
            << t("1|1|0") << true << t("FFF") << true << false << t("View Product");
    }
    void status() {
        QFETCH(QString, status);
        QFETCH(bool, bySkip);
        QFETCH(QString, steps);
        QFETCH(bool, skipShown);
        QFETCH(bool, sheet);
        QFETCH(QString, step1Button);
        SignupRun run;
        run.backend.setAnswer(statusPath, secondEnvelope(status.toStdString()));
        kv::SetUpPage* page = run.open<kv::SetUpPage>();
        if (bySkip) page = skipMade(run);
        run.answered();
        QVERIFY(!page->isLoading());
        QCOMPARE(states(*page), steps);
        QCOMPARE(run.shown("setUpSkip") != nullptr, skipShown);
        QCOMPARE(run.shown("customMessageBottomsheet") != nullptr, sheet);
        QCOMPARE(stepButton(run, 1)->text(), step1Button);
        QCOMPARE(run.backend.requestsTo(statusPath).last().rawQuery, QByteArray("shop_id=101"));
        QVERIFY(run.takeToasts().isEmpty());
    }

    // "Select Services" opens the services page only once products are done.
    void servicesStep() {
        for (const char* status : {"0|1", "1|0"}) {
            SignupRun run;
            run.offerMethods(ThreeMethods, Json::array());
            run.backend.setAnswer(statusPath, secondEnvelope(status));
            run.open<kv::SetUpPage>();
            run.answered();
            QPushButton* services = stepButton(run, 2);
            QVERIFY(services);
            QCOMPARE(services->property("drawnEnabled").toBool(), status[0] == '1');
            run.click(services);
            run.answered();
            QCOMPARE(run.routes().last(),
                     status[0] == '1' ? t("SelectServicesPage") : t("SetUpPage"));
            if (status[0] != '1') continue;
            // Pushed over the checklist, its app bar leads back to it.
            run.click("selectServicesBack");
            run.answered();
            QCOMPARE(run.routes(), QStringList{t("SetUpPage")});
        }
    }

    // SKIP makes a new checklist the only page, which reads the status again and offers the
    // sheet; GET STARTED finishes the set-up on the owner dashboard.
    void skipThenGetStarted() {
        SignupRun run;
        run.backend.setAnswer(statusPath, secondEnvelope("1|1"));
        run.open<kv::SetUpPage>(desktopSize, Qt::LeftToRight,
                                new kv::PlaceholderPage(t("SelectServicesPage"), nullptr));
        run.answered();
        run.click("setUpSkip");
        run.answered();
        QCOMPARE(run.routes(), (QStringList{t("SetUpPage"), t("customMessageBottomsheet")}));
        QCOMPARE(run.requestsTo(statusPath), 2);
        QCOMPARE(run.labelText("customMessageText"),
                 t("Congrats! \nYour store has been setup\nsuccessfully!!"));
        QCOMPARE(kv::AppPref::getIsSetupDone(), std::nullopt);
        run.click("getStartedButton");
        run.answered();
        QCOMPARE(run.routes(), QStringList{t("AdminDashboardPage")});
        QCOMPARE(kv::AppPref::getIsSetupDone(), std::optional<bool>(true));
    }

    // A failed read ends the busy state, says so and shows the last status known.
    void failedLoad() {
        SignupRun run;
        run.backend.setAnswer(statusPath, Answer::withStatus(500));
        kv::SetUpPage* page = run.open<kv::SetUpPage>();
        run.answered();
        QVERIFY(!page->isLoading());
        QVERIFY(run.shown("setUpStep1"));
        QCOMPARE(states(*page), t("CPP"));
        QCOMPARE(run.takeToasts(),
                 QStringList{t("F:Could not load the set-up status. Try again.")});
    }

    // The picture of a method: the first kind its name contains, else curbside.
    void pictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::newRow("take away") << t("Take Away") << t("signup_takeaway.svg");
        QTest::newRow("dine in") << t("DINE IN") << t("signup_dinein.svg");
        QTest::newRow("home delivery") << t("Home Delivery") << t("signup_Deliverys.svg");
        QTest::newRow("cash on delivery") << t("Cash On Delivery") << t("signup_cod.svg");
        QTest::newRow("curbside") << t("Curbside Pickup") << t("signup_curbside.svg");
        QTest::newRow("charge to room") << t("Charge to Room") << t("signup_chargetoroom.svg");
        QTest::newRow("takeaway without a blank") << t("Takeaway") << t("signup_curbside.svg");
        QTest::newRow("first kind wins") << t("Home Delivery or Dine In") << t("signup_dinein.svg");
    }
    void pictures() {
        QFETCH(QString, name);
        QFETCH(QString, picture);
        SignupRun run;
        run.offerMethods(Json::array({{{"id", 9}, {"delivery_method_name", name.toStdString()}}}),
                         Json::array());
        run.open<kv::SelectServicesPage>();
        run.answered();
        auto* card = run.shown<kv::OrderingMethodCard>("orderingMethodCard0");
        QVERIFY(card);
        QCOMPARE(card->picturePath(), t(":/assets/") + picture);
    }

    // The bottom button by "isSetupDone": never written and false read "Next", which makes the
    // checklist the only page; true reads "Save", which goes back to the opener.
    void bottomButton_data() {
        QTest::addColumn<int>("setupDone"); // -1: never written
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QString>("toast");
        QTest::newRow("unset") << -1 << t("Next") << QStringList{t("SetUpPage")}
                               << t("S:select up service is done");
        QTest::newRow("false") << 0 << t("Next") << QStringList{t("SetUpPage")}
                               << t("S:select up service is done");
        QTest::newRow("true") << 1 << t("Save") << QStringList{t("AddMoreInfoPage")}
                              << t("S:Delivery Services is Update");
    }
    void bottomButton() {
        QFETCH(int, setupDone);
        QFETCH(QString, label);
        QFETCH(QStringList, routes);
        QFETCH(QString, toast);
        SignupRun run;
        if (setupDone >= 0) kv::AppPref::setIsSetupDone(setupDone == 1);
        run.offerMethods(ThreeMethods, Json::array());
        auto* page = run.open<kv::SelectServicesPage>(
            desktopSize, Qt::LeftToRight, new kv::PlaceholderPage(t("AddMoreInfoPage"), nullptr));
        run.answered();
        QVERIFY(!page->isLoading());
        QCOMPARE(page->bottomButton()->text(), label);
        run.click("selectServicesButton");
        run.answered();
        QCOMPARE(run.routes(), routes);
        QVERIFY(run.takeToasts().contains(toast));
    }

    // Moving a switch covers the page with the busy dialog until the update and the re-read
    // end; the switches then show what the server holds.
    void toggles() {
        SignupRun run;
        run.offerMethods(ThreeMethods,
                         Json::parse(R"([{"method_name":"dine in","method_status":1}])"));
        run.backend.setAnswer(updatePath, firstEnvelope("").delayed(1500));
        run.open<kv::SelectServicesPage>();
        run.answered();
        const auto switchOf = [&](int index) {
            auto* card =
                run.shown<kv::OrderingMethodCard>(qPrintable(t("orderingMethodCard%1").arg(index)));
            return card ? card->methodSwitch() : nullptr;
        };
        QVERIFY(switchOf(0) && switchOf(1) && switchOf(2));
        QCOMPARE(switchOf(0)->value(), false);
        QCOMPARE(switchOf(1)->value(), true);

        // The server keeps Dine In on: the switch springs back.
        run.click(switchOf(1));
        QTRY_VERIFY(run.shown("customProgressBar"));
        run.answered();
        QVERIFY(!run.shown("customProgressBar"));
        QCOMPARE(run.backend.requestsTo(updatePath).last().rawQuery,
                 QByteArray(
                     "shop_id=101&order_method_id=2&method_status=0&menu_id=0&flag=order_method"));
        QCOMPARE(switchOf(1)->value(), true);

        run.backend.setAnswer(
            activePath,
            listInData(Json::parse(R"([{"method_name":"Take Away","method_status":"1"}])")));
        run.click(switchOf(0));
        run.answered();
        QCOMPARE(run.backend.requestsTo(updatePath).last().queryValue(t("method_status")), t("1"));
        QCOMPARE(switchOf(0)->value(), true);
        QCOMPARE(switchOf(1)->value(), false);
        QVERIFY(run.takeToasts().isEmpty());

        // No answer: the dialog closes, the page says so and keeps the last known switches.
        run.backend.setAnswer(updatePath, Answer::drop());
        run.click(switchOf(2));
        run.answered();
        QVERIFY(!run.shown("customProgressBar"));
        QCOMPARE(run.takeToasts(), QStringList{t("F:Could not change the service. Try again.")});
        QCOMPARE(switchOf(0)->value(), true);
        QCOMPARE(switchOf(2)->value(), false);
    }

    // A failed load ends the busy state with a toast; the button still leads on.
    void failedServicesLoad() {
        SignupRun run;
        run.backend.setAnswer(methodsPath, Answer::withStatus(500));
        auto* page = run.open<kv::SelectServicesPage>();
        run.answered();
        QVERIFY(!page->isLoading());
        QVERIFY(run.shown("selectServicesButton"));
        QCOMPARE(run.takeToasts(), QStringList{t("F:Could not load the services. Try again.")});
    }

    void snapshots_data() {
        kvtest::addSnapshotRows({t("setUp"), t("setUpDone"), t("selectServices")});
    }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        SignupRun run;
        run.offerMethods(ThreeMethods,
                         Json::parse(R"([{"method_name":"Dine In","method_status":1}])"));
        run.backend.setAnswer(statusPath, secondEnvelope(kind == t("setUp") ? "1|0" : "1|1"));
        if (kind == t("selectServices")) {
            run.open<kv::SelectServicesPage>(size, dir);
        } else {
            run.open<kv::SetUpPage>(size, dir);
            if (kind == t("setUpDone")) skipMade(run);
        }
        run.answered();
        run.takeToasts();
        run.snapshot(kind, size, dir);
    }
};

QTEST_MAIN(SetUpPagesTest)
#include "set_up_pages_test.moc"
