// The staff cards of both layouts with their details and edit dialogs: which card a list entry
// gets and what it draws, the update bodies each card sends, the PIN's mask and rules, the checks
// before Update, the waits of Update, Disable and Delete, and the cards' snapshots.
#include "staff_cards_fixture.h"

#include "foundation/screens/phone_number_field.h"
#include "staff/screens/staff_edit_dialog.h"
#include "support/requests_answered.h"

#include <QComboBox>
#include <QFileInfo>

using namespace staffcardstest;
using Role = StaffCard::Role;

// Drives single staff cards through a real window and a local back end, then judges them by the
// texts a person sees, the toasts and the requests the back end received. Each test calls start or
// editing to fill run, places cards by role, layout and list position, and taps widgets found by
// object name. Data rows carry role and layout as int and the test bodies cast them back to the
// enums. The typed values and the selected role live in shared controllers outside the cards, so
// the fixture clears them before and after each run. Spies are created just before the step they
// count, because placing a card and opening its editor each rebuild it.
class StaffCardsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StaffCardsRun> run;

    // Call this once per test, while run is empty. make_unique finishes the new run before the
    // assignment destroys an old one, and that destructor would reset the preferences, locale and
    // controllers the new run had just set up. Back end answers may be changed after this call,
    // since no card exists yet to fetch anything.
    void start(bool withShop = true, QSize size = kvtest::desktopWindow,
               Qt::LayoutDirection direction = Qt::LeftToRight) {
        run = std::make_unique<StaffCardsRun>(withShop);
        run->show(size, direction);
    }
    // The window has to suit the layout because a phone card's expected size is a share of the
    // window, as cardMapping checks, while a desktop card has a fixed one.
    static QSize sizeFor(StaffLayout layout) {
        return layout == StaffLayout::Phone ? kvtest::phoneWindow : kvtest::desktopWindow;
    }
    // A card of that kind on a shown page, its edit dialog open.
    StaffCard* editing(Role role, StaffLayout layout, int position) {
        // openEdit returns only after the rebuild that the edit button starts, so a caller's later
        // spy or request count begins from a settled card. By then the card has fetched its list
        // twice: once when placed and once for the dialog.
        start(true, sizeFor(layout));
        StaffCard* card = run->placeCard(role, layout, position);
        run->openEdit(card);
        return card;
    }

private slots:
    // QtTest calls this after each data row. The requests must have ended before run goes, since
    // the list handler in the back end holds a pointer to the run and reads its list.
    void cleanup() {
        if (run) QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    // Which card each entry gets, and what it draws: the role name, the id, the names; missing
    // values empty, never "null".
    void cardMapping_data() {
        // The position is an index into staffList, and the row name gives the "user_type" found
        // there. An empty class name means that the entry gets no card at all.
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("roleName");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("names");
        const int desktop = int(StaffLayout::Desktop);
        const int phone = int(StaffLayout::Phone);
        QTest::newRow("desktop 2")
            << desktop << 0 << t("kv::WaiterDetail") << t("Waiter") << t("11") << t("Wanda|Reyes");
        QTest::newRow("desktop 1")
            << desktop << 1 << t("kv::CashierDetail") << t("Cashier") << t("12") << t("Cora|Lind");
        QTest::newRow("desktop 5") << desktop << 2 << t("kv::ManagerDetail") << t("Manager")
                                   << t("13") << t("Moana|Patel");
        QTest::newRow("desktop 3")
            << desktop << 3 << t("kv::OwnerDetail") << t("Owner") << t("14") << t("Oliver|Grant");
        // Tess's type is the text "1", which is not taken for the number 1: she gets the manager
        // card on the desktop and the waiter card on the phone, never the cashier one. Her null
        // last name leaves nothing after the bar.
        QTest::newRow("desktop text 1")
            << desktop << 4 << t("kv::ManagerDetail") << t("Manager") << t("15") << t("Tess|");
        QTest::newRow("desktop no type")
            << desktop << 5 << QString() << QString() << QString() << QString();
        // The list has six members at positions 0 to 5, so 6 is the first position past the end.
        QTest::newRow("desktop past end")
            << desktop << 6 << QString() << QString() << QString() << QString();
        QTest::newRow("phone 2") << phone << 0 << t("kv::WaiterDetailM") << t("Waiter") << t("11")
                                 << t("Wanda|Reyes");
        QTest::newRow("phone 1") << phone << 1 << t("kv::CashierDetailM") << t("Cashier") << t("12")
                                 << t("Cora|Lind");
        // The phone has two kinds of card only. The number 1 gives the cashier card and the other
        // types in this list give the waiter card, which says "Waiter" even for a manager or an
        // owner.
        QTest::newRow("phone 5") << phone << 2 << t("kv::WaiterDetailM") << t("Waiter") << t("13")
                                 << t("Moana|Patel");
        QTest::newRow("phone 3") << phone << 3 << t("kv::WaiterDetailM") << t("Waiter") << t("14")
                                 << t("Oliver|Grant");
        QTest::newRow("phone text 1")
            << phone << 4 << t("kv::WaiterDetailM") << t("Waiter") << t("15") << t("Tess|");
        QTest::newRow("phone no type")
            << phone << 5 << QString() << QString() << QString() << QString();
        QTest::newRow("phone past end")
            << phone << 6 << QString() << QString() << QString() << QString();
    }
    void cardMapping() {
        QFETCH(int, layout);
        QFETCH(int, position);
        QFETCH(QString, className);
        QFETCH(QString, roleName);
        QFETCH(QString, id);
        QFETCH(QString, names);
        start(true, sizeFor(StaffLayout(layout)));
        // The bounds check also protects the list itself: on a non-const array, nlohmann's
        // operator[] past the end appends null elements, and the back end answers from this same
        // list. Past the end, forEntry gets a null value instead.
        const Json entry = position < int(run->list.size()) ? run->list[position] : Json();
        StaffCard* card = StaffCard::forEntry(entry, position, StaffLayout(layout));
        if (className.isEmpty()) {
            // With no card made there is nothing to place, so the row ends here.
            QVERIFY(!card);
            return;
        }
        QVERIFY(card);
        // The meta object names the most derived class that has Q_OBJECT, namespace included, so
        // this tells the subclasses apart although forEntry returns the base type.
        QCOMPARE(t(card->metaObject()->className()), className);
        // The texts can be read only after this, because the card fetches its own list once placed
        // and place waits for that answer to be drawn.
        run->place(card);
        QCOMPARE(run->textOf("staffCardRole", card), roleName);
        QCOMPARE(run->textOf("staffCardId", card), id);
        QCOMPARE(run->textOf("staffCardFirstName", card) + u'|' +
                     run->textOf("staffCardLastName", card),
                 names);
        QVERIFY(run->shown("staffViewButton", card));
        QVERIFY(run->shown("staffEditButton", card));
        // The desktop card is always 200 by 140. The phone card takes 46% of a width of 400 and
        // 16% of a height of 800, which gives 184 by 128.
        if (StaffLayout(layout) == StaffLayout::Desktop)
            QCOMPARE(card->size(), QSize(200, 140));
        else
            QCOMPARE(card->size(), QSize(qRound(400 * 0.46), qRound(800 * 0.16)));
    }

    // A card whose own answer holds nothing for it draws an empty slot; a failed request shows
    // the kind's prefix before the error.
    void cardWithoutItsMember_data() {
        // The answer column picks which reply replaces the normal list, and shows is the prefix
        // the error must start with. An empty prefix means the slot stays blank without any error.
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shows");
        const int desktop = int(StaffLayout::Desktop);
        const int phone = int(StaffLayout::Phone);
        // The list is cut down to Cora alone at index 0, so a card for position 1 finds no entry.
        QTest::newRow("cashier, past the end")
            << int(Role::Cashier) << desktop << t("short") << QString();
        // A status 500 with null data leaves the slot blank. It is an accepted answer whose data
        // is a text instead of a list that brings up the error line in the rows below.
        QTest::newRow("owner, refused list")
            << int(Role::Owner) << desktop << t("refused") << QString();
        QTest::newRow("waiter phone, refused list")
            << int(Role::Waiter) << phone << t("refused") << QString();
        QTest::newRow("cashier, no list")
            << int(Role::Cashier) << desktop << t("no list") << t("Error :- ");
        QTest::newRow("waiter, no list")
            << int(Role::Waiter) << desktop << t("no list") << t("Error :- ");
        // The prefixes differ by kind and are compared to the character: ":- " for cashier and
        // waiter, ": " for owner and "= " for manager.
        QTest::newRow("owner, no list")
            << int(Role::Owner) << desktop << t("no list") << t("Error : ");
        QTest::newRow("manager, no list")
            << int(Role::Manager) << desktop << t("no list") << t("Error = ");
        QTest::newRow("cashier phone, no list")
            << int(Role::Cashier) << phone << t("no list") << t("Error :- ");
    }
    void cardWithoutItsMember() {
        QFETCH(int, role);
        QFETCH(int, layout);
        QFETCH(QString, answer);
        QFETCH(QString, shows);
        start(true, sizeFor(StaffLayout(layout)));
        // The list handler reads run->list at the time of each request, so replacing the list is
        // enough here. The other two cases have to replace the whole answer.
        if (answer == u"short")
            run->list = Json::array({run->list[1]});
        else if (answer == u"refused")
            run->backend.setAnswer(userMaster("GetAllPOSUserforShop"),
                                   Answer::json(kvtest::newApiEnvelope(nullptr), 500));
        else
            run->backend.setAnswer(userMaster("GetAllPOSUserforShop"),
                                   Answer::json(kvtest::newApiEnvelope("not a list")));
        // The answer must be changed before this line, because placing the card sends its first
        // request at once.
        StaffCard* card = run->placeCard(Role(role), StaffLayout(layout), 1);
        QVERIFY(!run->shown("staffViewButton", card));
        QVERIFY(!run->shown("staffCardRole", card));
        if (shows.isEmpty()) {
            QVERIFY(card->errorText().isEmpty());
        } else {
            QVERIFY2(card->errorText().startsWith(shows), qPrintable(card->errorText()));
            // Something has to follow the prefix, so a bare "Error :- " without the cause fails.
            QVERIFY(card->errorText().size() > shows.size());
            QCOMPARE(run->textOf("staffCardError", card), card->errorText());
        }
    }

    // Two builds in a row: the older, slower answer is never drawn.
    void onlyTheNewestAnswerIsDrawn() {
        // The first build is given a slow answer and the second a quick one, so the answers come
        // back in the reverse order of the requests. A card that drew whatever came last would end
        // up showing "Older".
        start();
        StaffCard* card = run->placeCard(Role::Cashier, StaffLayout::Desktop, 1);
        Json older = run->list;
        older[1]["first_name"] = "Older";
        Json newer = run->list;
        newer[1]["first_name"] = "Newer";
        run->backend.queueAnswer(userMaster("GetAllPOSUserforShop"),
                                 Answer::json(kvtest::newApiEnvelope(older)).delayed(1500));
        run->backend.queueAnswer(userMaster("GetAllPOSUserforShop"),
                                 Answer::json(kvtest::newApiEnvelope(newer)));
        QSignalSpy built(card, &StaffCard::built);
        card->build();
        // The count is 2 because placing the card already fetched once. Waiting for it makes sure
        // the first build's request has taken the delayed answer before the second build starts;
        // otherwise the two queued answers could change places.
        QTRY_COMPARE(run->requestsTo("GetAllPOSUserforShop"), 2);
        card->build();
        QTRY_COMPARE(built.count(), 1);
        QCOMPARE(run->textOf("staffCardFirstName", card), t("Newer"));
        // This has to hold only after the 1500 ms answer has come in too. Checking the count and
        // the name again afterwards shows that the late answer neither redraws the card nor emits
        // built.
        QVERIFY(kvtest::noRequestInFlight());
        run->settle();
        QCOMPARE(built.count(), 1);
        QCOMPARE(run->textOf("staffCardFirstName", card), t("Newer"));
    }

    // The manager card fetches again on each AdminProvider change; the owner card does not.
    void adminChangesRebuildTheManagerCard_data() {
        // listRequests counts the fetch made on placing as well, so 2 means one more fetch after
        // the change and 1 means none.
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("listRequests");
        QTest::newRow("manager") << int(Role::Manager) << 2;
        QTest::newRow("owner") << int(Role::Owner) << 1;
    }
    void adminChangesRebuildTheManagerCard() {
        QFETCH(int, role);
        QFETCH(int, listRequests);
        start();
        // The role is given directly instead of through forEntry, so the owner card can stand at
        // Moana's position although she is a manager. Both rows then differ in the kind of card
        // alone.
        run->placeCard(Role(role), StaffLayout::Desktop, 2);
        // Only the change notification matters here, not the setting behind it. The card was
        // settled before the call, so a further list request can come from the notification alone.
        kv::AppRegistry::get<kv::AdminProvider>().disableTypeAheadFormFieldEnable();
        QVERIFY(kvtest::noRequestInFlight());
        run->settle();
        QCOMPARE(run->requestsTo("GetAllPOSUserforShop"), listRequests);
    }

    // The details of each kind: title, captions and values, the PIN masked one "*" per character.
    void details_data() {
        // The first line is the title. For cashier and waiter each further line is "caption|value"
        // from two labels, while owner and manager have caption and value in one label.
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("lines");
        const int desktop = int(StaffLayout::Desktop);
        const int phone = int(StaffLayout::Phone);
        // Captions are compared exactly, spaces included: the desktop cashier has "User Name: "
        // where the other row dialogs have "User Name : ".
        QTest::newRow("desktop cashier")
            << int(Role::Cashier) << desktop << 1
            << QStringList{t("Cashier Details"),   t("User Name: |cora"),
                           t("Name : |Cora Lind"), t("Mobile No : |9123456780"),
                           t("Email ID : |"),      t("Login Pin : |****")};
        // First and last name are joined by a space, so Tess's null last name leaves "Tess " with
        // the space at the end. Her missing e-mail gives an empty value.
        QTest::newRow("desktop waiter, null and missing values")
            << int(Role::Waiter) << desktop << 4
            << QStringList{t("Waiter Details"), t("User Name : |tess"),
                           t("Name : |Tess "),  t("Mobile No : |9000000015"),
                           t("Email ID : |"),   t("Login Pin : |****")};
        // Moana's PIN "12345a" has six characters and so shows six stars; the mask follows the
        // length of the stored text and not the four digits the PIN field allows.
        QTest::newRow("phone cashier, a PIN of another shape")
            << int(Role::Cashier) << phone << 2
            << QStringList{t("Cashier Details"),           t("User Name : |moana"),
                           t("Name : |Moana Patel"),       t("Mobile No : |9988776655"),
                           t("Email ID : |moana@shop.in"), t("Login Pin : |******")};
        QTest::newRow("owner") << int(Role::Owner) << desktop << 3
                               << QStringList{t("Owner Details"),
                                              t("First Name : Oliver"),
                                              t("Last Name : Grant"),
                                              t("ID : 14"),
                                              t("Contact Number : 9012345678"),
                                              t("Email Id  : olly@shop.in"),
                                              t("Pin Number : ****")};
        QTest::newRow("manager, null and missing values")
            << int(Role::Manager) << desktop << 4
            << QStringList{
                   t("Manager Details"),  t("First Name : Tess"),           t("Last Name : "),
                   t("ID : 15"),          t("Contact Number : 9000000015"), t("Email Id  : "),
                   t("Pin Number : ****")};
    }
    void details() {
        QFETCH(int, role);
        QFETCH(int, layout);
        QFETCH(int, position);
        QFETCH(QStringList, lines);
        start(true, sizeFor(StaffLayout(layout)));
        StaffCard* card = run->placeCard(Role(role), StaffLayout(layout), position);
        run->tap("staffViewButton", card);
        QWidget* dialog = run->shown("staffDetailsDialog");
        QVERIFY(dialog);
        QStringList seen{run->textOf("staffDetailsTitle", dialog)};
        const bool rows = Role(role) == Role::Cashier || Role(role) == Role::Waiter;
        const char* names[] = {"UserName", "Name", "Mobile", "Email", "Pin"};
        const char* contentNames[] = {"FirstName", "LastName", "Id", "Mobile", "Email", "Pin"};
        if (rows) {
            for (const char* name : names) {
                // The object names are put together from a common stem: "UserName" gives the value
                // label "staffDetailsUserName" and the caption "staffDetailsUserNameLabel".
                const QByteArray value = QByteArrayLiteral("staffDetails") + name;
                const QByteArray caption = value + QByteArrayLiteral("Label");
                seen << run->textOf(caption.constData(), dialog) + u'|' +
                            run->textOf(value.constData(), dialog);
            }
        } else {
            for (const char* name : contentNames) {
                const QByteArray line = QByteArrayLiteral("staffDetails") + name;
                seen << run->textOf(line.constData(), dialog);
            }
        }
        QCOMPARE(seen, lines);
        for (const QString& line : seen)
            QVERIFY2(!line.contains(u"null"), qPrintable(line));
        // The page is the first entry on the route stack and the dialog the second. A depth of 1
        // after Done shows that the dialog's route is gone and not merely hidden.
        QCOMPARE(run->window.navigator()->depth(), 2);
        run->tap("staffDoneButton", dialog);
        QCOMPARE(run->window.navigator()->depth(), 1);
        // The cashier and waiter dialogs have a second way out, the close button, so the dialog is
        // opened again to try it.
        if (rows) {
            run->tap("staffViewButton", card);
            run->tap("staffDetailsClose");
            QCOMPARE(run->window.navigator()->depth(), 1);
        }
        QCOMPARE(run->requestsTo("UpdatePOSUser") + run->requestsTo("DeletePOSUser"), 0);
    }

    // "Update" from each kind of card: "id" first, the member's own role, "status" 1 and
    // "shop_id" as a text, or null with no shop stored. A phone waiter sends the record's user
    // name; a PIN of another shape goes back unchanged.
    void updateBodies_data() {
        // The bodies are compared byte for byte, so the order of the keys and the difference
        // between a number, a text and null count as much as the values.
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("withShop");
        QTest::addColumn<QByteArray>("body");
        const int desktop = int(StaffLayout::Desktop);
        const int phone = int(StaffLayout::Phone);
        QTest::newRow("desktop cashier")
            << int(Role::Cashier) << desktop << 1 << true
            << QByteArrayLiteral(
                   R"({"id":12,"user_name":"cora","email_id":"","password":"4321","first_name":"Cora","last_name":"Lind","userTypeId":1,"shop_id":"42","status":1,"user_mobile_no":"9123456780"})");
        // With no shop stored the key stays in the body with null, neither left out nor sent as an
        // empty text.
        QTest::newRow("desktop cashier, no shop")
            << int(Role::Cashier) << desktop << 1 << false
            << QByteArrayLiteral(
                   R"({"id":12,"user_name":"cora","email_id":"","password":"4321","first_name":"Cora","last_name":"Lind","userTypeId":1,"shop_id":null,"status":1,"user_mobile_no":"9123456780"})");
        QTest::newRow("desktop waiter")
            << int(Role::Waiter) << desktop << 0 << true
            << QByteArrayLiteral(
                   R"({"id":11,"user_name":"wanda","email_id":"wanda@shop.in","password":"1234","first_name":"Wanda","last_name":"Reyes","userTypeId":2,"shop_id":"42","status":1,"user_mobile_no":"9876543210"})");
        QTest::newRow("owner")
            << int(Role::Owner) << desktop << 3 << true
            << QByteArrayLiteral(
                   R"({"id":14,"user_name":"olly","email_id":"olly@shop.in","password":"2468","first_name":"Oliver","last_name":"Grant","userTypeId":3,"shop_id":"42","status":1,"user_mobile_no":"9012345678"})");
        QTest::newRow("manager, a PIN of another shape")
            << int(Role::Manager) << desktop << 2 << true
            << QByteArrayLiteral(
                   R"({"id":13,"user_name":"moana","email_id":"moana@shop.in","password":"12345a","first_name":"Moana","last_name":"Patel","userTypeId":5,"shop_id":"42","status":1,"user_mobile_no":"9988776655"})");
        QTest::newRow("phone cashier")
            << int(Role::Cashier) << phone << 1 << true
            << QByteArrayLiteral(
                   R"({"id":12,"user_name":"cora","email_id":"","password":"4321","first_name":"Cora","last_name":"Lind","userTypeId":1,"shop_id":"42","status":1,"user_mobile_no":"9123456780"})");
        // The card is a waiter card but the member is an owner, so userTypeId must be 3. Taking
        // the role from the card would send 2 and turn the owner into a waiter.
        QTest::newRow("phone waiter, an owner")
            << int(Role::Waiter) << phone << 3 << true
            << QByteArrayLiteral(
                   R"({"id":14,"user_name":"olly","email_id":"olly@shop.in","password":"2468","first_name":"Oliver","last_name":"Grant","userTypeId":3,"shop_id":"42","status":1,"user_mobile_no":"9012345678"})");
        // The stored type is the text "1" and goes out as the number 1. The missing e-mail becomes
        // an empty text, and "Vale" is what the test types into the empty last name.
        QTest::newRow("phone waiter, type as text, null last name filled in")
            << int(Role::Waiter) << phone << 4 << true
            << QByteArrayLiteral(
                   R"({"id":15,"user_name":"tess","email_id":"","password":"7788","first_name":"Tess","last_name":"Vale","userTypeId":1,"shop_id":"42","status":1,"user_mobile_no":"9000000015"})");
    }
    void updateBodies() {
        QFETCH(int, role);
        QFETCH(int, layout);
        QFETCH(int, position);
        QFETCH(bool, withShop);
        QFETCH(QByteArray, body);
        start(withShop, sizeFor(StaffLayout(layout)));
        StaffCard* card = run->placeCard(Role(role), StaffLayout(layout), position);
        // Taken after placing and before the dialog opens, so the difference is the fetch the edit
        // button causes.
        const int listsBefore = run->requestsTo("GetAllPOSUserforShop");
        run->openEdit(card);
        // The edit button fetches the card's list again at once.
        QCOMPARE(run->requestsTo("GetAllPOSUserforShop"), listsBefore + 1);
        // The user name can be edited on both cashier cards and on the desktop waiter card. The
        // phone waiter, owner and manager dialogs have no such field, yet their bodies still carry
        // the record's user name.
        QCOMPARE(bool(run->shown("staffUserNameInput")),
                 !(Role(role) == Role::Waiter && StaffLayout(layout) == StaffLayout::Phone) &&
                     (Role(role) == Role::Cashier || Role(role) == Role::Waiter));
        // Tess alone opens with an empty last name, and Update would be held back by the message
        // for that field. The other members keep what is stored.
        if (run->textOf("staffLastNameInput").isEmpty())
            run->retype("staffLastNameInput", t("Vale"));
        // Created after openEdit, whose own rebuild must not be counted; the one built signal
        // expected below belongs to the update.
        QSignalSpy built(card, &StaffCard::built);
        run->tap("staffUpdateButton");
        QTRY_COMPARE(run->requestsTo("UpdatePOSUser"), 1);
        QCOMPARE(run->lastBody("UpdatePOSUser"), body);
        QTRY_VERIFY(!run->shown("staffEditDialog"));
        QTRY_COMPARE(built.count(), 1);
        // A successful update empties the shared controllers. Closing the dialog by a tap outside
        // leaves them filled, as tapOutsideSendsNothing shows.
        QVERIFY(kv::staff::StaffHelper::firstNameController().isEmpty());
        QVERIFY(kv::staff::StaffHelper::idController().isEmpty());
        // Success is silent: the back end's "User Updated Successfully" is not passed on as a
        // toast.
        QCOMPARE(run->takeToasts(), QStringList());
    }

    // The PIN field takes digits only and four at most from the keyboard; a stored PIN of
    // another shape opens as stored.
    void pinTyping() {
        // Moana is at position 2, and her stored PIN "12345a" breaks both typing rules, with six
        // characters and a letter. It opens whole because the rules apply to typing.
        editing(Role::Manager, StaffLayout::Desktop, 2);
        QCOMPARE(run->textOf("pinInput"), t("12345a"));
        QCOMPARE(run->shown<QLineEdit>("pinInput")->echoMode(), QLineEdit::Password);
        // The keys x and y are refused, 9, 8, 7 and 6 fill the four places, and the last 5 and 4
        // no longer fit, which leaves "9876".
        run->retype("pinInput", t("9x8y7654"));
        QCOMPARE(run->textOf("pinInput"), t("9876"));
        run->tap("staffUpdateButton");
        QTRY_COMPARE(run->requestsTo("UpdatePOSUser"), 1);
        QVERIFY(run->lastBody("UpdatePOSUser").contains(R"("password":"9876")"));
    }

    // Each required field's message holds the request back; the dialog stays.
    void updateChecksTheFields_data() {
        // input is the field to empty and messageLine the label beside it that must then show the
        // message. The PIN has its own pair of names, pinInput and pinError.
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("messageLine");
        QTest::addColumn<QString>("message");
        const int desktop = int(StaffLayout::Desktop);
        const int phone = int(StaffLayout::Phone);
        QTest::newRow("cashier user name")
            << int(Role::Cashier) << desktop << t("staffUserNameInput")
            << t("staffUserNameInputError") << t("Enter User Name ..!!");
        QTest::newRow("cashier first name")
            << int(Role::Cashier) << desktop << t("staffFirstNameInput")
            << t("staffFirstNameInputError") << t("Enter First Name ..!!");
        QTest::newRow("waiter last name")
            << int(Role::Waiter) << desktop << t("staffLastNameInput")
            << t("staffLastNameInputError") << t("Enter Last Name ..!!");
        QTest::newRow("phone cashier PIN") << int(Role::Cashier) << phone << t("pinInput")
                                           << t("pinError") << t("Enter First Pin..!!");
        QTest::newRow("phone waiter first name")
            << int(Role::Waiter) << phone << t("staffFirstNameInput")
            << t("staffFirstNameInputError") << t("Enter First Name ..!!");
        QTest::newRow("owner Id") << int(Role::Owner) << desktop << t("staffIdInput")
                                  << t("staffIdInputError") << t("Enter First Id..!!");
        QTest::newRow("manager PIN") << int(Role::Manager) << desktop << t("pinInput")
                                     << t("pinError") << t("Enter First Pin..!!");
    }
    void updateChecksTheFields() {
        QFETCH(int, role);
        QFETCH(int, layout);
        QFETCH(QString, input);
        QFETCH(QString, messageLine);
        QFETCH(QString, message);
        // The member must have the other required fields filled, so that the emptied one is the
        // only reason to hold back. Cora's empty e-mail does no harm, as an e-mail isn't required,
        // but Tess without a last name would not do.
        const int position = Role(role) == Role::Cashier ? 1 : Role(role) == Role::Owner ? 3 : 0;
        editing(Role(role), StaffLayout(layout), position);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the whole call. An empty text means that retype only clears the field.
        run->retype(input.toUtf8().constData(), QString());
        run->tap("staffUpdateButton");
        QCOMPARE(run->textOf(messageLine.toUtf8().constData()), message);
        run->settle();
        // Settling first gives a wrongly sent request time to reach the back end; a count of zero
        // right after the tap would prove little.
        QVERIFY(kvtest::noRequestInFlight());
        QCOMPARE(run->requestsTo("UpdatePOSUser"), 0);
        QVERIFY(run->shown("staffEditDialog"));
        QCOMPARE(run->takeToasts(), QStringList());
    }

    // The owner and manager Id: only the id of a member of the card's list is sent; any other
    // text sends nothing and says nothing.
    void updateTakesOnlyAListedId_data() {
        // An empty Id has its own message, checked in updateChecksTheFields. These rows are about
        // texts that are filled in but name no listed member.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("not a number") << t("14a") << false;
        QTest::newRow("a fraction") << t("14.5") << false;
        QTest::newRow("nobody's id") << t("99") << false;
        // Cora's id counts as listed although the dialog is open for Oliver, so the request does
        // go out.
        QTest::newRow("another member's id") << t("12") << true;
    }
    void updateTakesOnlyAListedId() {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        editing(Role::Owner, StaffLayout::Desktop, 3);
        run->retype("staffIdInput", typed);
        run->tap("staffUpdateButton");
        QVERIFY(kvtest::noRequestInFlight());
        run->settle();
        QCOMPARE(run->requestsTo("UpdatePOSUser"), sent ? 1 : 0);
        if (sent) {
            // Only the id follows the field. The user name and the role still come from Oliver,
            // the member being edited, so the body holds 12 next to "olly" and 3.
            QVERIFY(run->lastBody("UpdatePOSUser").startsWith(R"({"id":12,"user_name":"olly")"));
            QVERIFY(run->lastBody("UpdatePOSUser").contains(R"("userTypeId":3)"));
            return;
        }
        QVERIFY(run->shown("staffEditDialog"));
        QCOMPARE(run->textOf("staffIdInputError"), t("<none>"));
        QCOMPARE(run->takeToasts(), QStringList());
    }

    // A refused or failed Update: "Something Went Wrong", the dialog kept with what was typed.
    void updateRefused_data() {
        // Both failures must look the same to a person, whether the back end answers with an error
        // or the connection ends without an answer.
        QTest::addColumn<QString>("failure");
        QTest::newRow("status 500") << t("refused");
        QTest::newRow("connection dropped") << t("dropped");
    }
    void updateRefused() {
        QFETCH(QString, failure);
        editing(Role::Cashier, StaffLayout::Desktop, 1);
        if (failure == u"refused") {
            run->backend.setAnswer(userMaster("UpdatePOSUser"), Answer::withStatus(500));
        } else {
            // Dropped once: the update is not sent a second time.
            run->backend.queueAnswer(userMaster("UpdatePOSUser"), Answer::drop());
        }
        // The changed name makes it possible to tell kept input from a dialog filled again from
        // the record, which would show "Cora".
        run->retype("staffFirstNameInput", t("Corinne"));
        run->tap("staffUpdateButton");
        QTRY_VERIFY(!run->toasts.isEmpty());
        QCOMPARE(run->takeToasts(), QStringList{t("failure: Something Went Wrong")});
        QVERIFY(run->shown("staffEditDialog"));
        QCOMPARE(run->textOf("staffFirstNameInput"), t("Corinne"));
        QCOMPARE(kv::staff::StaffHelper::firstNameController().text(), t("Corinne"));
        // The owner may press again once the answer is in.
        run->backend.setAnswer(userMaster("UpdatePOSUser"),
                               Answer::json(kvtest::apiEnvelope(nullptr, "Updated")));
        // One request so far, also for the dropped connection, so an update whose outcome is
        // unknown isn't repeated without a new press.
        const int before = run->requestsTo("UpdatePOSUser");
        QCOMPARE(before, 1);
        // The second press must get through, which shows that a failure lifts the block that
        // updatePressedTwice finds while a request runs.
        run->tap("staffUpdateButton");
        QTRY_VERIFY(!run->shown("staffEditDialog"));
        QCOMPARE(run->requestsTo("UpdatePOSUser"), 2);
    }

    // Disable and Delete wait for the answer: nothing shows and the dialog stays while it runs;
    // then the toast by the answer, the dialogs close and the card fetches its list again.
    void removal_data() {
        // accepted chooses between a success answer and status 500, and toasts lists the exact
        // toasts expected once the answer is in.
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("toasts");
        const int desktop = int(StaffLayout::Desktop);
        const int phone = int(StaffLayout::Phone);
        const QStringList done{t("success: Staff Disable Successfully..!!")};
        const QStringList wrong{t("failure: Something Went Wrong")};
        QTest::newRow("cashier disabled") << int(Role::Cashier) << desktop << true << done;
        QTest::newRow("cashier refused") << int(Role::Cashier) << desktop << false << wrong;
        // The desktop waiter is the exception: an accepted removal shows no toast there, while the
        // cashier and owner rows expect the success text.
        QTest::newRow("waiter disabled") << int(Role::Waiter) << desktop << true << QStringList();
        QTest::newRow("phone waiter refused") << int(Role::Waiter) << phone << false << wrong;
        QTest::newRow("phone cashier disabled") << int(Role::Cashier) << phone << true << done;
        QTest::newRow("owner deleted") << int(Role::Owner) << desktop << true << done;
        QTest::newRow("manager refused") << int(Role::Manager) << desktop << false << wrong;
    }
    void removal() {
        QFETCH(int, role);
        QFETCH(int, layout);
        QFETCH(bool, accepted);
        QFETCH(QStringList, toasts);
        // Owner and manager have a Delete button with a second dialog to confirm. Cashier and
        // waiter have a Disable button that sends at once. Both ways end in the same DeletePOSUser
        // request.
        const bool confirms = Role(role) == Role::Owner || Role(role) == Role::Manager;
        const int position = Role(role) == Role::Cashier ? 1 : Role(role) == Role::Owner ? 3 : 0;
        StaffCard* card = editing(Role(role), StaffLayout(layout), position);
        // Read while the dialog is open, because the controller holds the edited member's id then
        // and may be emptied once the dialog closes.
        const QString id = kv::staff::StaffHelper::idController().text();
        // The 1500 ms delay leaves time to press twice and to look at the dialog before the answer
        // arrives. The answer is replaced after the dialog has opened, which needs only the list
        // endpoint.
        run->backend.setAnswer(
            userMaster("DeletePOSUser"),
            (accepted ? Answer::json(kvtest::newApiEnvelope(nullptr, true, "User Deleted"))
                      : Answer::withStatus(500))
                .delayed(1500));
        const int lists = run->requestsTo("GetAllPOSUserforShop");
        if (confirms) {
            run->tap("staffDeleteButton");
            QVERIFY(run->shown("deleteAlertDialog"));
            QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete "));
            // Opening the confirmation must not send anything by itself.
            QCOMPARE(run->requestsTo("DeletePOSUser"), 0);
            run->tap("deleteAlertDelete");
            run->tap("deleteAlertDelete"); // a second press while it runs
        } else {
            run->tap("staffDisableButton");
            run->tap("staffDisableButton");
        }
        QTRY_COMPARE(run->requestsTo("DeletePOSUser"), 1);
        // The id travels in the query of the request and not in its body.
        QCOMPARE(run->backend.requestsTo(userMaster("DeletePOSUser")).first().queryValue(t("id")),
                 id);
        QVERIFY(run->shown("staffEditDialog"));
        QCOMPARE(run->takeToasts(), QStringList());
        // Created while the answer is still pending, so it catches the rebuild that follows and
        // nothing earlier.
        QSignalSpy built(card, &StaffCard::built);
        // The dialog closes for refused removals too, unlike a refused update, which keeps it
        // open. The longer timeout leaves ample room for the delayed answer.
        QTRY_VERIFY_WITH_TIMEOUT(!run->shown("staffEditDialog"), 8000);
        QCOMPARE(run->takeToasts(), toasts);
        QVERIFY(!run->shown("deleteAlertDialog"));
        // For owner and manager both the confirmation and the edit dialog must have left the route
        // stack, down to the page alone.
        QCOMPARE(run->window.navigator()->depth(), 1);
        QTRY_COMPARE(built.count(), 1);
        QCOMPARE(run->requestsTo("GetAllPOSUserforShop"), lists + 1);
        // Counted again at the end, because the wait for one request above could be over before a
        // second one from the repeated press arrived.
        QCOMPARE(run->requestsTo("DeletePOSUser"), 1);
    }

    // Each card shows the member at its place in the list: after a removal every card of the
    // page reads the list again, so the places that moved up show their new members and no
    // member shows on two cards.
    void removalRereadsEveryCard() {
        // The back end's list isn't shortened here, so the test counts rebuilds instead of looking
        // for members that moved up.
        start();
        StaffCard* waiter = run->placeCard(Role::Waiter, StaffLayout::Desktop, 0);
        StaffCard* cashier = run->placeCard(Role::Cashier, StaffLayout::Desktop, 1);
        run->openEdit(cashier);
        run->backend.setAnswer(userMaster("DeletePOSUser"),
                               Answer::json(kvtest::newApiEnvelope(nullptr, true, "User Deleted")));
        // Both spies start after the cashier's dialog has opened, so the rebuild from its edit
        // button isn't taken for the one after the removal.
        QSignalSpy waiterBuilt(waiter, &StaffCard::built);
        QSignalSpy cashierBuilt(cashier, &StaffCard::built);
        run->tap("staffDisableButton");
        QTRY_VERIFY(!run->shown("staffEditDialog"));
        QTRY_COMPARE(cashierBuilt.count(), 1);
        // The waiter card wasn't the one pressed. Without its rebuild it would go on showing the
        // member that stood at its position before the removal.
        QTRY_COMPARE(waiterBuilt.count(), 1);
    }

    // A second press of Update while its request runs sends nothing more.
    void updatePressedTwice() {
        // The phone waiter dialog is used with an answer held back for 1500 ms, which keeps the
        // first request open during the second press.
        editing(Role::Waiter, StaffLayout::Phone, 0);
        run->backend.setAnswer(userMaster("UpdatePOSUser"),
                               Answer::json(kvtest::apiEnvelope(nullptr, "Updated")).delayed(1500));
        run->tap("staffUpdateButton");
        // The second press has to wait until the first request is known to be running; otherwise
        // the test might press before there was anything to block it.
        QTRY_COMPARE(run->requestsTo("UpdatePOSUser"), 1);
        run->tap("staffUpdateButton");
        QVERIFY(run->shown("staffEditDialog"));
        QTRY_VERIFY_WITH_TIMEOUT(!run->shown("staffEditDialog"), 8000);
        QVERIFY(kvtest::noRequestInFlight());
        // Checked after the dialog has closed and all requests have ended, so a second update sent
        // late would still be counted.
        QCOMPARE(run->requestsTo("UpdatePOSUser"), 1);
    }

    // A tap outside closes the dialog without a request; the controllers keep the member, and
    // the dialog of another card shows that card's member.
    void tapOutsideSendsNothing() {
        // Two cards share one set of controllers, so the second dialog shows the right member only
        // if opening it overwrites what the first one left behind.
        start();
        StaffCard* cashier = run->placeCard(Role::Cashier, StaffLayout::Desktop, 1);
        StaffCard* waiter = run->placeCard(Role::Waiter, StaffLayout::Desktop, 0);
        run->openEdit(cashier);
        QCOMPARE(run->textOf("staffUserNameInput"), t("cora"));
        QCOMPARE(run->shown<PhoneNumberField>("mobileField")->number(), t("9123456780"));
        run->tapOutside();
        QVERIFY(!run->shown("staffEditDialog"));
        // Leaving without saving doesn't empty the controllers, so Cora's values are still there
        // when the waiter's dialog opens next.
        QCOMPARE(kv::staff::StaffHelper::userNameController().text(), t("cora"));
        run->openEdit(waiter);
        QCOMPARE(run->textOf("staffUserNameInput"), t("wanda"));
        // Cora has no e-mail and Wanda has one, so this field too shows that the values were
        // replaced.
        QCOMPARE(run->textOf("staffEmailInput"), t("wanda@shop.in"));
        run->tapOutside();
        QVERIFY(kvtest::noRequestInFlight());
        QCOMPARE(run->requestsTo("UpdatePOSUser") + run->requestsTo("DeletePOSUser"), 0);
    }

    // The role selector shows the shared selection when it is one of its entries, nothing for
    // any other text; a pick writes the name, and the update still sends the member's own role.
    void roleSelector_data() {
        // selected is put into the shared selection before the card exists, and shows is what the
        // selector must read when the dialog opens.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("shows");
        QTest::newRow("none") << QString() << t("Select Role");
        QTest::newRow("a name") << t("Manager") << t("Manager");
        // The text "2" is none of the selector's entries, so nothing is selected. It must not fall
        // back to "Select Role" or be read as a position in the list.
        QTest::newRow("a role id from an add form") << t("2") << QString();
    }
    void roleSelector() {
        QFETCH(QString, selected);
        QFETCH(QString, shows);
        start();
        // Set after start, because building the run clears the shared selection.
        kv::staff::selectedRole().setText(selected);
        StaffCard* card = run->placeCard(Role::Owner, StaffLayout::Desktop, 3);
        run->openEdit(card);
        auto* selector = run->shown<QComboBox>("staffRoleSelector");
        QVERIFY(selector);
        QCOMPARE(selector->currentText(), shows);
        QCOMPARE(selector->count(), 5);
        QCOMPARE(selector->itemText(0), t("Select Role"));
        const int cashier = selector->findText(t("Cashier"));
        // findText gives -1 for a missing text, and 0 is the "Select Role" entry, so only a
        // position above 0 is a real role.
        QVERIFY(cashier > 0);
        // QComboBox emits activated for a person's choice and not for setCurrentIndex, so the
        // signal is sent by hand. Sending it doesn't move the selection by itself; the check of
        // currentText below shows that the dialog did.
        emit selector->activated(cashier);
        run->settle();
        QCOMPARE(kv::staff::selectedRole().text(), t("Cashier"));
        QCOMPARE(selector->currentText(), t("Cashier"));
        run->tap("staffUpdateButton");
        QTRY_COMPARE(run->requestsTo("UpdatePOSUser"), 1);
        // The pick of "Cashier" must not reach the request: Oliver stays an owner with 3. The
        // comma at the end makes sure the whole number matched.
        QVERIFY(run->lastBody("UpdatePOSUser").contains(R"("userTypeId":3,)"));
    }

    // What a person sees: the cards side by side, and the dialogs, in English and Arabic.
    void snapshots_data() {
        // Each picture is taken in both directions, and the row name, such as "edit-owner-rtl",
        // later becomes part of the file name, so no two of the 16 rows write the same file.
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("direction");
        const QStringList whats{t("cards-desktop"), t("cards-phone"),      t("details-cashier"),
                                t("details-owner"), t("details-waiter-m"), t("edit-cashier"),
                                t("edit-owner"),    t("edit-waiter-m")};
        for (const QString& what : whats) {
            QTest::newRow(qPrintable(what + t("-ltr"))) << what << int(Qt::LeftToRight);
            QTest::newRow(qPrintable(what + t("-rtl"))) << what << int(Qt::RightToLeft);
        }
    }
    void snapshots() {
        QFETCH(QString, what);
        QFETCH(int, direction);
        // The "-m" names and "cards-phone" need the phone window; the other names are for the
        // desktop.
        const bool phone = what.endsWith(u"-m") || what == u"cards-phone";
        start(true, phone ? kvtest::phoneWindow : kvtest::desktopWindow,
              Qt::LayoutDirection(direction));
        // Stays null for the two rows that show cards alone, and with it the dialog steps, the
        // edge checks and the closing tap below are skipped.
        StaffCard* opened = nullptr;
        // A new card goes in after the ones already placed, so the order of these calls is the
        // order of the row: owner, manager, cashier, waiter, read from the right in Arabic.
        if (what == u"cards-desktop") {
            run->placeCard(Role::Owner, StaffLayout::Desktop, 3);
            run->placeCard(Role::Manager, StaffLayout::Desktop, 2);
            run->placeCard(Role::Cashier, StaffLayout::Desktop, 1);
            run->placeCard(Role::Waiter, StaffLayout::Desktop, 0);
        } else if (what == u"cards-phone") {
            run->placeCard(Role::Cashier, StaffLayout::Phone, 1);
            run->placeCard(Role::Waiter, StaffLayout::Phone, 0);
        } else if (what.endsWith(u"cashier")) {
            // The ending alone decides which card is needed, so "details-cashier" and
            // "edit-cashier" share this branch. The last branch is left with the two "waiter-m"
            // names.
            opened = run->placeCard(Role::Cashier, StaffLayout::Desktop, 1);
        } else if (what.endsWith(u"owner")) {
            opened = run->placeCard(Role::Owner, StaffLayout::Desktop, 3);
        } else {
            opened = run->placeCard(Role::Waiter, StaffLayout::Phone, 0);
        }
        const char* dialog = nullptr;
        if (opened && what.startsWith(u"details")) {
            run->tap("staffViewButton", opened);
            dialog = "staffDetailsDialog";
        } else if (opened) {
            run->openEdit(opened);
            dialog = "staffEditDialog";
        }
        run->settle();
        const auto saved = kvtest::saveSnapshot(run->window.widget(),
                                                t("staff_cards-") + t(QTest::currentDataTag()));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
        if (dialog) {
            QWidget* shown = run->shown(dialog);
            QVERIFY(shown);
            // The dialog's corner is mapped into window coordinates first, since its own geometry
            // is relative to its parent. The whole dialog must then lie inside the window.
            const QRect card(shown->mapTo(run->window.widget(), QPoint()), shown->size());
            QVERIFY(run->window.widget()->rect().contains(card));
            // Nothing a person reads is cut off at the card's edge.
            for (QWidget* part : shown->findChildren<QWidget*>()) {
                // Hidden parts aren't seen by a person, and scroll bars aren't text to read, so
                // neither is held to the edge.
                if (!part->isVisible() || part->inherits("QScrollBar")) continue;
                // findChildren goes through all levels, so each part is mapped straight to the
                // dialog's coordinates, however deep it sits. A failure reports the part's object
                // name.
                const QRect inside(part->mapTo(shown, QPoint()), part->size());
                QVERIFY2(shown->rect().contains(inside), qPrintable(part->objectName()));
            }
        }
        // Closes the details or edit dialog the way a person would, before cleanup takes the
        // window down.
        if (opened) run->tapOutside();
    }
};

// Supplies the main function with the application object that widgets need. The moc include after
// it is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(StaffCardsTest)
#include "staff_cards_test.moc"
