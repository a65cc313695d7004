// The fast reader of an envelope's "data" text must agree with the full JSON parser.
#include "menu/envelope_data_reader.h"

#include <QTest>

#include <nlohmann/json.hpp>

// Feeds each body to the fast reader and, when the reader accepts it, compares its text with what
// the full parser gives for "data". Refused rows check only that the reader returns no value.
class EnvelopeDataReaderTest : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheParser_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read"); // whether the fast reader takes it
        QTest::newRow("plain")
            << QByteArray("{\"message\":\"ok\",\"data\":\"{\\\"a\\\":1}\",\"count\":null}") << true;
        // The surrogate pair has to become one character of four UTF-8 bytes.
        QTest::newRow("escapes") << QByteArray(
                                        "{\"data\":\"l\\u00e9\\ud83d\\ude00\\n\\t\\/\\\\\\\"\"}")
                                 << true;
        QTest::newRow("blanks and nesting")
            << QByteArray(" {\r\n \"count\" : [1, -2.5e3, {\"x\": [true, false, null]}],\n "
                          "\"data\" : \"x\" } ")
            << true;
        QTest::newRow("escaped key") << QByteArray("{\"d\\u0061ta\":\"x\"}") << true;
        // With a repeated key the parser keeps the last value, so the reader must too.
        QTest::newRow("last data counts")
            << QByteArray("{\"data\":\"one\",\"data\":\"two\"}") << true;
        QTest::newRow("data not a text") << QByteArray("{\"data\":{\"CategoryList\":[]}}") << false;
        // The later number replaces the text, so the first value must not be returned.
        QTest::newRow("text then not a text")
            << QByteArray("{\"data\":\"one\",\"data\":1}") << false;
        QTest::newRow("no data") << QByteArray("{\"message\":\"ok\"}") << false;
        // The whole body has to be checked, even after "data" was read.
        QTest::newRow("trailing garbage") << QByteArray("{\"data\":\"x\"} x") << false;
        // Members that are skipped must still be valid JSON; a digit has to follow the point.
        QTest::newRow("bad number elsewhere")
            << QByteArray("{\"count\":1.,\"data\":\"x\"}") << false;
        QTest::newRow("raw control character") << QByteArray("{\"data\":\"a\tb\"}") << false;
        QTest::newRow("lone surrogate") << QByteArray("{\"data\":\"\\udc00\"}") << false;
        QTest::newRow("leading zero elsewhere")
            << QByteArray("{\"count\":01,\"data\":\"x\"}") << false;
        QTest::newRow("invalid UTF-8 in a skipped member")
            << QByteArray("{\"N\xef\x6e\":0,\"data\":\"x\"}") << false;
        // The byte c3 opens a two-byte character, but 28 cannot continue it.
        QTest::newRow("invalid UTF-8 in data") << QByteArray("{\"data\":\"\xc3\x28\"}") << false;
        QTest::newRow("UTF-8 kept") << QByteArray("{\"data\":\"caf\xc3\xa9\"}") << true;
        QTest::newRow("unclosed") << QByteArray("{\"data\":\"x\"") << false;
        QTest::newRow("not an object") << QByteArray("[\"data\"]") << false;
    }
    void agreesWithTheParser() {
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        const auto fast = kv::readEnvelopeDataText(std::string_view(body.constData(), body.size()));
        QCOMPARE(fast.has_value(), read);
        // Many refused bodies are not valid JSON, and the parser would throw on them.
        if (!fast) return;
        const auto full = nlohmann::ordered_json::parse(body.constBegin(), body.constEnd());
        QCOMPARE(QByteArray::fromStdString(*fast),
                 QByteArray::fromStdString(full["data"].get<std::string>()));
    }
};

QTEST_GUILESS_MAIN(EnvelopeDataReaderTest)
#include "envelope_data_reader_test.moc"
