// The menu's JSON reader must build exactly the tree nlohmann's parser builds, value kinds
// included, and refuse exactly what it refuses (and nesting past the bound); and the UTF-8 view of
// an answer body must be the UTF-8 of its decoded text.
#include "foundation/my_http_overrides.h"
#include "menu/json_tree_reader.h"

#include "foundation/json_decode.h"
#include "local_backend/menu_endpoints.h"
#include "support/json_same_tree.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

using Json = nlohmann::ordered_json;

using kvtest::sameTree;

namespace {

// Writes members k0, k1 and so on, each ended by a comma, then overwrites the last comma with the
// closing brace, so a count of 2 gives {"k0":0,"k1":1}. At least one member is needed: with none,
// the opening brace itself would be overwritten. With repeatFirst, k0 comes again at the very end
// with a list as its value.
std::string manyMembers(int count, bool repeatFirst) {
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    if (repeatFirst) text += "\"k0\":[\"again\"],";
    text.back() = '}';
    return text;
}

} // namespace

// Table-driven: each data function names its rows and states the outcome, and the test function of
// the same name runs once per row.
class JsonTreeReaderTest : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheParser_data() {
        QTest::addColumn<QByteArray>("text");
        // The expected outcome, held against nlohmann's parser as well as the menu's reader, so a
        // row with a wrong expectation fails too.
        QTest::addColumn<bool>("read");
        // Takes a std::string and not a char pointer, so that the rows with a NUL inside keep
        // their full length.
        const auto row = [](const char* name, const std::string& text, bool read) {
            QTest::newRow(name) << QByteArray::fromStdString(text) << read;
        };
        row("menu", Json{{"CategoryList", kvtest::generatedMenu(3, 4)}}.dump(), true);
        row("blanks", " \r\n\t{ \"a\" : [ 1 , { } , [ ] , \"\" ] , \"b\" : null } \n", true);
        row("scalars at the top", "true", true);
        // Integers: unsigned from 0 up, signed below 0, beyond 64 bits a real.
        row("integers", "[0,-0,120,-5,18446744073709551615,-9223372036854775808]", true);
        // One past each end of the 64-bit ranges in the row above: 18446744073709551615 is the
        // largest unsigned value and -9223372036854775808 the smallest signed one.
        row("integers beyond 64 bits", "[18446744073709551616,-9223372036854775809]", true);
        row("reals", "[120.0,2.5,-0.0,1e5,2.5E+3,1e-3,0.1,160.5,5e-324]", true);
        // Too small for a double, so it becomes zero and is still accepted, whereas 1e400 in the
        // next row has no finite double and is refused.
        row("real too small keeps zero", "[1e-400]", true);
        row("real too large", "[1e400]", false);
        row("leading zero", "[01]", false);
        row("point without digits", "[1.]", false);
        row("bare minus", "[-]", false);
        row("exponent without digits", "[1e+]", false);
        row("point first", "[.5]", false);
        row("escapes", "[\"l\\u00e9\\ud83d\\ude00\\n\\t\\/\\\\\\\"\\b\\f\\r\"]", true);
        row("UTF-8 kept", "[\"caf\xc3\xa9 \xe0\xa4\xb9\"]", true);
        row("lone low surrogate", "[\"\\udc00\"]", false);
        row("high surrogate alone", "[\"\\ud83d x\"]", false);
        row("raw control character", "[\"a\tb\"]", false);
        // The byte c3 opens a two-byte sequence, but 28 is a plain bracket and not a continuation
        // byte.
        row("invalid UTF-8", "[\"\xc3\x28\"]", false);
        // These three bytes would encode U+D800, half of a surrogate pair, which UTF-8 does not
        // allow.
        row("surrogate as UTF-8", "[\"\xed\xa0\x80\"]", false);
        row("unknown escape", "[\"\\x\"]", false);
        // The key keeps its first place and takes its last value, so the tree is
        // {"a":{"c":3},"b":2}. The large map repeats this with 40 members, where k0 must be found
        // again after 39 others.
        row("repeated key", "{\"a\":1,\"b\":2,\"a\":{\"c\":3}}", true);
        row("repeated key in a large map", manyMembers(40, true), true);
        row("large map", manyMembers(40, false), true);
        row("byte order mark", "\xEF\xBB\xBF[1]", true);
        row("half a byte order mark", "\xEF\xBB[1]", false);
        row("empty", "", false);
        row("only blanks", "  ", false);
        row("trailing garbage", "[1] x", false);
        row("two values", "[1] [2]", false);
        row("trailing comma", "[1,]", false);
        row("key without value", "{\"a\"}", false);
        row("missing comma", "[1 2]", false);
        row("unclosed", "{\"a\":[1", false);
        row("wrong closer", "[1}", false);
        row("key not a text", "{1:2}", false);
        row("bad literal", "[nul]", false);
        // The explicit length of 5 keeps the NUL in the string; built from the bare literal, the
        // text would stop before it. A NUL after a complete value counts as the end of the input,
        // while the next two rows have it where a value is still due.
        row("NUL ends the text", std::string("[1] \0x", 5), true);
        row("NUL before the value", std::string(" \0[1]", 5), false);
        row("NUL inside a list", std::string("[1,\0]", 5), false);
    }
    void agreesWithTheParser() {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        // The last argument turns exceptions off: a refused text gives a discarded value, which
        // the next check reads.
        const Json parsed = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
        QCOMPARE(!parsed.is_discarded(), read);
        const auto tree =
            kv::readJsonTree(std::string_view(text.constData(), std::size_t(text.size())));
        QCOMPARE(tree.has_value(), read);
        // The tree is compared only for accepted texts, since a refused one has no value to look
        // into. The dump is what a failure prints.
        if (read) QVERIFY2(sameTree(*tree, parsed), tree->dump().c_str());

        // Read in slices of one byte, of a few bytes and whole: the same outcome, every slice
        // ending where a value begins and none reading past the text.
        for (const std::size_t slice : {std::size_t(0), std::size_t(1), std::size_t(7)}) {
            kv::JsonTreeReader reader(std::string_view(text.constData(), std::size_t(text.size())));
            kv::JsonTreeReader::Step step = kv::JsonTreeReader::Step::More;
            int slices = 0;
            // Besides the step, the count bounds the loop: a text of 5 bytes gets at most 7 calls,
            // so a reader that stops advancing cannot hang the test.
            while (step == kv::JsonTreeReader::Step::More && slices <= text.size() + 1) {
                step = reader.readSome(slice);
                QVERIFY(reader.bytesRead() <= std::size_t(text.size()));
                ++slices;
            }
            QCOMPARE(step == kv::JsonTreeReader::Step::Done, read);
            // The tree is taken out only after the reader reported Done.
            if (read) QVERIFY(sameTree(reader.take(), parsed));
        }
    }

    // Nesting is read up to the bound every decoder of outside JSON keeps, and refused past it,
    // however deep, without recursion.
    void deepNesting() {
        constexpr int depth = kv::kJsonMaxNesting;
        auto tree = kv::readJsonTree(std::string(depth, '[') + std::string(depth, ']'));
        QVERIFY(tree.has_value());
        int seen = 0;
        // Walks down through the first child until it meets the empty innermost list. That list is
        // not counted, hence depth - 1: "[[[]]]" has depth 3 and gives 2.
        for (const Json* node = &*tree; !node->empty(); node = &node->front())
            ++seen;
        QCOMPARE(seen, depth - 1);
        // One level past the bound finds an off-by-one limit; 200000 levels would show a reader
        // that uses the call stack.
        for (const int past : {depth + 1, 200000}) {
            QVERIFY(!kv::readJsonTree(std::string(past, '[') + std::string(past, ']')));
            // Here the innermost level is a map, so maps must count towards the bound as lists do:
            // past - 1 lists and one map make past levels.
            QVERIFY(
                !kv::readJsonTree(std::string(past - 1, '[') + "{}" + std::string(past - 1, ']')));
        }
        QVERIFY(!kv::readJsonTree(std::string(200000, '[')).has_value());
    }

    // The UTF-8 view gives the bytes of the decoded text, sharing the body where it can.
    void utf8OfTheAnswerText_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        // Whether the result must point at the body's own bytes and not at a copy.
        QTest::addColumn<bool>("shared");
        const QByteArray json = QByteArrayLiteral("application/json");
        const QByteArray utf8 = QByteArrayLiteral("application/json; charset=utf-8");
        const QByteArray latin1 = QByteArrayLiteral("text/plain; charset=\"ISO-8859-1\"");
        const QByteArray unknown = QByteArrayLiteral("text/plain; charset=koi8-r");
        const QByteArray cafe = QByteArrayLiteral("caf\xc3\xa9");
        const QByteArray latinCafe = QByteArrayLiteral("caf\xe9");
        const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF{}");
        QTest::newRow("ascii") << QByteArrayLiteral("{\"a\":1}") << json << true;
        QTest::newRow("utf-8 unnamed") << cafe << json << true;
        QTest::newRow("utf-8 named") << cafe << utf8 << true;
        QTest::newRow("invalid utf-8 unnamed") << latinCafe << json << false;
        QTest::newRow("invalid utf-8 named") << latinCafe << utf8 << false;
        QTest::newRow("latin-1 named") << latinCafe << latin1 << false;
        // Read as Latin-1, c3 and a9 are two characters, so the UTF-8 grows from 5 bytes to 7 and
        // cannot share the body.
        QTest::newRow("utf-8 bytes named latin-1") << cafe << latin1 << false;
        // ASCII bytes are the same in Latin-1 and UTF-8, so the named charset does not force a
        // copy.
        QTest::newRow("ascii named latin-1") << QByteArrayLiteral("{}") << latin1 << true;
        QTest::newRow("unknown charset") << cafe << unknown << true;
        QTest::newRow("byte order mark unnamed") << bom << json << false;
        QTest::newRow("byte order mark named") << bom << utf8 << false;
        QTest::newRow("invalid utf-8 after a byte order mark")
            << QByteArrayLiteral("\xEF\xBB\xBF\xe9") << utf8 << false;
        QTest::newRow("empty") << QByteArray() << json << true;
    }
    void utf8OfTheAnswerText() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, shared);
        const QByteArray bytes = kv::decodeResponseUtf8(body, contentType);
        QCOMPARE(bytes, kv::decodeResponseText(body, contentType).toUtf8());
        // The contents are already known to be equal; comparing the pointers tells sharing from
        // copying. For an empty body the address is not checked.
        if (!body.isEmpty()) QCOMPARE(bytes.constData() == body.constData(), shared);
    }
};

QTEST_GUILESS_MAIN(JsonTreeReaderTest)
#include "json_tree_reader_test.moc"
