// The dine-in tables on the real window after a "Watch Demo" sign-in: a table added online gets
// its card, is reserved through the pickers, shows its reservation and has it cancelled; a table
// added while offline goes up with "Sync Table".
#include "app_machine.h"

#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/toast_overlay.h"
#include "local_backend/login_endpoints.h"
#include "support/manual_toast_scheduler.h"
#include "tables/tables_provider.h"

using e2etest::Machine;
using e2etest::t;
using Json = nlohmann::ordered_json;

namespace {

// Restaurant extends the demo counter with a connection the test can switch and with helpers that
// wait for a widget before using it. The one test is a single story whose steps build on each
// other: table 07 is added, then reserved, then freed, and table 08 is added offline before it is
// synced. After the steps it compares what the user sees (cards, dialogs and toasts) with the
// stored table and with the requests the back end received.
struct Restaurant : e2etest::DemoCounter {
    // Borrowed: the GeneralProvider owns the source. It is null until the factory in
    // startSignedIn() has run.
    kv::ManualConnectivitySource* connectivity = nullptr;

    bool startSignedIn() {
        // The hook has to be set before DemoCounter::startSignedIn() is called, as that call does
        // the starting. It captures this, so the object must stay where it is.
        beforeRoot = [this](kv::AppRegistry& objects) {
            objects.add<kv::GeneralProvider>(t("GeneralProvider"), [this] {
                auto source = std::make_unique<kv::ManualConnectivitySource>();
                // Taken before the move, which leaves source empty.
                connectivity = source.get();
                return std::make_unique<kv::GeneralProvider>(std::move(source));
            });
        };
        return DemoCounter::startSignedIn(kvtest::desktopWindow, t("HomePage"),
                                          [this] { tables().setUploadPause(0); });
    }
    kv::TablesProvider& tables() const { return kv::AppRegistry::get<kv::TablesProvider>(); }
    kv::GeneralProvider& general() const { return kv::AppRegistry::get<kv::GeneralProvider>(); }
    void setOnline(bool online) {
        // general() comes first because obtaining the provider means its factory has run and
        // filled connectivity, which the next line dereferences.
        general().checkNetwork();
        connectivity->deliver(online ? t("wifi") : t("none"));
    }
    // A press on a field that opens a picker.
    void tapField(const char* field) const {
        // On a timeout the macro returns from this helper, so the press below is never sent to a
        // null field.
        QTRY_VERIFY2(shown<QLineEdit>(field), field);
        QTest::mouseClick(shown<QLineEdit>(field), Qt::LeftButton);
    }
    void type(const char* field, const QString& text) const {
        QTRY_VERIFY2(shown<QLineEdit>(field), field);
        auto* edit = shown<QLineEdit>(field);
        edit->setFocus();
        // Cleared first so that only the new text remains. The text then goes in as single key
        // events, which pass through the field's own input handling as a user's typing would.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // "Add Table" on the tables page with that number; waits for the page to come back.
    void addTable(const QString& number) {
        click("addTableButton");
        QTRY_VERIFY(shown("addTableAlertDialog"));
        type("addTableNumber", number);
        click("addTableAdd");
        // The closing dialog is the sign of success. A refused number leaves it open, so this
        // helper suits only numbers the shop does not have yet.
        QTRY_VERIFY_WITH_TIMEOUT(!shown("addTableAlertDialog"), 15000);
        // Cards are named by the normalized number: typing 7 leads to tableCard_07. The name is
        // held in a variable so that its pointer stays valid while the check below waits.
        const QByteArray card =
            "tableCard_" + kv::TablesProvider::normalizedTableNumber(number).toUtf8();
        QTRY_VERIFY(shown(card.constData()));
    }
    // Returns the table numbers in reading order, taken from where the cards really are on the
    // screen and not from the order in which they were created.
    QStringList cardOrder() const {
        QList<QWidget*> cards;
        // findChildren() also returns hidden cards, so these are filtered out.
        for (QWidget* card : window.findChildren<QWidget*>(QRegularExpression(t("^tableCard_"))))
            if (card->isVisible()) cards << card;
        std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) {
            // Positions are mapped to the window so that cards with different parents can be
            // compared. A card at (200, 0) comes before one at (0, 120), and within a row the
            // smaller x wins.
            const QPoint pa = a->mapTo(a->window(), QPoint());
            const QPoint pb = b->mapTo(b->window(), QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList numbers;
        // "tableCard_" is ten characters long, so tableCard_07 gives 07.
        for (QWidget* card : cards) numbers << card->objectName().mid(10);
        return numbers;
    }
};

} // namespace

class TablesE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }
    // Runs after each test function, even a failed one, so an unused picker answer cannot reach
    // the next.
    void cleanup() { kv::DateTimePickers::clearPresetAnswers(); }

    void addReserveCancelAndSync() {
        Restaurant shop;
        QVERIFY(shop.startSignedIn());
        shop.setOnline(true);
        QTRY_VERIFY(shop.orderScreen());
        shop.click("orderTypeDineIn");
        QTRY_VERIFY(shop.shown("Tables"));
        QTRY_COMPARE(shop.cardOrder(), (QStringList{t("01"), t("02"), t("03"), t("04"), t("05"), t("06")}));

        // Added online: posted, stored as on the server, its card among the others in key order.
        shop.addTable(t("7"));
        const auto posts = shop.backend.requestsTo(kvtest::tableSavePath());
        // Exactly one post since the start also shows that signing in sent no table of its own.
        QCOMPARE(posts.size(), 1);
        QCOMPARE(QString::fromStdString(Json::parse(posts[0].body.toStdString()).value("table_no", std::string())), t("07"));
        QCOMPARE(shop.tables().tableBox().get(kv::BoxKey(t("07")))->isOnServer, true);
        // A two-digit number tests the order: as plain text "10" would come before "7", but it
        // comes after "07".
        shop.addTable(t("10"));
        QCOMPARE(shop.cardOrder(), (QStringList{t("01"), t("02"), t("03"), t("04"), t("05"),
                                                t("06"), t("07"), t("10")}));
        // "1" is table 01, which the shop has: refused, the dialog stays until cancelled.
        shop.takeToasts();
        // The steps are written out because addTable() waits for the dialog to close, which a
        // refusal prevents.
        shop.click("addTableButton");
        shop.type("addTableNumber", t("1"));
        shop.click("addTableAdd");
        QTRY_COMPARE(shop.shownToasts(), QStringList{t("Table Already Exist!!")});
        // The lists are compared whole, so a toast left over here would break the next comparison.
        shop.takeToasts();
        QVERIFY(shop.shown("addTableAlertDialog"));
        shop.click("addTableCancel");
        QTRY_VERIFY(!shop.shown("addTableAlertDialog"));

        // Reserved through the picker and the two pickers.
        const QDate day = QDate::currentDate().addDays(1);
        // The answers are set before the fields are pressed, so no picker waits for a person. With
        // tomorrow as the day, 19:30 lies ahead at whatever hour the test runs.
        kv::DateTimePickers::presetAnswers(QList<std::optional<QDate>>{day});
        kv::DateTimePickers::presetAnswers(QList<std::optional<QTime>>{QTime(19, 30)});
        shop.click("tableReservationButton");
        QTRY_VERIFY(shop.shown("tableReservationAlertDialog"));
        shop.click("reservationTableBox");
        QTRY_VERIFY(shop.shown("reserveTablePickerDialog"));
        shop.click("reserveTableCard_07");
        shop.click("reserveTablePickerDone");
        shop.tapField("reservationDate");
        shop.tapField("reservationTime");
        shop.type("reservationCustomerName", t("Asha"));
        shop.type("reservationMobileInput", t("9876543210"));
        shop.click("reservationReserve");
        QTRY_VERIFY(!shop.shown("tableReservationAlertDialog"));
        auto table = shop.tables().tableBox().get(kv::BoxKey(t("07")));
        QCOMPARE(table->reservationMark, t("Reserved"));
        // The time is stored as text in twelve-hour form, so 19:30 becomes 7:30 PM, and the ten
        // digits typed for the phone gain +91 in front.
        QCOMPARE(QString::fromStdString(table->reservationList[0]["booking_time"]), t("7:30 PM"));
        QCOMPARE(QString::fromStdString(table->reservationList[0]["customer_phone"]), t("+919876543210"));

        // The card shows the info picture; its dialog lists the booking and cancels it.
        QTRY_VERIFY(shop.shown("tableCard_07"));
        // Searched inside the card of table 07, so the button of another card cannot match.
        auto* info = shop.shown("tableCard_07")->findChild<QAbstractButton*>(t("reservationInfo"));
        QVERIFY(info && info->isVisible());
        QTest::mouseClick(info, Qt::LeftButton);
        QTRY_VERIFY(shop.shown("reservationDetailsDialog"));
        shop.click("cancelReservationButton");
        QTRY_VERIFY(!shop.shown("reservationDetailsDialog"));
        QTRY_COMPARE(shop.shownToasts(), QStringList{t("Reservation Cancel of Table Number 07")});
        shop.takeToasts();
        // Read again from the box, so the check holds whether cancelling changes the stored object
        // or replaces it.
        table = shop.tables().tableBox().get(kv::BoxKey(t("07")));
        QCOMPARE(table->reservationMark, QString());
        QTRY_VERIFY(shop.shown("tableCard_07"));
        // Either outcome is accepted: the button may be gone or merely hidden.
        QVERIFY(!shop.shown("tableCard_07")->findChild<QAbstractButton*>(t("reservationInfo")) ||
                !shop.shown("tableCard_07")->findChild<QAbstractButton*>(t("reservationInfo"))->isVisible());

        // Added offline, then "Sync Table" posts it.
        shop.setOnline(false);
        // Offline, the dialog still closes and the card still appears; only isOnServer shows that
        // the table has not been sent.
        shop.addTable(t("8"));
        QCOMPARE(shop.tables().tableBox().get(kv::BoxKey(t("08")))->isOnServer, false);
        // Forgets the earlier posts of 07 and 10, so a post of 08 found below must have been sent
        // after this point.
        shop.backend.clearRequests();
        shop.setOnline(true);
        shop.click("syncTableButton");
        QTRY_COMPARE_WITH_TIMEOUT(shop.shownToasts(), QStringList{t("All Tables Sync Successfully!")}, 15000);
        const auto synced = shop.backend.requestsTo(kvtest::tableSavePath());
        QVERIFY(!synced.isEmpty());
        QStringList numbers;
        for (const auto& post : synced)
            numbers << QString::fromStdString(Json::parse(post.body.toStdString())["table_no"]);
        // Only the presence of 08 is required; how many posts the sync makes is left open.
        QVERIFY2(numbers.contains(t("08")), qPrintable(numbers.join(u',')));
        QCOMPARE(shop.tables().tableBox().get(kv::BoxKey(t("08")))->isOnServer, true);
    }
};

QTEST_MAIN(TablesE2eTest)
#include "tables_e2e_test.moc"
