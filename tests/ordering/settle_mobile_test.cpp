// The settle form of an order with KOTs: a stored mobile taken apart (and the forms that are not
// the counter's), and the customer found in the order history's open KOTs or in the store.
#include "menu/menu_fixture.h"
#include "ordering/settle_form_prefill.h"
#include "ordering/settle_mobile.h"
#include "support/event_turns.h"
#include "support/json_metatype.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using kv::SettleFormPrefill;
using kv::SettleMobile;

// Lets the enum travel in a QVariant, as a test table column requires. The macro specialises a
// global template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(SettleFormPrefill::Source)

namespace {

using kvtest::t;

// Builds one open KOT of the order history. Mind the argument order: order number and table come
// before the customer's details. The KOT number is the same in each entry, as no row looks at it.
Json entry(const char* method, const char* orderId, const char* table, const char* name,
           const char* mobile, const char* email) {
    return {{"kot_no", "AB-1"},      {"delivery_method", method}, {"user_name", name},
            {"user_mobile", mobile}, {"user_email", email},       {"order_id", orderId},
            {"table_no", table}};
}

} // namespace

// The split and edited tests work on plain text; the prefill test needs a hub with its order and
// table stores. A fresh hub for each row keeps one row's customer and stored records out of the
// next.
class SettleMobileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> f;
    // Valid only between init() and cleanup(), as it dereferences the fixture.
    kv::MenuScreenProvider& hub() { return *f->hub; }

    // Writes the record straight into the order box, so a row can have a stored order that the
    // history's KOTs do not mention.
    void storeOrder(const QString& number, const Json& customer) {
        auto record = std::make_shared<kv::OfflineActiveOrderListModel>();
        record->customerDetails = customer;
        record->orderNumber = number;
        // A failure here leaves only this helper; the calling test runs on, though it is already
        // marked as failed.
        QVERIFY(hub().orderBox().put(kv::BoxKey(number), record).ok());
    }
    // A table keeps its guest in separate fields, unlike an order, whose customer is a JSON
    // object. The prefill has to read both shapes.
    void storeTable(const QString& number, const QString& name, const QString& mobile,
                    const QString& email) {
        auto record = std::make_shared<kv::OfflineTableListModel>();
        record->tableNumber = number;
        record->tableStatus = t("Cooking");
        record->guestName = name;
        record->guestMobile = mobile;
        record->guestEmail = email;
        QVERIFY(hub().tableBox().put(kv::BoxKey(number), record).ok());
    }
    // What the settle form holds, in one comparable line.
    QString form() {
        // Six fields with " / " between them, the mobile's parts joined by "|". An empty field
        // leaves its separators standing, so a guest without details reads "Guest /  /  /  /  / ".
        return QStringList({hub().settleNameController().text(),
                            hub().settleMobileController().text(), hub().settleMobileWithCode(),
                            hub().storedMobileParts().join(t("|")), hub().storedMobileCountry(),
                            hub().settleEmailController().text()})
            .join(t(" / "));
    }

private slots:
    void init() { f = std::make_unique<kvtest::HubFixture>(); }
    void cleanup() { f.reset(); }

    void split_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("national");
        QTest::addColumn<QString>("withDialCode");
        QTest::addColumn<QString>("country");
        // Exactly three parts are taken as the counter's form; the dial code is then put in front
        // of the number, 91 + 9876543210.
        QTest::newRow("counter form")
            << t("91-9876543210-IN") << QStringList{t("91"), t("9876543210"), t("IN")}
            << t("9876543210") << t("919876543210") << t("IN");
        // An empty middle part still counts, so this is the counter's form with no number, and
        // only the dial code is left in front.
        QTest::newRow("number left empty")
            << t("91--IN") << QStringList{t("91"), t(""), t("IN")} << t("") << t("91") << t("IN");
        QTest::newRow("no mobile") << t("") << QStringList{} << t("") << t("") << t("");
        // Forms the counter does not write: the digits, the shop's country, no dial code added.
        QTest::newRow("bare number")
            << t("9876543210") << QStringList{} << t("9876543210") << t("9876543210") << t("");
        // Without hyphens the leading 91 cannot be told from the number itself, so the twelve
        // digits stay together.
        QTest::newRow("delivery form") << t("919876543210") << QStringList{} << t("919876543210")
                                       << t("919876543210") << t("");
        QTest::newRow("two parts") << t("91-9876543210") << QStringList{} << t("919876543210")
                                   << t("919876543210") << t("");
        // The hyphen inside the dial code makes four parts. The text is not split; its digits are
        // joined and the letters dropped.
        QTest::newRow("four parts") << t("1-868-5551234-TT") << QStringList{} << t("18685551234")
                                    << t("18685551234") << t("");
        QTest::newRow("spaces and plus") << t("+91 98765 43210") << QStringList{}
                                         << t("919876543210") << t("919876543210") << t("");
    }
    void split() {
        QFETCH(QString, stored);
        QFETCH(QStringList, parts);
        QFETCH(QString, national);
        QFETCH(QString, withDialCode);
        QFETCH(QString, country);
        const SettleMobile mobile = SettleMobile::split(stored);
        // The parts tell the two cases apart: three entries for the counter's form, an empty list
        // for anything else.
        QCOMPARE(mobile.parts, parts);
        QCOMPARE(mobile.nationalNumber, national);
        QCOMPARE(mobile.withDialCode, withDialCode);
        QCOMPARE(mobile.countryCode, country);
    }

    // A changed number is joined to the dial code as digits only, whether the code comes with a
    // plus sign or without.
    void edited() {
        QCOMPARE(SettleMobile::edited(t("+91"), t("555")), t("91555"));
        QCOMPARE(SettleMobile::edited(t("+1868"), t("5551234")), t("18685551234"));
        QCOMPARE(SettleMobile::edited(t("971"), t("50")), t("97150"));
    }

    // Each row starts from a form holding an earlier customer.
    void prefill_data() {
        QTest::addColumn<Json>("kots");
        QTest::addColumn<QString>("orderNumber");
        QTest::addColumn<QString>("tableNumber");
        QTest::addColumn<SettleFormPrefill::Source>("source");
        QTest::addColumn<QString>("form");
        using S = SettleFormPrefill::Source;
        // Order 512 appears under three delivery methods, and the table and courier entries stand
        // before Asha's. A search by number alone would therefore find the wrong customer. Asha's
        // entry is there twice, as for an order with two KOTs.
        const Json mixed =
            Json::array({entry("Take Away", "700", "", "Other", "44-7700900123-GB", "o@x.com"),
                         entry("Dine In", "512", "05", "Table Five", "971-501234567-AE", "t@x.com"),
                         entry("Home Delivery", "512", "", "Courier", "919999999999", ""),
                         entry("Take Away", "512", "", "Asha", "91-9876543210-IN", "asha@x.com"),
                         entry("Take Away", "512", "", "Asha", "91-9876543210-IN", "asha@x.com")});
        QTest::newRow("take-away entry") << mixed << t("512") << t("") << S::ActiveKots
                                         << t("Asha / 9876543210 / 919876543210 / 91|9876543210|IN"
                                              " / IN / asha@x.com");
        // With no order number the table number decides, and the Dine In entry of table 05
        // answers.
        QTest::newRow("table entry") << mixed << t("") << t("05") << S::ActiveKots
                                     << t("Table Five / 501234567 / 971501234567 / "
                                          "971|501234567|AE / AE / t@x.com");
        // An entry that is found but has no mobile must empty the earlier customer's number,
        // parts, country and email.
        QTest::newRow("entry without mobile")
            << Json::array({entry("Take Away", "512", "", "Guest", "", "")}) << t("512") << t("")
            << S::ActiveKots << t("Guest /  /  /  /  / ");
        QTest::newRow("entry with a bare mobile")
            << Json::array({entry("Take Away", "512", "", "Ravi", "9876543210", "")}) << t("512")
            << t("") << S::ActiveKots << t("Ravi / 9876543210 / 9876543210 /  /  / ");
        QTest::newRow("entry with one hyphen")
            << Json::array({entry("Dine In", "", "05", "Ravi", "91-98765", "")}) << t("") << t("05")
            << S::ActiveKots << t("Ravi / 9198765 / 9198765 /  /  / ");
        // The order number is a JSON number here and must still match the text "512". Null values
        // and missing fields are read as empty text.
        QTest::newRow("entry of older shape")
            << Json::array({{{"delivery_method", "Take Away"},
                             {"order_id", 512},
                             {"user_name", nullptr},
                             {"user_mobile", nullptr}}})
            << t("512") << t("") << S::ActiveKots << t(" /  /  /  /  / ");
        // The history was last loaded before the order: the store answers.
        QTest::newRow("stored order") << Json::array() << t("600") << t("") << S::StoredOrder
                                      << t("Meera / 501234567 / 971501234567 / 971|501234567|AE"
                                           " / AE / m@x.com");
        // An empty stored name becomes "Guest", while the null name in the row above stays empty.
        QTest::newRow("stored order without name")
            << Json::array() << t("601") << t("") << S::StoredOrder << t("Guest /  /  /  /  / ");
        QTest::newRow("stored table") << mixed << t("") << t("07") << S::StoredTable
                                      << t("Guest / 9876543210 / 9876543210 /  /  / ");
        // When neither the history nor the store knows the number, the form keeps the earlier
        // customer.
        QTest::newRow("nothing known") << mixed << t("999") << t("") << S::Nothing
                                       << t("Earlier / 111 / 91111 / 91|111|IN / IN / e@x.com");
        // A null JSON value in place of a list is accepted as a history without entries.
        QTest::newRow("unknown table") << Json() << t("") << t("99") << S::Nothing
                                       << t("Earlier / 111 / 91111 / 91|111|IN / IN / e@x.com");
    }
    void prefill() {
        QFETCH(Json, kots);
        QFETCH(QString, orderNumber);
        QFETCH(QString, tableNumber);
        QFETCH(SettleFormPrefill::Source, source);
        QFETCH(QString, form);
        storeOrder(t("600"), {{"user_name", "Meera"},
                              {"user_mobile", "971-501234567-AE"},
                              {"user_email", "m@x.com"}});
        // This record has no email field at all, which has to clear the earlier address just as an
        // empty one does.
        storeOrder(t("601"), {{"user_name", ""}, {"user_mobile", ""}});
        storeTable(t("07"), t(""), t("9876543210"), t(""));
        // Fills each field with someone else's details first, so a field that fill() forgets to
        // overwrite shows up in the comparison.
        SettleFormPrefill::fillFrom(hub(), t("Earlier"), t("91-111-IN"), t("e@x.com"));

        QCOMPARE(SettleFormPrefill::fill(hub(), kots, orderNumber, tableNumber), source);
        // The fetched variable "form" hides the member function of that name, hence the explicit
        // this.
        QCOMPARE(this->form(), form);
    }
};

// A QCoreApplication is enough here: the hub's text fields are read without any window.
QTEST_GUILESS_MAIN(SettleMobileTest)
#include "settle_mobile_test.moc"
