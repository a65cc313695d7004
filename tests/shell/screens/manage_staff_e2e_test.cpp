// The owner's staff road on the real window as main starts it, against the demo shop: the owner
// opens "Manage Staff" from the dashboard and sees one card per role, adds a waiter who then signs
// in at the counter with the typed PIN, changes the waiter's last name and disables the account,
// after which the same sign-in is refused.
#include "app_machine.h"

#include "foundation/screens/kit_fonts.h"
#include "local_backend/staff_endpoints.h"
#include "staff/screens/manage_staff.h"
#include "staff/screens/staff_card.h"
#include "staff/screens/staff_list_parts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

using e2etest::Machine;
using e2etest::t;

namespace {

// The classes of the shown staff cards, in the page's order.
QStringList cardKinds(const Machine& machine) {
    QStringList kinds;
    auto* page = qobject_cast<kv::ManageStaff*>(machine.top());
    if (!page) return kinds;
    for (const kv::staff::StaffCard* card : page->staffManagement()->cards())
        kinds << QString::fromLatin1(card->metaObject()->className()).section(u':', -1);
    return kinds;
}

kv::staff::StaffCard* cardAt(const Machine& machine, int position) {
    auto* page = qobject_cast<kv::ManageStaff*>(machine.top());
    if (!page) return nullptr;
    for (kv::staff::StaffCard* card : page->staffManagement()->cards())
        if (card->position() == position) return card;
    return nullptr;
}

QString cardText(const kv::staff::StaffCard* card, const char* name) {
    auto* label = card ? card->findChild<QLabel*>(t(name)) : nullptr;
    return label && label->isVisibleTo(card) ? label->text() : QString();
}

nlohmann::ordered_json lastBody(const Machine& machine, const char* endpoint) {
    const auto requests = machine.backend.requestsTo(kvtest::StaffService::pathOf(t(endpoint)));
    if (requests.isEmpty()) return nullptr;
    return nlohmann::ordered_json::parse(requests.last().body.toStdString(), nullptr, false);
}

// From the role choice, the staff sign-in with that user name and PIN; gives the page it ends on.
QString signInAsStaff(const Machine& machine, const QString& userName, const QString& pin) {
    machine.tap("staffTile");
    if (!QTest::qWaitFor([&] { return machine.topName() == u"CashierLoginPage"; })) return {};
    QTest::keyClicks(machine.find<QLineEdit>("userNameFieldEdit"), userName);
    QTest::keyClicks(machine.find<QLineEdit>("passwordFieldEdit"), pin);
    machine.tap("loginButton");
    machine.settle();
    // A refused sign-in stays on its page: the wait ends there after its time.
    [[maybe_unused]] const bool home =
        QTest::qWaitFor([&] { return machine.topName() == u"HomePage"; }, 5000);
    return machine.topName();
}

// The owner's dashboard's log-out, back to the role choice.
void logOutOwner(const Machine& machine) {
    machine.tap("logoutTile");
    QTRY_VERIFY(machine.shown<QAbstractButton>("logOutYes"));
    machine.click("logOutYes");
    QTRY_COMPARE(machine.topName(), t("LoginDashboardPage"));
}

} // namespace

class ManageStaffE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }

    void ownerAddsAWaiterWhoSignsInUntilDisabled() {
        Machine machine;
        QVERIFY(machine.start(kvtest::desktopWindow));
        auto* staff = machine.backend.findChild<kvtest::StaffService*>();
        QVERIFY(staff);
        machine.signInAsDemoOwner(t("AdminDashboardPage"));
        if (QTest::currentTestFailed()) return;

        machine.tap("manageStaffTile");
        QTRY_COMPARE(machine.topName(), t("ManageStaff"));
        // One member of each role, each on the card of its role, in the shop's order.
        const QStringList demoKinds = {t("OwnerDetail"), t("ManagerDetail"), t("CashierDetail"),
                                       t("WaiterDetail")};
        QTRY_COMPARE(cardKinds(machine), demoKinds);
        QTRY_COMPARE(cardText(cardAt(machine, 2), "staffCardFirstName"), t("Demo"));
        QTest::qWait(200);
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("manage_staff_demo_shop")));

        // "Add Staff": the name is checked as it is typed, then a waiter with a PIN.
        machine.click("addStaffButton");
        QTRY_VERIFY(machine.shown<QComboBox>("addStaffRole") &&
                    machine.shown<QComboBox>("addStaffRole")->count() > 1);
        QTest::qWait(100);
        QTest::keyClicks(machine.shown<QLineEdit>("addStaffUserName"), t("nitadas"));
        QTest::keyClicks(machine.shown<QLineEdit>("addStaffFirstName"), t("Nita"));
        QTest::keyClicks(machine.shown<QLineEdit>("addStaffLastName"), t("Das"));
        auto* role = machine.shown<QComboBox>("addStaffRole");
        const int waiter = role->findText(t("Waiter"));
        QVERIFY(waiter > 0);
        // Picked as the keyboard picks, so the pick is the owner's.
        role->setFocus();
        while (role->currentIndex() < waiter)
            QTest::keyClick(role, Qt::Key_Down);
        QTest::keyClicks(machine.shown<QLineEdit>("addStaffEmail"), t("nita@example.com"));
        QTest::keyClicks(machine.shown<QLineEdit>("phoneNumberInput"), t("9812345678"));
        QTest::keyClicks(machine.shown<QLineEdit>("addStaffPin"), t("4321"));
        machine.settle();
        // Each key press sends its own check; under load they may reach the back end in any order.
        QStringList checked;
        for (const auto& request :
             machine.backend.requestsTo(kvtest::StaffService::pathOf(t("CheckPOSUsername"))))
            checked << request.queryValue(t("user_name"));
        QVERIFY2(checked.contains(t("nitadas")), qPrintable(checked.join(u',')));
        machine.click("addStaffSubmit");
        QTRY_VERIFY(machine.shown("staffAddedDialog"));
        machine.settle();
        const auto insert = lastBody(machine, "InsertPOSUser");
        QCOMPARE(QString::fromStdString(insert.dump()),
                 t(R"({"user_name":"nitadas","email_id":"nita@example.com","password":"4321",)"
                   R"("first_name":"Nita","last_name":"Das","userTypeId":2,"shop_id":"101",)"
                   R"("status":1,"user_mobile_no":"9812345678"})"));
        QTRY_VERIFY(!machine.shown("staffAddedDialog"));
        QTRY_COMPARE(cardKinds(machine), demoKinds + QStringList{t("WaiterDetail")});
        QTRY_COMPARE(cardText(cardAt(machine, 4), "staffCardFirstName"), t("Nita"));
        const QString newId = cardText(cardAt(machine, 4), "staffCardId");
        QVERIFY(!newId.isEmpty());

        // The new waiter signs in at the counter with the PIN the owner typed.
        machine.click("footerHomeButton");
        QTRY_COMPARE(machine.topName(), t("AdminDashboardPage"));
        logOutOwner(machine);
        QCOMPARE(signInAsStaff(machine, t("nitadas"), t("4321")), t("HomePage"));
        machine.tap("drawerButton");
        machine.tap("drawerLogout");
        QTRY_VERIFY(machine.find<QAbstractButton>("logOutYes"));
        machine.tap("logOutYes");
        QTRY_COMPARE(machine.topName(), t("LoginDashboardPage"));

        // Back as the owner: the waiter's last name changed through "Edit Staff".
        machine.tap("adminTile");
        QTRY_VERIFY(machine.find<QLineEdit>("emailFieldEdit"));
        QTest::keyClicks(machine.find<QLineEdit>("emailFieldEdit"), t("owner@example.com"));
        QTest::keyClicks(machine.find<QLineEdit>("passwordFieldEdit"), t("DemoOwner#2024"));
        machine.tap("loginButton");
        QTRY_COMPARE_WITH_TIMEOUT(machine.topName(), t("AdminDashboardPage"), 15000);
        machine.tap("manageStaffTile");
        QTRY_COMPARE(cardText(cardAt(machine, 4), "staffCardFirstName"), t("Nita"));
        auto* card = cardAt(machine, 4);
        QTest::mouseClick(card->findChild<QAbstractButton*>(t("staffEditButton")), Qt::LeftButton);
        QTRY_VERIFY(machine.shown<QLineEdit>("staffLastNameInput"));
        QTest::qWait(100);
        auto* lastName = machine.shown<QLineEdit>("staffLastNameInput");
        lastName->selectAll();
        QTest::keyClicks(lastName, t("Dasgupta"));
        machine.click("staffUpdateButton");
        QTRY_VERIFY(!machine.shown("staffEditDialog"));
        machine.settle();
        const auto update = lastBody(machine, "UpdatePOSUser");
        QCOMPARE(QString::fromStdString(update.dump()),
                 QStringLiteral(R"({"id":%1,"user_name":"nitadas","email_id":"nita@example.com",)"
                                R"("password":"4321","first_name":"Nita","last_name":"Dasgupta",)"
                                R"("userTypeId":2,"shop_id":"101","status":1,)"
                                R"("user_mobile_no":"9812345678"})")
                     .arg(newId));
        QTRY_COMPARE(cardText(cardAt(machine, 4), "staffCardLastName"), t("Dasgupta"));

        // "Disable": the card reloads without the member, who is kept on the back end, switched
        // off.
        card = cardAt(machine, 4);
        QTest::mouseClick(card->findChild<QAbstractButton*>(t("staffEditButton")), Qt::LeftButton);
        machine.click("staffDisableButton");
        QTRY_VERIFY(!machine.shown("staffEditDialog"));
        machine.settle();
        QCOMPARE(machine.backend.requestsTo(kvtest::StaffService::pathOf(t("DeletePOSUser")))
                     .last()
                     .queryValue(t("id")),
                 newId);
        QTRY_COMPARE(cardText(cardAt(machine, 4), "staffCardFirstName"), QString());
        const kvtest::StaffLogin* disabled = staff->member(newId.toInt());
        QVERIFY(disabled);
        QVERIFY(disabled->status == 0);

        // The same sign-in is refused now.
        machine.click("footerHomeButton");
        QTRY_COMPARE(machine.topName(), t("AdminDashboardPage"));
        logOutOwner(machine);
        QCOMPARE(signInAsStaff(machine, t("nitadas"), t("4321")), t("CashierLoginPage"));
    }
};

QTEST_MAIN(ManageStaffE2eTest)
#include "manage_staff_e2e_test.moc"
