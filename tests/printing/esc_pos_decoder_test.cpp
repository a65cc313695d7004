// The ticket decoder on hand-written bytes: each command, styles within a line, an image, and the
// bytes it must refuse.
#include "esc_pos/esc_pos_decoder.h"

#include <QTest>

using kvtest::decodeEscPos;

namespace {

// Takes ints so that letters and values above 0x7F can share one list without a narrowing error;
// the cast then keeps the low eight bits of each. Bytes are appended one at a time, so a 0x00
// inside a command is kept.
QByteArray raw(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int byte : bytes)
        out.append(static_cast<char>(byte));
    return out;
}

// Reads up to the first NUL, so a sequence holding a zero byte has to go through raw() instead.
QByteArray latin(const char* text) {
    return QByteArray(text);
}

// Eight bytes holding three commands, ESC @, ESC t and ESC M, which the decoder reports as one
// reset item. The length matters: keepsSegmentsAndOffsets expects the line after it at offset 8.
const QByteArray kReset = raw({0x1B, 0x40, 0x1B, 0x74, 0x10, 0x1B, 0x4D, 0x00});

} // namespace

class EscPosDecoderTest : public QObject {
    Q_OBJECT
private slots:
    void decodesEachCommand_data();
    void decodesEachCommand();
    void keepsSegmentsAndOffsets();
    void decodesAnImage();
    void refusesUnknownBytes_data();
    void refusesUnknownBytes();
};

// The expected text has one row per item. A line shows its style in brackets, bold as B or -, then
// the width and height factors, then the alignment letter; a bar parts segments of different
// style.
void EscPosDecoderTest::decodesEachCommand_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("full reset") << kReset + latin("A\n")
                                << QStringLiteral("<reset>\n[- W1H1 L] A\n");
    QTest::newRow("bare reset") << raw({0x1B, 0x40}) << QStringLiteral("<reset>\n");
    // Bold, double size and right alignment are all in force when the reset comes. The commands
    // make no items of their own, so the output starts with the reset, and the x after it is plain
    // again.
    QTest::newRow("reset restores plain styles")
        << raw({0x1B, 0x45, 1, 0x1D, 0x21, 0x11, 0x1B, 0x61, 2}) + kReset + latin("x\n")
        << QStringLiteral("<reset>\n[- W1H1 L] x\n");
    QTest::newRow("bold on and off")
        << raw({0x1B, 0x45, 1}) + latin("a\n") + raw({0x1B, 0x45, 0}) + latin("b\n")
        << QStringLiteral("[B W1H1 L] a\n[- W1H1 L] b\n");
    QTest::newRow("alignments") << raw({0x1B, 0x61, 1}) + latin("c\n") + raw({0x1B, 0x61, 2}) +
                                       latin("r\n") + raw({0x1B, 0x61, 0}) + latin("l\n")
                                << QStringLiteral("[- W1H1 C] c\n[- W1H1 R] r\n[- W1H1 L] l\n");
    // The high four bits of the size byte are the width factor less one, the low four the height
    // factor less one: 0x21 gives W3H2 and 0x02 gives W1H3.
    QTest::newRow("sizes") << raw({0x1D, 0x21, 0x11}) + latin("a\n") + raw({0x1D, 0x21, 0x21}) +
                                  latin("b\n") + raw({0x1D, 0x21, 0x02}) + latin("c\n")
                           << QStringLiteral("[- W2H2 L] a\n[- W3H2 L] b\n[- W1H3 L] c\n");
    QTest::newRow("empty lines keep the style in force")
        << raw({0x1B, 0x45, 1}) + latin("\n\n") << QStringLiteral("[B W1H1 L]\n[B W1H1 L]\n");
    // ESC d 1 is an item of its own, unlike a bare line feed, which gives an empty line. The
    // kick's parameters are the digits 0, 3, 0 as characters, the beep's are the plain numbers 3
    // and 9.
    QTest::newRow("feed, kick, beep")
        << raw({0x1B, 0x64, 1, 0x1B, 0x70, 0x30, 0x33, 0x30, 0x1B, 0x42, 3, 9})
        << QStringLiteral("<feed>\n<kick>\n<beep>\n");
    QTest::newRow("five empty lines then the cut")
        << latin("\n\n\n\n\n") + raw({0x1D, 0x56, 0x30})
        << QStringLiteral("[- W1H1 L]\n[- W1H1 L]\n[- W1H1 L]\n[- W1H1 L]\n[- W1H1 L]\n<cut>\n");
    // Each high byte here becomes the code point of the same value, 0xFF included.
    QTest::newRow("Latin-1 text") << raw({'C', 0xE9, ' ', 0xA3, '5', 0xFF, '\n'})
                                  << QStringLiteral("[- W1H1 L] C\u00e9 \u00a35\u00ff\n");
    // Segments are split by the style their text is printed in, not by the commands met: bold goes
    // on and off before the a, and is switched off again while already off before the b.
    QTest::newRow("style switched back before any text starts no segment")
        << raw({0x1B, 0x45, 1, 0x1B, 0x45, 0}) + latin("a") + raw({0x1B, 0x45, 0}) + latin("b\n")
        << QStringLiteral("[- W1H1 L] ab\n");
    // Each command changes only its own property, so the size stays W2H2 when bold ends. Blanks
    // belong to their segment: the second shows three after the bracket, one from the format and
    // two from the text.
    QTest::newRow("styles changing within a line")
        << raw({0x1B, 0x61, 1, 0x1B, 0x45, 1, 0x1D, 0x21, 0x11}) + latin("TOTAL     ") +
               raw({0x1B, 0x45, 0}) + latin("  Rs. 250.00") + raw({0x1D, 0x21, 0}) + latin("!\n")
        << QStringLiteral("[B W2H2 C] TOTAL     |[- W2H2 C]   Rs. 250.00|[- W1H1 C] !\n");
}

// ok() comes first so that a refused input fails with the decoder's own error text, not just a
// difference in strings.
void EscPosDecoderTest::decodesEachCommand() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const auto decoded = decodeEscPos(bytes);
    QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
    QCOMPARE(decoded.text(), expected);
}

void EscPosDecoderTest::keepsSegmentsAndOffsets() {
    // The bytes run to 19: the reset takes 0 to 7, the line with its bold command 8 to 15, and the
    // cut 16 to 18, which is size less 3.
    const QByteArray bytes =
        kReset + latin("ab") + raw({0x1B, 0x45, 1}) + latin("cd\n") + raw({0x1D, 0x56, 0x30});
    const auto decoded = decodeEscPos(bytes);
    QVERIFY(decoded.ok());
    QCOMPARE(decoded.items.size(), 3);
    QCOMPARE(decoded.items[1].offset, 8);
    QCOMPARE(decoded.items[1].lineText(), QStringLiteral("abcd"));
    QCOMPARE(decoded.items[1].segments.size(), 2);
    QVERIFY(!decoded.items[1].segments[0].style.bold);
    QVERIFY(decoded.items[1].segments[1].style.bold);
    QCOMPARE(decoded.items[2].kind, kvtest::EscPosItem::Kind::Cut);
    QCOMPARE(decoded.items[2].offset, bytes.size() - 3);
    // lines() leaves out the reset and the cut, so one of the three items remains.
    QCOMPARE(decoded.lines().size(), 1);
}

void EscPosDecoderTest::decodesAnImage() {
    // 16 x 3 dots: a row of black, a row with the first and the last dot, a white row.
    const QByteArray bytes = raw({0x1B, 0x61, 1, 0x1D, 0x76, 0x30, 0x00, 2, 0, 3, 0, 0xFF, 0xFF,
                                  0x80, 0x01, 0x00, 0x00}) +
                             latin("after\n");
    const auto decoded = decodeEscPos(bytes);
    QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
    QCOMPARE(decoded.items.size(), 2);
    const auto& image = decoded.items[0];
    QCOMPARE(image.kind, kvtest::EscPosItem::Kind::Image);
    QCOMPARE(image.imageWidth, 16);
    QCOMPARE(image.imageHeight, 3);
    QCOMPARE(kvtest::escPosImageArt(image), QStringLiteral("################\n"
                                                           "#..............#\n"
                                                           "................"));
    // The ink box leaves out the white third row, hence 16x2, and the dot count is 16 + 2 = 18.
    // The digest itself is not compared, only its label.
    QVERIFY(decoded.text().startsWith(
        QStringLiteral("<image 16x3 centre> ink 0,0 16x2 dots 18 sha1 ")));
    // The alignment set before the image still holds for the text line after it.
    QVERIFY(decoded.text().endsWith(QStringLiteral("\n[- W1H1 C] after\n")));

    // The summary tells images apart by their bits, and names a white one.
    QByteArray other = bytes;
    // The data starts at index 11, after three alignment bytes and eight header bytes, so index 12
    // is the right half of the top row. 0xFE clears its last dot: the count drops to 17 while the
    // ink box stays the same.
    other[12] = static_cast<char>(0xFE);
    QVERIFY(decodeEscPos(other).text() != decoded.text());
    const auto blank = decodeEscPos(raw({0x1D, 0x76, 0x30, 0x00, 1, 0, 1, 0, 0x00}));
    QCOMPARE(blank.text(), QStringLiteral("<image 8x1 left> blank\n"));
}

// The offset is that of the first byte of the refused command, not of the parameter that is wrong
// in it.
void EscPosDecoderTest::refusesUnknownBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("message");

    QTest::newRow("stray ESC at the end")
        << latin("ok\n") + raw({0x1B}) << 3 << QStringLiteral("stray ESC at the end");
    QTest::newRow("ESC before text") << latin("ok\n") + raw({0x1B}) + latin("Ahi\n") << 3
                                     << QStringLiteral("unknown command ESC 0x41");
    QTest::newRow("NUL in text") << raw({'a', 0x00, 'b', '\n'}) << 1
                                 << QStringLiteral("byte 0x00 outside a command");
    QTest::newRow("carriage return")
        << raw({'a', '\r', '\n'}) << 1 << QStringLiteral("byte 0x0d outside a command");
    QTest::newRow("C1 control") << raw({'a', 0x9B, '\n'}) << 1
                                << QStringLiteral("byte 0x9b outside a command");
    QTest::newRow("DEL") << raw({0x7F}) << 0 << QStringLiteral("byte 0x7f outside a command");
    // Two bytes a row times two rows makes 4, and only 3 follow the header.
    QTest::newRow("truncated image") << raw({0x1D, 0x76, 0x30, 0x00, 2, 0, 2, 0, 1, 2, 3}) << 0
                                     << QStringLiteral("truncated image: 3 data bytes of 4");
    QTest::newRow("truncated image header")
        << raw({0x1D, 0x76, 0x30, 0x00, 2}) << 0 << QStringLiteral("truncated GS v 0 header");
    QTest::newRow("bold with another value")
        << raw({0x1B, 0x45, 2}) << 0 << QStringLiteral("ESC E with 0x02");
    QTest::newRow("truncated bold") << raw({0x1B, 0x45}) << 0 << QStringLiteral("truncated ESC E");
    // The character 1 is 0x31; only the plain number is taken here, unlike in the cut, whose
    // parameter is a character.
    QTest::newRow("alignment given as a digit")
        << raw({0x1B, 0x61, '1'}) << 0 << QStringLiteral("ESC a with 0x31");
    // Alignment belongs to a whole line, so it is refused once text has begun, while bold and size
    // may change there.
    QTest::newRow("alignment inside a line")
        << raw({'a', 0x1B, 0x61, 1}) << 1 << QStringLiteral("ESC a inside a line");
    // The high four bits are 8, which would mean a width factor of nine.
    QTest::newRow("size beyond eight")
        << raw({0x1D, 0x21, 0x80}) << 0 << QStringLiteral("GS ! with 0x80");
    QTest::newRow("partial cut") << raw({0x1D, 0x56, 0x31}) << 0
                                 << QStringLiteral("GS V with 0x31");
    QTest::newRow("feed of two lines")
        << raw({0x1B, 0x64, 2}) << 0 << QStringLiteral("ESC d with 0x02");
    QTest::newRow("another kick") << raw({0x1B, 0x70, 0, 25, 250}) << 0
                                  << QStringLiteral("ESC p other than ESC p 0 3 0");
    QTest::newRow("another beep") << raw({0x1B, 0x42, 2, 9}) << 0
                                  << QStringLiteral("ESC B other than ESC B 3 9");
    // The same three bytes are accepted within kReset, where they follow ESC @.
    QTest::newRow("code table outside a reset")
        << raw({0x1B, 0x74, 0x10}) << 0 << QStringLiteral("unknown command ESC 0x74");
    QTest::newRow("unknown GS") << raw({0x1D, 0x42, 1}) << 0
                                << QStringLiteral("unknown command GS 0x42");
    QTest::newRow("cut inside a line")
        << raw({'a', 0x1D, 0x56, 0x30}) << 1
        << QStringLiteral("command inside a line: its text is not ended by a line feed");
    // The line feed at offset 0 ends an empty line, so the unended text starts at 1.
    QTest::newRow("text without its line feed")
        << latin("\nend") << 1 << QStringLiteral("text at the end is not ended by a line feed");
}

void EscPosDecoderTest::refusesUnknownBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(QString, message);
    const auto decoded = decodeEscPos(bytes);
    QCOMPARE(decoded.error, message);
    QCOMPARE(decoded.errorOffset, offset);
    // Only the end is compared, as items decoded before the error may stand ahead of it. The
    // offset is filled in first, so the message is not searched for place markers.
    QVERIFY(
        decoded.text().endsWith(QStringLiteral("<error at %1: %2>\n").arg(offset).arg(message)));
}

QTEST_GUILESS_MAIN(EscPosDecoderTest)
#include "esc_pos_decoder_test.moc"
