// What an order card reads from a web order: paid or not, its token badge and its total line.
#include "online/online_order_card_texts.h"
#include "support/event_turns.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using kv::OrderDetail;

namespace {

using kvtest::t;

} // namespace

// The card texts are computed from the order's JSON alone, so these tests need no back end,
// fixture or event loop.
class OnlineOrderCardTextsTest : public QObject {
    Q_OBJECT

private slots:
    // An empty "token" stands for no badge, because the test turns a missing value into an empty
    // string before comparing.
    void paidAndToken_data() {
        QTest::addColumn<OrderDetail>("kind");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("token");
        QTest::newRow("online payment, text token")
            << OrderDetail::newOrder << t(R"({"Payment_method":"Online Payment","token_no":"12"})")
            << true << t("Token: 12");
        // A numeric token is shown like a text one: 7 becomes "Token: 7".
        QTest::newRow("number token, cash")
            << OrderDetail::inProgress << t(R"({"Payment_method":"Cash","token_no":7})") << false
            << t("Token: 7");
        QTest::newRow("case counts, empty token")
            << OrderDetail::newOrder << t(R"({"Payment_method":"online","token_no":""})") << false
            << QString();
        // The payment method alone does not make an order paid: the same "Online Payment" as in
        // the first row gives false for an order whose payment is incomplete. Its token "0" equals
        // the no-token value the test passes in, so no badge appears.
        QTest::newRow("failed payment, the no-token value")
            << OrderDetail::paymentIncomplete
            << t(R"({"Payment_method":"Online Payment","token_no":"0"})") << false << QString();
    }
    void paidAndToken() {
        QFETCH(OrderDetail, kind);
        QFETCH(QString, order);
        const Json json = Json::parse(order.toStdString());
        QTEST(kv::orderCardIsPaid(kind, json), "paid");
        QTEST(kv::orderCardToken(json, t("0")).value_or(QString()), "token");
    }

    void total_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("total");
        QTest::newRow("two decimals")
            << t(R"({"Currency":"Rs.","totalAmount":12.5})") << t("TOTAL: Rs.12.50");
        // The double nearest to 104.475 lies slightly below it, so two decimals give 104.47.
        // Adding a correction before rounding would turn this into 104.48.
        QTest::newRow("below the tie")
            << t(R"({"Currency":"Rs.","totalAmount":104.475})") << t("TOTAL: Rs.104.47");
        QTest::newRow("whole number")
            << t(R"({"Currency":"$","totalAmount":120})") << t("TOTAL: $120.00");
        // A total stored as text is not converted, even if it looks like a number. The dash
        // replaces the amount and the currency stays in front.
        QTest::newRow("text is no number")
            << t(R"({"Currency":"Rs.","totalAmount":"12"})") << t("TOTAL: Rs.—");
        QTest::newRow("no currency, no total") << t("{}") << t("TOTAL: —");
    }
    void total() {
        QFETCH(QString, order);
        QTEST(kv::orderCardTotal(Json::parse(order.toStdString())), "total");
    }
};

QTEST_GUILESS_MAIN(OnlineOrderCardTextsTest)
#include "online_order_card_texts_test.moc"
