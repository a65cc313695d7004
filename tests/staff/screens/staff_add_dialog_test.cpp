// The add-staff dialog of both layouts: what each press of Add does (taken name, missing fields,
// no role or a role name left by an edit dialog, a sent add, a refused or lost one, a second press
// while the first runs), the role labels, the mobile-number rule, the user-name check through
// its field, entries kept across Cancel, and its look in English and Arabic.
#include "staff_pages_fixture.h"

#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/phone_number_field.h"
#include "staff/screens/manage_staff.h"
#include "staff/screens/manage_staff_m.h"
#include "staff/screens/staff_add_dialog.h"
#include "staff/screens/staff_user_name_text_form_field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollArea>
#include <QSignalSpy>

using stafftest::Json;
using stafftest::StaffRun;
using stafftest::t;

namespace {

struct Entries {
    QString userName, first, last, mobile, email, pin;
};

// The list page, once the back end has answered what it asked on opening.
kv::staff::StaffListBody* openAnsweredPage(StaffRun& run, bool phone,
                                           Qt::LayoutDirection direction = Qt::LeftToRight) {
    kv::staff::StaffListBody* list =
        phone ? static_cast<kv::staff::StaffListBody*>(
                    run.open<kv::ManageStaffM>(stafftest::phoneSize, direction)->staffManagement())
              : run.open<kv::ManageStaff>(stafftest::desktopSize, direction)->staffManagement();
    run.answered();
    return list;
}

// Opens the dialog from the page's button and waits for its first role list.
kv::staff::StaffAddDialog* openDialog(StaffRun& run) {
    run.click("addStaffButton");
    auto* dialog = run.window.widget()->findChild<kv::staff::StaffAddDialog*>();
    if (!dialog) return nullptr;
    const bool ready = QTest::qWaitFor(
        [&] { return dialog->hasRoles() || run.shown("addStaffRolesError") != nullptr; }, 10000);
    run.answered();
    if (!ready) return nullptr;
    return dialog;
}

void fill(StaffRun& run, const Entries& entries) {
    const std::pair<const char*, QString> fields[] = {
        {"addStaffUserName", entries.userName}, {"addStaffFirstName", entries.first},
        {"addStaffLastName", entries.last},     {"phoneNumberInput", entries.mobile},
        {"addStaffEmail", entries.email},       {"addStaffPin", entries.pin}};
    for (const auto& [name, text] : fields)
        if (!text.isEmpty()) run.typeInto(name, text);
    run.answered();
}

// Picks a role entry as the keyboard would, so the pick is the user's.
void pickRole(StaffRun& run, int index) {
    auto* box = run.shown<QComboBox>("addStaffRole");
    QVERIFY(box);
    box->setFocus();
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    run.answered();
}

// The messages under the fields, top down.
QStringList messages(StaffRun& run) {
    QList<QLabel*> shown;
    for (QLabel* label : run.window.widget()->findChildren<QLabel*>())
        if (label->isVisible() && label->objectName().endsWith(u"Error") &&
            !label->text().isEmpty())
            shown << label;
    std::sort(shown.begin(), shown.end(), [&run](QLabel* a, QLabel* b) {
        const QPoint pa = a->mapTo(run.window.widget(), QPoint());
        const QPoint pb = b->mapTo(run.window.widget(), QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList out;
    for (QLabel* label : shown)
        out << label->text();
    return out;
}

QStringList entriesShown(StaffRun& run) {
    QStringList out;
    for (const char* name : {"addStaffUserName", "addStaffFirstName", "addStaffLastName",
                             "phoneNumberInput", "addStaffEmail", "addStaffPin"})
        out << run.fieldText(name);
    return out;
}

QStringList roleEntries(StaffRun& run) {
    QStringList out;
    auto* box = run.shown<QComboBox>("addStaffRole");
    if (!box) return {t("<hidden>")};
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

const Entries complete{t(" ab "), t("Asha"), t("Rao"), t("9876543210"), t("asha@cafe.in"), t("12")};

} // namespace

class StaffAddDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Each handled press draws the list again; only a sent and accepted add empties the form,
    // closes the dialog and shows the success dialog.
    void addFlow_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("setUp");        // taken, empty, noRole, roleName, picked
        QTest::addColumn<QString>("insertAnswer"); // ok, refused, lost
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QStringList>("shownMessages");
        QTest::addColumn<int>("inserts");
        QTest::addColumn<bool>("added");
        const QStringList none;
        QTest::newRow("taken name, before any rule")
            << false << t("taken") << t("ok") << QStringList{t("F:UserName Already Existed!")}
            << none << 0 << false;
        QTest::newRow("every field empty")
            << false << t("empty") << t("ok") << none
            << QStringList{t("Enter First Username.."), t("Enter First Name..!!"),
                           t("Enter Last Name..!!"), t("Enter First Pin..!!")}
            << 0 << false;
        QTest::newRow("phone, every field empty")
            << true << t("empty") << t("ok") << none
            << QStringList{t("Enter First Username.."), t("Enter First Name..!!"),
                           t("Enter Last Name..!!"), t("Enter First Pin..!!")}
            << 0 << false;
        QTest::newRow("no role") << false << t("noRole") << t("ok")
                                 << QStringList{t("S:Please fill the roll")} << none << 0 << false;
        QTest::newRow("a role name left by an edit dialog")
            << true << t("roleName") << t("ok") << QStringList{t("S:Please fill the roll")} << none
            << 0 << false;
        QTest::newRow("added") << false << t("picked") << t("ok") << none << none << 1 << true;
        QTest::newRow("phone, added")
            << true << t("picked") << t("ok") << none << none << 1 << true;
        QTest::newRow("refused") << false << t("picked") << t("refused")
                                 << QStringList{t("F:Something Went Wrong")} << none << 1 << false;
        QTest::newRow("phone, lost")
            << true << t("picked") << t("lost") << QStringList{t("F:Something Went Wrong")} << none
            << 1 << false;
    }
    void addFlow() {
        QFETCH(bool, phone);
        QFETCH(QString, setUp);
        QFETCH(QString, insertAnswer);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, shownMessages);
        QFETCH(int, inserts);
        QFETCH(bool, added);
        StaffRun run;
        run.backend.setAnswer(stafftest::rolesPath, stafftest::staffList(stafftest::roles(
                                                        {{1, "Cashier"}, {2, "waiter"}})));
        if (insertAnswer == u"refused")
            run.backend.setAnswer(stafftest::insertPath, kvtest::Answer::withStatus(500));
        else if (insertAnswer == u"lost")
            run.backend.setAnswer(stafftest::insertPath, kvtest::Answer::drop());
        kv::staff::StaffListBody* list = openAnsweredPage(run, phone);
        QVERIFY(openDialog(run));
        if (setUp != u"empty") fill(run, complete);
        if (setUp == u"taken") run.provider().enableCustomErrorVisiblity();
        if (setUp == u"roleName") kv::staff::selectedRole().setText(t("Owner"));
        if (setUp == u"picked") pickRole(run, 2);
        run.answered();
        const QStringList before = entriesShown(run);
        const QString role = kv::staff::selectedRole().text();
        const int listed = run.requestsTo(stafftest::listPath);

        run.click("addStaffSubmit");
        run.answered();
        QCOMPARE(run.takeToasts(), toasts);
        QCOMPARE(messages(run), shownMessages);
        // An insert whose connection drops before the answer is not sent again.
        QCOMPARE(run.requestsTo(stafftest::insertPath), inserts);
        QCOMPARE(run.shown("addStaffDialog") == nullptr, added);
        // The success dialog closes by itself, so whether it opened is read from the stack.
        QCOMPARE(run.opened().contains(t("staffAddedDialog")), added);
        if (!added) {
            // The dialog keeps every entry and the role, and the list is drawn once again.
            QCOMPARE(entriesShown(run), before);
            QCOMPARE(kv::staff::selectedRole().text(), role);
            QCOMPARE(run.requestsTo(stafftest::listPath), listed + 1);
            if (setUp == u"noRole" || setUp == u"roleName")
                QCOMPARE(run.shown<QComboBox>("addStaffRole")->currentText(), t("Select Role"));
            return;
        }
        // Sent as typed, with the picked role's id.
        const Json body =
            Json::parse(run.backend.requestsTo(stafftest::insertPath).first().body.toStdString());
        QCOMPARE(
            QString::fromStdString(body.dump()),
            t(R"({"user_name":" ab ","email_id":"asha@cafe.in","password":"12","first_name":"Asha",)"
              R"("last_name":"Rao","userTypeId":2,"shop_id":"101","status":1,"user_mobile_no":"9876543210"})"));
        QVERIFY(kv::staff::selectedRole().text().isEmpty());
        // Drawn as the success dialog opens and after the press, then once more when it closes
        // by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!run.shown("staffAddedDialog"), 10000);
        run.answered();
        QCOMPARE(run.requestsTo(stafftest::listPath), listed + 3);
        QVERIFY(list->isDrawn());
        // Reopened: an empty form with "Select Role".
        QVERIFY(openDialog(run));
        QCOMPARE(entriesShown(run),
                 (QStringList{QString(), QString(), QString(), QString(), QString(), QString()}));
        QCOMPARE(run.shown<QComboBox>("addStaffRole")->currentText(), t("Select Role"));
    }

    // A second press while the insert runs sends nothing more.
    void secondPressWhileAdding() {
        StaffRun run;
        run.backend.setAnswer(
            stafftest::insertPath,
            kvtest::Answer::json(kvtest::apiEnvelope(nullptr, "Inserted")).delayed(1600));
        openAnsweredPage(run, false);
        QVERIFY(openDialog(run));
        fill(run, complete);
        pickRole(run, 1);
        run.click("addStaffSubmit");
        QTRY_COMPARE(run.requestsTo(stafftest::insertPath), 1);
        run.click("addStaffSubmit");
        // A tap outside closes the success dialog at once, and the list is drawn again.
        QTRY_VERIFY_WITH_TIMEOUT(run.shown("staffAddedDialog"), 10000);
        QTest::mouseClick(run.window.navigator()->topRoute()->widget()->parentWidget(),
                          Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!run.shown("staffAddedDialog"));
        run.answered();
        QCOMPARE(run.requestsTo(stafftest::insertPath), 1);
        QCOMPARE(run.takeToasts(), QStringList());
        QCOMPARE(run.routes(), QStringList{t("ManageStaff")});
        // Shown, then drawn after the press, as the success dialog opened and as it closed.
        QCOMPARE(run.requestsTo(stafftest::listPath), 4);
    }

    // "Cashier" and "Waiter" by the lower-cased name, any other name as sent; a refused role
    // request leaves "Select Role" alone, a lost one shows its error in place of the form.
    void roleLabels_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("entries");
        const QStringList names{t("Select Role"), t("Cashier"), t("Waiter"), t("Manager"),
                                t("Cashier")};
        QTest::newRow("desktop") << false << t("names") << names;
        QTest::newRow("phone") << true << t("names") << names;
        QTest::newRow("refused") << false << t("refused") << QStringList{t("Select Role")};
        QTest::newRow("lost") << true << t("lost") << QStringList{t("<hidden>")};
    }
    void roleLabels() {
        QFETCH(bool, phone);
        QFETCH(QString, answer);
        QFETCH(QStringList, entries);
        StaffRun run;
        if (answer == u"names")
            run.backend.setAnswer(
                stafftest::rolesPath,
                stafftest::staffList(stafftest::roles(
                    {{1, "Cashier"}, {2, "waiter"}, {4, "Manager"}, {5, "CASHIER"}})));
        else if (answer == u"refused")
            run.backend.setAnswer(stafftest::rolesPath, kvtest::Answer::withStatus(500));
        else
            run.backend.setAnswer(stafftest::rolesPath, kvtest::Answer::drop());
        openAnsweredPage(run, phone);
        QVERIFY(openDialog(run));
        QCOMPARE(roleEntries(run), entries);
        if (answer == u"lost") {
            QVERIFY(!run.labelText("addStaffRolesError").isEmpty());
            QVERIFY(!run.shown("addStaffSubmit"));
            return;
        }
        auto* box = run.shown<QComboBox>("addStaffRole");
        if (answer == u"names") {
            // Picking the manager role stores its id.
            pickRole(run, 3);
            QCOMPARE(kv::staff::selectedRole().text(), t("4"));
            QCOMPARE(box->currentText(), t("Manager"));
        }
        box->showPopup();
        run.settle();
        QVERIFY(box->view()->isVisible());
        QVERIFY(box->view()->window()->height() <= 350);
        box->hidePopup();
    }

    // The open role list stops at 350 pixels however many roles there are.
    void longRoleList() {
        StaffRun run;
        Json many = Json::array();
        for (int i = 1; i <= 40; ++i)
            many.push_back({{"id", i}, {"type_name", "Role " + std::to_string(i)}});
        run.backend.setAnswer(stafftest::rolesPath, stafftest::staffList(many));
        openAnsweredPage(run, false);
        QVERIFY(openDialog(run));
        auto* box = run.shown<QComboBox>("addStaffRole");
        QCOMPARE(box->count(), 41);
        box->showPopup();
        run.settle();
        QVERIFY(box->view()->isVisible());
        QVERIFY2(box->view()->window()->height() <= 350,
                 qPrintable(QString::number(box->view()->window()->height())));
        box->hidePopup();
    }

    // Only a wrong length for the chosen country is refused; an empty number passes. A number
    // kept from an earlier opening is judged on Add too.
    void mobileRule_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << t("IN") << QString() << true << QString();
        QTest::newRow("five digits in India")
            << t("IN") << t("98765") << true << t("Invalid Mobile Number");
        QTest::newRow("ten digits in India") << t("IN") << t("9876543210") << true << QString();
        QTest::newRow("eight digits in India")
            << t("IN") << t("12345678") << true << t("Invalid Mobile Number");
        QTest::newRow("eight digits in the Emirates")
            << t("AE") << t("12345678") << true << QString();
        QTest::newRow("five digits kept from before")
            << t("IN") << t("98765") << false << t("Invalid Mobile Number");
    }
    void mobileRule() {
        QFETCH(QString, country);
        QFETCH(QString, number);
        QFETCH(bool, typed);
        QFETCH(QString, message);
        StaffRun run;
        kv::staff::StaffListBody* list = openAnsweredPage(run, false);
        if (!typed) list->addForm().numberController.setText(number);
        kv::staff::StaffAddDialog* dialog = openDialog(run);
        QVERIFY(dialog);
        dialog->mobileField()->setCountry(country);
        Entries entries = complete;
        entries.mobile = typed ? number : QString();
        fill(run, entries);
        run.click("addStaffSubmit");
        run.answered();
        QCOMPARE(messages(run), message.isEmpty() ? QStringList() : QStringList{message});
        // Past the rules, Add stops at the missing role.
        QCOMPARE(run.takeToasts(),
                 message.isEmpty() ? QStringList{t("S:Please fill the roll")} : QStringList());
        QCOMPARE(run.requestsTo(stafftest::insertPath), 0);
    }

    // The field shows its progress mark while the check runs and, once the name is found
    // taken, the red note below it; clearing the name clears the mark and Add asks for one.
    void userNameCheck() {
        StaffRun run;
        run.backend.setAnswer(
            stafftest::checkPath,
            kvtest::Answer::json(kvtest::apiEnvelope(nullptr, "Username is already taken"))
                .delayed(1600));
        openAnsweredPage(run, false);
        kv::staff::StaffAddDialog* dialog = openDialog(run);
        QVERIFY(dialog);
        kv::StaffUserNameTextFormField* field = dialog->userNameField();
        QVERIFY(!field->progressMark()->isVisible());
        QVERIFY(!run.shown("addStaffTakenNote"));
        run.typeInto("addStaffUserName", t("ab"));
        QVERIFY(field->progressMark()->isVisible());
        QVERIFY(field->progressMark()->isSpinning());
        QTRY_VERIFY_WITH_TIMEOUT(!run.provider().isCheckingUserName(), 10000);
        run.answered();
        QVERIFY(!field->progressMark()->isVisible());
        QCOMPARE(run.labelText("addStaffTakenNote"), t("Username is already exist..!!"));
        QCOMPARE(run.backend.requestsTo(stafftest::checkPath).last().queryValue(t("user_name")),
                 t("ab"));
        // Add refuses the taken name.
        run.click("addStaffSubmit");
        run.answered();
        QCOMPARE(run.takeToasts(), QStringList{t("F:UserName Already Existed!")});

        run.typeInto("addStaffUserName", QString());
        run.answered();
        QVERIFY(!run.shown("addStaffTakenNote"));
        run.click("addStaffSubmit");
        run.answered();
        QVERIFY(messages(run).contains(t("Enter First Username..")));
        QCOMPARE(field->errorText(), t("Enter First Username.."));
    }

    // Cancel and a tap outside close the dialog without drawing the list again; reopening shows
    // the entries and the role as they were.
    void cancelKeepsEntries_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("outside");
        QTest::newRow("desktop cancel") << false << false;
        QTest::newRow("phone cancel") << true << false;
        QTest::newRow("phone tap outside") << true << true;
    }
    void cancelKeepsEntries() {
        QFETCH(bool, phone);
        QFETCH(bool, outside);
        StaffRun run;
        openAnsweredPage(run, phone);
        QVERIFY(openDialog(run));
        fill(run, complete);
        pickRole(run, 2);
        const QStringList entries = entriesShown(run);
        const int listed = run.requestsTo(stafftest::listPath);
        if (outside)
            QTest::mouseClick(run.window.navigator()->topRoute()->widget()->parentWidget(),
                              Qt::LeftButton, {}, QPoint(3, 3));
        else
            run.click("addStaffCancel");
        run.answered();
        QVERIFY(!run.shown("addStaffDialog"));
        QCOMPARE(run.requestsTo(stafftest::listPath), listed);
        QVERIFY(openDialog(run));
        QCOMPARE(entriesShown(run), entries);
        QCOMPARE(run.shown<QComboBox>("addStaffRole")->currentText(), t("Waiter"));
    }

    void snapshots_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<int>("direction");
        for (const bool phone : {false, true})
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft})
                QTest::newRow(qPrintable(t(phone ? "phone " : "desktop ") +
                                         t(direction == Qt::RightToLeft ? "rtl" : "ltr")))
                    << phone << int(direction);
    }
    void snapshots() {
        QFETCH(bool, phone);
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        const QSize size = phone ? stafftest::phoneSize : stafftest::desktopSize;
        StaffRun run;
        openAnsweredPage(run, phone, layout);
        kv::staff::StaffAddDialog* dialog = openDialog(run);
        QVERIFY(dialog);
        QCOMPARE(dialog->layoutDirection(), layout);
        QCOMPARE(dialog->staffLayout(),
                 phone ? kv::staff::StaffLayout::Phone : kv::staff::StaffLayout::Desktop);
        // Every field lies whole inside the card's scrolling part, before and after the
        // messages grow the form.
        const auto fieldsInside = [&run, dialog] {
            auto* scroll = dialog->findChild<QWidget*>(t("addStaffScroll"));
            QVERIFY(scroll);
            const QRect area(scroll->mapTo(run.window.widget(), QPoint()), scroll->size());
            for (const char* name :
                 {"addStaffUserName", "addStaffFirstName", "addStaffLastName", "addStaffRole",
                  "phoneNumberInput", "addStaffEmail", "addStaffPin"}) {
                QWidget* field = run.shown(name);
                QVERIFY2(field, name);
                const QRect place(field->mapTo(run.window.widget(), QPoint()), field->size());
                QVERIFY2(area.contains(place), name);
            }
        };
        fieldsInside();
        if (QTest::currentTestFailed()) return;
        run.snapshot(t("staff_add_dialog"), size, layout);
        run.click("addStaffSubmit");
        run.answered();
        fieldsInside();
        if (QTest::currentTestFailed()) return;
        run.snapshot(t("staff_add_dialog-messages"), size, layout);
        fill(run, complete);
        pickRole(run, 1);
        run.click("addStaffSubmit");
        run.answered();
        QVERIFY(run.opened().contains(t("staffAddedDialog")));
        // On a slow machine it may have closed itself already; the look is taken when it is there.
        if (run.shown("staffAddedDialog")) run.snapshot(t("staff_add_dialog-added"), size, layout);
        run.takeToasts();
    }
};

QTEST_MAIN(StaffAddDialogTest)
#include "staff_add_dialog_test.moc"
