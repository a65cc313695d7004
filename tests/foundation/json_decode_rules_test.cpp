// Every JSON text in src is decoded through foundation/json_decode.h, which refuses nesting
// deeper than the store keeps before anything is built: a value nested 100,000 levels deep
// overflows the stack as soon as it is copied or printed, and one real-time event of that shape
// killed the application. Only the bounded decoder itself and the menu's own reader may call a
// JSON library's parser.
#include "support/event_turns.h"
#include "support/source_scan.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using kvtest::t;

// The files that may decode JSON without the bounded decoder: the decoder itself, and the
// menu's reader, which hands the parser a single number token at a time.
const QStringList& ownDecoders() {
    static const QStringList files{t("src/foundation/json_decode.cpp"),
                                   t("src/menu/json_tree_reader.cpp")};
    return files;
}

// The calls that decode JSON text without the bound: nlohmann's parse, sax_parse, accept and
// binary readers, its string literal, and Qt's document reader.
const QRegularExpression& decoderCall() {
    static const QRegularExpression pattern(
        t("::\\s*(parse|sax_parse|accept|from_cbor|from_msgpack|from_bson|from_ubjson|"
          "from_bjdata)\\s*\\(|QJsonDocument\\s*::\\s*fromJson\\b|\"\\s*_json\\b"));
    return pattern;
}

// "file:line: call" for each such call of the text.
QStringList callsIn(const QString& name, const QString& source) {
    const QString code = kvtest::codeOnly(source);
    QStringList calls;
    auto it = decoderCall().globalMatch(code);
    while (it.hasNext()) {
        const auto match = it.next();
        calls << QStringLiteral("%1:%2: %3")
                     .arg(name)
                     .arg(code.left(match.capturedStart()).count(u'\n') + 1)
                     .arg(match.captured().simplified());
    }
    return calls;
}

} // namespace

class JsonDecodeRulesTest : public QObject {
    Q_OBJECT
private slots:
    void detector_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("calls");
        QTest::newRow("alias") << t("Json v = Json::parse(text, nullptr, false);") << 1;
        QTest::newRow("full name") << t("auto v = nlohmann::ordered_json::parse(a, b);") << 1;
        QTest::newRow("spaced") << t("x = json :: parse (s);") << 1;
        QTest::newRow("check only") << t("if (Json::accept(text)) go();") << 1;
        QTest::newRow("events") << t("Json::sax_parse(text, &handler);") << 1;
        QTest::newRow("binary") << t("Json::from_cbor(bytes); Json::from_msgpack(bytes);") << 2;
        QTest::newRow("literal") << t("auto v = \"[1]\"_json;") << 1;
        QTest::newRow("Qt document") << t("QJsonDocument::fromJson(bytes);") << 1;
        QTest::newRow("bounded decoder")
            << t("auto v = decodeJson(text); decodeJsonOrDiscarded(t);") << 0;
        QTest::newRow("names that only start alike")
            << t("SocketIoPacket::parseSocket(d); ApiResponse::fromJson(j); p.parse(args);") << 0;
        QTest::newRow("in comments and texts")
            << t("// Json::parse(text)\n/* Json::parse(a) */ f(\"Json::parse(x)\");") << 0;
    }
    void detector() {
        QFETCH(QString, source);
        QFETCH(int, calls);
        QCOMPARE(int(callsIn(t("x"), source).size()), calls);
    }

    void sourcesDecodeThroughTheBound() {
        const auto sources = kvtest::projectSources();
        QVERIFY(sources.size() > 100);
        QStringList faults;
        for (const auto& source : sources)
            if (!ownDecoders().contains(source.path)) faults << callsIn(source.path, source.text);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(JsonDecodeRulesTest)
#include "json_decode_rules_test.moc"
