/*
 * Checks how staff and role records in JSON become text, role ids and form values, and how the
 * forms' shared fields are filled and emptied. The StaffHelper controllers and selectedRole() are
 * reached without an object, so what one test writes stays there until cleanup() empties it. Most
 * tests are a pair: the _data slot lays down rows, and Qt Test runs the slot of the same name once
 * for each row. In the rows a null QString or -1 often stands for no result, and a discarded Json
 * value for a key left out of the record.
 */
#include "foundation/app_localizations.h"
#include "foundation/staff_records.h"
#include "staff/staff_helper.h"
#include "support/json_metatype.h"

#include <QTest>

#include <optional>

using Json = nlohmann::ordered_json;
using kv::StaffMember;
using kv::StaffRole;
namespace staff = kv::staff;

namespace {

// The seven edit-form fields in the forms' order, as one line.
QStringList helperFields() {
    // helperFillAndClear compares these by position, so a new order here needs the same order in
    // its expected lists.
    return {staff::StaffHelper::userNameController().text(),
            staff::StaffHelper::firstNameController().text(),
            staff::StaffHelper::lastNameController().text(),
            staff::StaffHelper::pinController().text(),
            staff::StaffHelper::emailController().text(),
            staff::StaffHelper::numberController().text(),
            staff::StaffHelper::idController().text()};
}

} // namespace

class StaffFormStateTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and each data row. Both calls are needed, because clearAll() leaves
    // selectedRole() as it is.
    void cleanup() {
        staff::StaffHelper::clearAll();
        staff::selectedRole().clear();
    }

    // Only the id of a role in the list on show counts; a name left by an edit dialog is none.
    void selectedRoleId_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<qint64>("expected"); // -1: no role

        QTest::newRow("empty") << QString() << qint64(-1);
        QTest::newRow("in the list") << u"2"_qs << qint64(2);
        QTest::newRow("first in the list") << u"1"_qs << qint64(1);
        QTest::newRow("not in the list") << u"9"_qs << qint64(-1);
        QTest::newRow("role name") << u"Owner"_qs << qint64(-1);
        // The text is matched as it stands, without trimming, so " 2" finds no role although "2"
        // is in the list.
        QTest::newRow("blank around an id") << u" 2"_qs << qint64(-1);
    }
    void selectedRoleId() {
        QFETCH(QString, selected);
        QFETCH(qint64, expected);
        const QList<StaffRole> roles = {{u"1"_qs, u"Cashier"_qs}, {u"2"_qs, u"Waiter"_qs}};
        staff::selectedRole().setText(selected);
        // No role becomes -1 in the comparison below, which is clear because neither id in the
        // list is negative.
        const std::optional<std::int64_t> id = staff::selectedRoleId(roles);
        QCOMPARE(id.value_or(-1), expected);
        QCOMPARE(staff::selectedRole().text(), selected); // reading leaves the pick alone
    }

    // The "2" that is found in the test above gives no role with an empty list: the id must be in
    // the list, and a text that reads as a number is not enough.
    void selectedRoleIdWithoutRoles() {
        staff::selectedRole().setText(u"2"_qs);
        QVERIFY(!staff::selectedRoleId({}));
    }

    // In Hindi, so a translated label and a name shown as sent differ.
    void roleLabel_data() {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("message"); // null: shown as sent

        QTest::newRow("Cashier") << u"Cashier"_qs << u"Cashier"_qs;
        QTest::newRow("waiter") << u"waiter"_qs << u"Waiter"_qs;
        // Case does not matter: "CASHIER" and "Cashier" both lead to the message "Cashier".
        QTest::newRow("CASHIER") << u"CASHIER"_qs << u"Cashier"_qs;
        QTest::newRow("Manager") << u"Manager"_qs << QString();
        QTest::newRow("Owner") << u"Owner"_qs << QString();
        // Blanks do matter: "cashier " matches no message and is shown with its last blank kept.
        QTest::newRow("cashier with a blank") << u"cashier "_qs << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void roleLabel() {
        QFETCH(QString, typeName);
        QFETCH(QString, message);
        const kv::AppLocalizationsHi hindi;
        // The id is "4" in every row, so the label can only follow from the name.
        const QString label = staff::roleLabel({u"4"_qs, typeName}, hindi);
        QCOMPARE(label, message.isNull() ? typeName : hindi.text(message));
        // Without this the "Cashier" row would pass with no translation at all, since name,
        // message and label would be the same text.
        if (!message.isNull()) QVERIFY(label != message);
    }

    // A refused list holds a text, a list can hold anything: no member there, never a crash.
    void memberAt_data() {
        QTest::addColumn<Json>("list");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("userName"); // null: no member

        // Three entries, so positions 0 to 2 exist, and only position 0 holds an object. Positions
        // -1 and 3 are the nearest ones outside.
        const Json list = Json::array({{{"id", 1}, {"user_name", "anna"}}, "text", 5});
        QTest::newRow("before the start") << list << -1 << QString();
        QTest::newRow("record") << list << 0 << u"anna"_qs;
        QTest::newRow("text") << list << 1 << QString();
        QTest::newRow("number") << list << 2 << QString();
        QTest::newRow("past the end") << list << 3 << QString();
        QTest::newRow("refused list") << Json::array({"Status Code is not 200"}) << 0 << QString();
        QTest::newRow("empty list") << Json::array() << 0 << QString();
        // An object with one key also has size 1, so comparing the position with the size would
        // not be enough to turn this row down.
        QTest::newRow("not a list") << Json{{"user_name", "anna"}} << 0 << QString();
        QTest::newRow("null") << Json() << 0 << QString();
    }
    void memberAt() {
        QFETCH(Json, list);
        QFETCH(int, position);
        QFETCH(QString, userName);
        const auto member = StaffMember::at(list, position);
        QCOMPARE(member.has_value(), !userName.isNull());
        if (member) QCOMPARE(member->userName(), userName);
    }

    // What screens show and forms are filled with; never the text "null".
    void valueText_data() {
        QTest::addColumn<Json>("value"); // discarded: the key is missing
        QTest::addColumn<QString>("expected");

        QTest::newRow("missing") << Json(Json::value_t::discarded) << QString();
        QTest::newRow("null") << Json() << QString();
        QTest::newRow("text") << Json("Roy") << u"Roy"_qs;
        // Only a JSON null becomes empty text; the same word sent as a string is kept.
        QTest::newRow("text null") << Json("null") << u"null"_qs;
        QTest::newRow("empty text") << Json("") << QString();
        // Larger than 32 bits can hold, so a number of this length must be read through a wider
        // type.
        QTest::newRow("integer") << Json(9876543210LL) << u"9876543210"_qs;
        QTest::newRow("negative") << Json(-3) << u"-3"_qs;
        QTest::newRow("real") << Json(12.5) << u"12.5"_qs;
        // A real keeps its decimal part even when that is zero.
        QTest::newRow("whole real") << Json(120.0) << u"120.0"_qs;
        QTest::newRow("true") << Json(true) << u"true"_qs;
        QTest::newRow("false") << Json(false) << u"false"_qs;
        // A list comes out as compact JSON, with no blank after the comma.
        QTest::newRow("list") << Json::array({1, "a"}) << u"[1,\"a\"]"_qs;
    }
    void valueText() {
        QFETCH(Json, value);
        QFETCH(QString, expected);
        Json record = {{"id", 1}};
        // The discarded value only marks the row. Storing it would make the key present, and the
        // missing case would go untested.
        if (!value.is_discarded()) record["value"] = value;
        QCOMPARE(kv::staffValueText(record, "value"), expected);
        QCOMPARE(StaffMember(record).text("value"), expected);
    }

    // The key is looked up only in an object. An array or a plain text that holds the word "value"
    // has no such key and gives empty text instead of an exception.
    void valueTextOfNoRecord() {
        QCOMPARE(kv::staffValueText(Json::array({"value"}), "value"), QString());
        QCOMPARE(kv::staffValueText(Json("value"), "value"), QString());
        QCOMPARE(kv::staffValueText(Json(), "value"), QString());
    }

    // An update always sends an integer role: the member's own when it reads as one.
    void roleIdForUpdate_data() {
        QTest::addColumn<Json>("userType"); // discarded: the key is missing
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("hasType");

        QTest::newRow("integer") << Json(3) << qint64(3) << true;
        QTest::newRow("manager id") << Json(5) << qint64(5) << true;
        QTest::newRow("text of an integer") << Json("4") << qint64(4) << true;
        // Text that is no integer falls back to 1, as a missing type does, but userType() still
        // reports a value for it.
        QTest::newRow("other text") << Json("x") << qint64(1) << true;
        QTest::newRow("empty text") << Json("") << qint64(1) << true;
        QTest::newRow("missing") << Json(Json::value_t::discarded) << qint64(1) << false;
        QTest::newRow("null") << Json() << qint64(1) << false;
    }
    void roleIdForUpdate() {
        QFETCH(Json, userType);
        QFETCH(qint64, expected);
        QFETCH(bool, hasType);
        Json record = {{"id", 15}, {"user_name", "anna"}};
        if (!userType.is_discarded()) record["user_type"] = userType;
        const StaffMember member(record);
        QCOMPARE(member.roleIdForUpdate(), expected);
        QCOMPARE(member.userType().has_value(), hasType);
    }

    // The refused list's text and records without a usable id give no role entry.
    void roleList() {
        // Three of the eight entries become roles: those with the ids 1, "4" and 7. The last of
        // them has no type_name and is kept all the same.
        const Json list = Json::array({
            {{"id", 1}, {"type_name", "Cashier"}},
            "Status code is not 200",
            {{"type_name", "No id"}},
            {{"id", "x"}, {"type_name", "Bad id"}},
            {{"id", nullptr}, {"type_name", "Null id"}},
            {{"id", "4"}, {"type_name", "Waiter"}},
            {{"id", 7}},
            7,
        });
        const QList<StaffRole> roles = StaffRole::listOf(list);
        QStringList seen;
        for (const StaffRole& role : roles)
            seen.append(role.id + u'=' + role.typeName);
        // Ids are held as text whether they came as a number or a string, and the order of the
        // answer is kept. A missing name is empty, hence "7=".
        QCOMPARE(seen, (QStringList{u"1=Cashier"_qs, u"4=Waiter"_qs, u"7="_qs}));
        QVERIFY(StaffRole::contains(roles, u"4"_qs));
        // The search goes by id, so the name of a listed role is not found.
        QVERIFY(!StaffRole::contains(roles, u"Waiter"_qs));

        QVERIFY(StaffRole::listOf(Json::array({"Status code is not 200"})).isEmpty());
        // A single object is no list, even when it has an id as a role record would.
        QVERIFY(StaffRole::listOf(Json{{"id", 1}}).isEmpty());
    }

    void helperFillAndClear() {
        const StaffMember member(Json{{"id", 15},
                                      {"user_name", "anna"},
                                      {"first_name", "Anna"},
                                      {"last_name", "Roy"},
                                      {"email_id", "anna@shop.in"},
                                      {"password", "4821"},
                                      {"user_mobile_no", "9876543210"},
                                      {"user_type", 1}});
        // The pin comes from "password", the email from "email_id" and the number from
        // "user_mobile_no".
        staff::StaffHelper::fill(member);
        QCOMPARE(helperFields(), (QStringList{u"anna"_qs, u"Anna"_qs, u"Roy"_qs, u"4821"_qs,
                                              u"anna@shop.in"_qs, u"9876543210"_qs, u"15"_qs}));

        // A second member with values missing or null leaves nothing of the first behind.
        staff::StaffHelper::fill(StaffMember(Json{{"id", 16},
                                                  {"user_name", "ben"},
                                                  {"first_name", nullptr},
                                                  {"password", 7},
                                                  {"email_id", nullptr}}));
        // The number 7 becomes the text "7". Of the other fields, two values are null and two are
        // missing, and all four must read empty instead of keeping "Anna" or "Roy".
        QCOMPARE(helperFields(), (QStringList{u"ben"_qs, QString(), QString(), u"7"_qs, QString(),
                                              QString(), u"16"_qs}));

        // Set just before clearAll() to show that emptying the fields leaves the role pick alone.
        staff::selectedRole().setText(u"Manager"_qs);
        staff::StaffHelper::clearAll();
        QCOMPARE(helperFields(), QStringList(7, QString()));
        QCOMPARE(staff::selectedRole().text(), u"Manager"_qs);
    }
};

// Runs with a QCoreApplication and no display, so nothing tested here may need a widget.
QTEST_GUILESS_MAIN(StaffFormStateTest)
#include "staff_form_state_test.moc"
