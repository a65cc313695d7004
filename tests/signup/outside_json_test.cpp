// Every decoder of JSON that comes from outside (the answers of both back ends, the texts inside
// them, the real-time channel, the place search, the preferences file and the printer records)
// keeps a value nested to the bound and refuses one nested deeper, a text cut short or one that
// is not JSON, with an error naming which; a value nested 100,000 levels deep crashes none.
#include "foundation/api.h"
#include "foundation/api_response.h"
#include "foundation/json_decode.h"
#include "foundation/new_api_reponse.h"
#include "foundation/preferences_store.h"
#include "foundation/socket_io_packet.h"
#include "foundation/stock_records.h"
#include "menu/menu_records.h"
#include "printing/printer_record.h"
#include "signup/place_search.h"
#include "support/event_turns.h"
#include "support/outside_json_inputs.h"

#include <QTest>

#include <functional>

using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// A list nested `depth` levels deep, or that text cut short by its last character.
QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// What a decoder made of a text: refused or not, and the message it named when it refused
// (empty for a decoder that only says yes or no).
struct Outcome {
    bool refused = false;
    QString message;
};
template <typename T> Outcome outcomeOf(const kv::Result<T>& result) {
    return {!result.ok(), result.errorMessage()};
}

// One decoder: how deep its own shape nests around the value under test, how that value is put
// into its input, and the call.
struct Decoder {
    int around = 0;
    std::function<Outcome(const QByteArray& value)> run;
    // What its message says of a text that is no JSON.
    const char* broken = "not valid JSON";
};

const QMap<QString, Decoder>& allDecoders() {
    namespace in = kvtest::outside;
    static const QMap<QString, Decoder> all{
        {t("bounded decoder"),
         {0, [](const QByteArray& v) { return outcomeOf(kv::decodeJson(v)); }}},
        {t("first back end's envelope"),
         {in::firstEnvelopeDepth,
          [](const QByteArray& v) {
              return outcomeOf(kv::apiResponseFromJson(in::firstEnvelope(v)));
          }}},
        {t("second back end's envelope"),
         {in::secondEnvelopeDepth,
          [](const QByteArray& v) {
              return outcomeOf(kv::newApiReponseFromJson(in::secondEnvelope(v)));
          }}},
        {t("online orders in the envelope's data text"),
         {in::onlineOrdersDepth,
          [](const QByteArray& v) {
              return outcomeOf(kv::onlineOrderListOf(in::onlineOrdersAnswer(v)));
          }}},
        {t("stock rows in the envelope's data text"),
         {in::stockRowsDepth,
          [](const QByteArray& v) {
              return outcomeOf(kv::StockRow::listFromData(in::stockData(v)));
          }}},
        {t("real-time event"),
         {in::orderEventDepth,
          [](const QByteArray& v) {
              return outcomeOf(kv::SocketIoPacket::parseSocket(in::orderEvent(v)));
          }}},
        {t("real-time handshake"),
         {in::handshakeDepth,
          [](const QByteArray& v) {
              return outcomeOf(kv::SocketIoPacket::parseOpen(in::handshake(v)));
          }}},
        {t("place search answer"),
         {in::placesDepth,
          [](const QByteArray& v) {
              return outcomeOf(kv::place_search::suggestionsOf(in::placesAnswer(v)));
          }}},
        {t("printer record"),
         {in::printerEntryDepth,
          [](const QByteArray& v) {
              return outcomeOf(kv::PrinterRecord::fromText(in::printerEntry(v)));
          }}},
        // Read by the menu's own reader, which keeps the same bound.
        {t("menu answer"),
         {in::menuDepth,
          [](const QByteArray& v) {
              const QByteArray body = in::menuAnswer(v);
              return outcomeOf(kv::decodeMenuCategoryList(
                  std::string_view(body.constData(), std::size_t(body.size()))));
          },
          "\"data\" is not JSON"}},
        {t("preferences file"),
         {in::preferencesDepth,
          [](const QByteArray& v) {
              kv::PreferencesStore store(QString{});
              return Outcome{!store.loadImage(in::preferencesFile(v)), QString()};
          }}},
    };
    return all;
}

enum class Input { AtTheBound, PastTheBound, HundredThousandDeep, Truncated, NotJson };

} // namespace

Q_DECLARE_METATYPE(Input)

class OutsideJsonTest : public QObject {
    Q_OBJECT
private slots:
    void decoders_data() {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<Input>("input");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("named");
        const QString tooDeep = t("nested deeper than 512 levels");
        for (const QString& name : allDecoders().keys()) {
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(name + t(": ") + t(what))) << name;
            };
            row("nested to the bound") << Input::AtTheBound << false << QString();
            row("one level past it") << Input::PastTheBound << true << tooDeep;
            row("100,000 levels") << Input::HundredThousandDeep << true << tooDeep;
            const QString broken = t(allDecoders()[name].broken);
            row("cut short") << Input::Truncated << true << broken;
            row("not JSON") << Input::NotJson << true << broken;
        }
    }
    void decoders() {
        QFETCH(QString, decoder);
        QFETCH(Input, input);
        QFETCH(bool, refused);
        QFETCH(QString, named);
        const Decoder& under = allDecoders()[decoder];
        const int bound = kv::kJsonMaxNesting - under.around;
        QByteArray value;
        switch (input) {
        case Input::AtTheBound:
            value = nested(bound);
            break;
        case Input::PastTheBound:
            value = nested(bound + 1);
            break;
        case Input::HundredThousandDeep:
            value = nested(100000);
            break;
        case Input::Truncated:
            value = nested(bound).chopped(1);
            break;
        case Input::NotJson:
            value = "<html>";
            break;
        }
        const Outcome outcome = under.run(value);
        QCOMPARE(outcome.refused, refused);
        // The preferences store only says whether it took the file; every other decoder names
        // why it refused.
        if (refused && decoder != u"preferences file")
            QVERIFY2(outcome.message.contains(named), qPrintable(outcome.message));
    }
};

QTEST_GUILESS_MAIN(OutsideJsonTest)
#include "outside_json_test.moc"
