// The tax pages' rules without a screen: the editor's field checks, the reading of the list,
// save and delete answers, and the registration's checks.
#include "support/backend_run.h"
#include "support/json_metatype.h"
#include "tax/apply_tax_state.h"
#include "tax/bulk_edit_provider.h"
#include "tax/tax_list_state.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;
using kv::TaxFieldRefusal;
using kv::TaxListState;
using kv::TaxSaveOutcome;

// Fixes the answers of the static rules in TaxListState, BulkEditProvider and ApplyTaxState,
// mostly through tables: each _data slot fills rows that the slot of the same name fetches by
// column name and compares. Only onlyNewestReadKept needs a live object, a TaxListState whose
// loads go to the back end of a BackendRun, with the order of the answers controlled by the test.
// The types declared here are table columns, which Qt Test stores by metatype, so a new column
// type needs its own declaration before the test class.
Q_DECLARE_METATYPE(kv::TaxFieldRefusal)
Q_DECLARE_METATYPE(kv::TaxSaveOutcome)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Builds a successful read for taxesOf. With isFallback true the answer is still a success holding
// data, so the flag alone tells it from a list the back end sent.
kv::Result<kv::Api::TaxAnswer> listAnswer(Json data, bool isFallback = false) {
    return kv::Api::TaxAnswer{std::move(data), isFallback};
}

} // namespace

class TaxRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Lengths count UTF-16 code units; an update, which sends a number, also refuses a
    // percentage that reads as none, but only once it has passed the length check.
    void checkForm_data() {
        QTest::addColumn<bool>("isAdd");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<TaxFieldRefusal>("nameRefusal");
        QTest::addColumn<TaxFieldRefusal>("percentageRefusal");

        const auto none = TaxFieldRefusal::None;
        const auto empty = TaxFieldRefusal::Empty;
        const auto tooLong = TaxFieldRefusal::TooLong;
        const auto notANumber = TaxFieldRefusal::NotANumber;
        QTest::newRow("add, both empty") << true << QString() << QString() << empty << empty;
        // Seven units for the name and three for the percentage are the most that pass; the next
        // row goes one over in both fields.
        QTest::newRow("add, longest passing") << true << u"ABCDEFG"_s << u"100"_s << none << none;
        QTest::newRow("add, one too long")
            << true << u"ABCDEFGH"_s << u"1000"_s << tooLong << tooLong;
        // Each emoji lies outside the basic plane and takes two UTF-16 units, so four of them
        // count as 8, over the limit of 7.
        QTest::newRow("add, surrogate pairs count twice")
            << true << u"😀😀😀😀"_s << u"18"_s << tooLong << none;
        // An add does not parse the percentage: "abc" has three units, passes the length check and
        // is accepted.
        QTest::newRow("add sends the text as typed")
            << true << u"GST"_s << u"abc"_s << none << none;
        QTest::newRow("update, decimal") << false << u"GST"_s << u"1.5"_s << none << none;
        QTest::newRow("update, letters") << false << u"GST"_s << u"abc"_s << none << notANumber;
        QTest::newRow("update, two points") << false << u"GST"_s << u"1.."_s << none << notANumber;
        QTest::newRow("update, point alone") << false << u"GST"_s << u"."_s << none << notANumber;
        // Both characters are decimal digits in Unicode, yet only ASCII digits may count, so a
        // check built on QChar::isDigit would break this row.
        QTest::newRow("update, Arabic-Indic digits")
            << false << u"GST"_s << u"١٢"_s << none << notANumber;
        // One call judges both fields: the empty name does not keep the five-unit percentage from
        // getting its own refusal.
        QTest::newRow("update, length before number")
            << false << QString() << u"12345"_s << empty << tooLong;
    }
    void checkForm() {
        QFETCH(bool, isAdd);
        QFETCH(QString, name);
        QFETCH(QString, percentage);
        QFETCH(TaxFieldRefusal, nameRefusal);
        QFETCH(TaxFieldRefusal, percentageRefusal);

        const kv::TaxFormCheck check = TaxListState::checkForm(isAdd, name, percentage);
        QCOMPARE(check.name, nameRefusal);
        QCOMPARE(check.percentage, percentageRefusal);
        // Derives ok() from the expected refusals, so a check that looked at only one of the
        // fields would fail on the rows where just the other is refused.
        QCOMPARE(check.ok(), nameRefusal == TaxFieldRefusal::None &&
                                 percentageRefusal == TaxFieldRefusal::None);
    }

    void percentageNumber_data() {
        QTest::addColumn<QString>("text");
        // The optional keeps "no number" apart from a percentage of 0.
        QTest::addColumn<std::optional<double>>("expected");

        QTest::newRow("whole") << u"18"_s << std::optional(18.0);
        QTest::newRow("decimal") << u"2.5"_s << std::optional(2.5);
        // A point may stand at either end as long as there is a digit: ".5" is 0.5 and "5." is
        // 5.0, while "." alone is refused in the checkForm table.
        QTest::newRow("leading point") << u".5"_s << std::optional(0.5);
        QTest::newRow("trailing point") << u"5."_s << std::optional(5.0);
        QTest::newRow("empty") << QString() << std::optional<double>();
        QTest::newRow("sign") << u"-1"_s << std::optional<double>();
        QTest::newRow("exponent") << u"1e2"_s << std::optional<double>();
        QTest::newRow("blank") << u" 1"_s << std::optional<double>();
    }
    void percentageNumber() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(TaxListState::percentageNumber(text), expected);
    }

    // Only the records of a list the back end sent are drawn; anything else is a failed read.
    void taxesOf() {
        const Json gst = {{"food_shop_tax_id", 1}, {"tax_name", "GST"}};
        const Json vat = {{"food_shop_tax_id", 2}, {"tax_name", "VAT"}};
        // The string and the number are dropped without failing the read, and the two records keep
        // their order.
        QCOMPARE(TaxListState::taxesOf(listAnswer(Json::array({gst, "x", 3, vat}))),
                 std::optional(Json::array({gst, vat})));
        // An empty list is a successful read of a shop without taxes, so it must differ from the
        // nullopt of a failed one.
        QCOMPARE(TaxListState::taxesOf(listAnswer(Json::array())), std::optional(Json::array()));
        // This data is an array too. If the fallback flag were ignored, filtering out the string
        // would leave an empty list, and a failed read would look like a shop without taxes.
        QCOMPARE(TaxListState::taxesOf(listAnswer(Json::array({"Status Code is not 200"}), true)),
                 std::optional<Json>());
        // A lone record is not a list, even though it would be kept as an entry of one.
        QCOMPARE(TaxListState::taxesOf(listAnswer(gst)), std::optional<Json>());
        QCOMPARE(TaxListState::taxesOf(kv::Error{u"down"_s}), std::optional<Json>());
    }

    // A read overtaken by a later one is dropped, even when its answer comes last.
    void onlyNewestReadKept() {
        kvtest::BackendRun run;
        QVERIFY(run.ready());
        const QString path = u"/api/TaxMaster/GetAllStoreTax"_s;
        const Json old = Json::array({Json{{"food_shop_tax_id", 1}, {"tax_name", "OLD"}}});
        const Json fresh = Json::array({Json{{"food_shop_tax_id", 2}, {"tax_name", "NEW"}}});
        kvtest::AnswerHold hold;
        // The first read takes the OLD answer, which the hold keeps back until it is released.
        run.backend().queueAnswer(path,
                                  kvtest::Answer::json(kvtest::newApiEnvelope(old)).heldBy(&hold));
        TaxListState state;
        QSignalSpy loaded(&state, &TaxListState::loaded);
        state.load();
        // The second answer may be queued only once the first is held. Otherwise the first read
        // might not have taken OLD yet, and the two reads could get each other's answers.
        QTRY_COMPARE(hold.held(), 1);
        run.backend().queueAnswer(path, kvtest::Answer::json(kvtest::newApiEnvelope(fresh)));
        state.load();
        // NEW arrives while OLD is still held, so this one signal belongs to the second read.
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.first().first().toBool(), true);
        hold.release();
        // There is no event to wait for when nothing should happen, so a fixed pause gives the
        // released answer time to arrive before the count is checked again.
        QTest::qWait(300);
        QCOMPARE(loaded.count(), 1);
        // Comparing the dumps as QString makes a failure print both lists; ordered_json keeps key
        // order, so that order counts as well.
        QCOMPARE(QString::fromStdString(state.taxes().dump()),
                 QString::fromStdString(fresh.dump()));
    }

    void saveOutcomeOf_data() {
        QTest::addColumn<std::optional<QString>>("message"); // nullopt: a transport failure
        QTest::addColumn<TaxSaveOutcome>("expected");

        QTest::newRow("saved") << std::optional(u"Tax Saved"_s) << TaxSaveOutcome::Saved;
        QTest::newRow("duplicate")
            << std::optional(u"Tax already exist..."_s) << TaxSaveOutcome::AlreadyExists;
        // The duplicate message is matched exactly, case included; other text that is not empty
        // counts as saved.
        QTest::newRow("duplicate, other case")
            << std::optional(u"tax already exist..."_s) << TaxSaveOutcome::Saved;
        // An optional holding an empty string is an answer with no message, unlike the empty
        // optional in the next row, which stands for no answer. Both end as Failed.
        QTest::newRow("refused") << std::optional(QString()) << TaxSaveOutcome::Failed;
        QTest::newRow("transport") << std::optional<QString>() << TaxSaveOutcome::Failed;
    }
    void saveOutcomeOf() {
        QFETCH(std::optional<QString>, message);
        QFETCH(TaxSaveOutcome, expected);
        // The table holds an optional message, so the Result is rebuilt here, with nullopt turned
        // into an Error.
        const kv::Result<QString> answer =
            message ? kv::Result<QString>(*message) : kv::Result<QString>(kv::Error{u"down"_s});
        QCOMPARE(TaxListState::saveOutcomeOf(answer), expected);
    }

    void deletedBy() {
        QVERIFY(TaxListState::deletedBy(u"Deleted"_s));
        // An empty answer counts as deleted, the opposite of saveOutcomeOf, where it is a failure.
        QVERIFY(TaxListState::deletedBy(QString()));
        QVERIFY(!TaxListState::deletedBy(u"the Url is not valid"_s));
        QVERIFY(!TaxListState::deletedBy(kv::Error{u"down"_s}));
    }

    // The shop is registered by a number on its first entry; the form refuses only empty fields.
    void registration_data() {
        QTest::addColumn<Json>("list");
        QTest::addColumn<bool>("registered");

        const Json gst = {{"tax_label", "GST"}, {"tax_reg_no", "29AB"}};
        const Json unnumbered = {{"tax_label", "GST"}, {"tax_reg_no", ""}};
        QTest::newRow("empty") << Json::array() << false;
        QTest::newRow("numbered") << Json::array({gst}) << true;
        QTest::newRow("no number") << Json::array({unnumbered}) << false;
        // Only entry 0 is looked at, so the number on entry 1 does not register the shop.
        QTest::newRow("only a later entry numbered") << Json::array({unnumbered, gst}) << false;
        // The bare record has a number but is not inside an array, so it gives false.
        QTest::newRow("no list") << gst << false;
    }
    void registration() {
        QFETCH(Json, list);
        QFETCH(bool, registered);
        QCOMPARE(kv::BulkEditProvider::hasRegistration(list), registered);
    }

    void checkRegistration() {
        using kv::BulkEditProvider;
        const auto both = BulkEditProvider::checkRegistration(QString(), QString());
        QVERIFY(both.nameMissing && both.numberMissing && !both.ok());
        const auto number = BulkEditProvider::checkRegistration(u"GST"_s, QString());
        QVERIFY(!number.nameMissing && number.numberMissing && !number.ok());
        // The fields are not trimmed: a single space counts as filled in.
        QVERIFY(BulkEditProvider::checkRegistration(u" "_s, u" "_s).ok());
    }

    // A size is locked by the other kind of tax only when the member is the boolean true.
    void flags_data() {
        QTest::addColumn<Json>("item");
        QTest::addColumn<bool>("locked");

        QTest::newRow("true") << Json{{"is_diffrent_tax", true}} << true;
        QTest::newRow("false") << Json{{"is_diffrent_tax", false}} << false;
        QTest::newRow("null") << Json{{"is_diffrent_tax", nullptr}} << false;
        // A 1 is not converted to true; the JSON type itself must be boolean.
        QTest::newRow("number") << Json{{"is_diffrent_tax", 1}} << false;
        QTest::newRow("absent") << Json::object() << false;
        // A list entry may be something other than an object. Looking up a member in a JSON string
        // throws in nlohmann::json, so the type has to be checked first.
        QTest::newRow("no record") << Json("x") << false;
    }
    void flags() {
        QFETCH(Json, item);
        QFETCH(bool, locked);
        QCOMPARE(kv::ApplyTaxState::isLocked(item), locked);
    }
};

// No GUI is needed, but the core application this macro creates is, since onlyNewestReadKept waits
// on its event loop.
QTEST_GUILESS_MAIN(TaxRulesTest)
#include "tax_rules_test.moc"
