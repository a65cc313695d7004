/*
 * Pins the exact bytes EscPosBuilder emits for text, table rows and pictures on 80 mm and 58 mm
 * paper, and the cleaning of text before it reaches the printer. The helpers at the top assemble
 * expected command sequences, and Qt Test runs each test function once per row of its matching
 * _data function. Every builder is made fresh inside its test, so a row starts from plain style
 * and depends on no earlier row. Only the very tall picture is checked by decoding the output back
 * rather than against literal bytes.
 */
#include "esc_pos/esc_pos_decoder.h"
#include "printing/esc_pos_builder.h"
#include "printing/ticket_text.h"

#include <QImage>
#include <QTest>

#include <functional>

using kv::EscPosBuilder;
using kv::PaperWidth;
using kv::TicketAlign;
using kv::TicketColumn;

Q_DECLARE_METATYPE(TicketAlign)
Q_DECLARE_METATYPE(QList<TicketColumn>)

namespace {

using Step = std::function<void(EscPosBuilder&)>;

// The size is passed explicitly because several commands contain zero bytes, where a conversion
// from a plain C string would stop. The bold-off command, for one, ends in zero.
QByteArray raw(const char* bytes, int size) {
    return QByteArray(bytes, size);
}
QByteArray blanks(int count) {
    return QByteArray(count, ' ');
}

const QByteArray boldOn = raw("\x1B\x45\x01", 3);
const QByteArray boldOff = raw("\x1B\x45\x00", 3);
// The high half of n is the width multiple less one and the low half the height multiple less one:
// 0x10 is double width, 0x21 triple width and double height, 0x01 normal width and double height.
QByteArray size(int n) {
    return raw("\x1D\x21", 2) + char(n);
}
// 0 is left, 1 centre and 2 right. Table rows never expect this command, since their columns are
// aligned by padding with blanks.
QByteArray align(int n) {
    return raw("\x1B\x61", 2) + char(n);
}

} // namespace

class EscPosBuilderTest : public QObject {
    Q_OBJECT
private slots:
    // Each operation from a fresh builder, on both papers.
    void operations_data() {
        QTest::addColumn<PaperWidth>("paper");
        // The operation itself is the row's data: a callable that the test applies to a new
        // builder, so one test body serves operations with different arguments.
        QTest::addColumn<Step>("step");
        QTest::addColumn<QByteArray>("expected");
        for (const PaperWidth paper : {PaperWidth::Mm80, PaperWidth::Mm58}) {
            const char* p = paper == PaperWidth::Mm80 ? "80 mm" : "58 mm";
            // Characters of normal width that fill one line; the rule must be exactly this long.
            const int chars = paper == PaperWidth::Mm80 ? 48 : 32;
            auto row = [&](const char* name, Step step, const QByteArray& expected) {
                QTest::addRow("%s: %s", p, name) << paper << step << expected;
            };
            // Besides initialising the printer, reset sends two further settings, the last ending
            // in a zero byte that has to be counted in the 8.
            row(
                "reset", [](EscPosBuilder& b) { b.reset(); },
                raw("\x1B\x40\x1B\x74\x10\x1B\x4D\x00", 8));
            row(
                "cut", [](EscPosBuilder& b) { b.cut(); }, raw("\n\n\n\n\n\x1D\x56\x30", 8));
            row(
                "drawer kick", [](EscPosBuilder& b) { b.drawerKick(); },
                raw("\x1B\x70\x30\x33\x30", 5));
            row(
                "feed", [](EscPosBuilder& b) { b.feed(); }, raw("\x1B\x64\x01", 3));
            row(
                "beep", [](EscPosBuilder& b) { b.beep(); }, raw("\x1B\x42\x03\x09", 4));
            row(
                "empty lines", [](EscPosBuilder& b) { b.emptyLines(3); }, "\n\n\n");
            row(
                "rule", [](EscPosBuilder& b) { b.horizontalRule(); },
                QByteArray(chars, '-') + '\n');
            row(
                "plain text line", [](EscPosBuilder& b) { b.textLine(QStringLiteral("Hi")); },
                "Hi\n");
            // The order of the style commands is part of the expectation: alignment, then bold,
            // then size. Nothing is sent after the line to undo them; the next operation does that
            // if it needs another style.
            row(
                "wide centred text line",
                [](EscPosBuilder& b) { b.textLine(QStringLiteral("Hi"), kv::WideCentreStyle); },
                align(1) + boldOn + size(0x10) + "Hi\n");
            // Styles are sent only when they change, and a rule always prints plain and left.
            row(
                "rule after a big heading",
                [](EscPosBuilder& b) {
                    b.textLine(QStringLiteral("7"), kv::BigIdStyle);
                    // Same style as the line before, so no command may appear between "7\n" and
                    // "8\n".
                    b.textLine(QStringLiteral("8"), kv::BigIdStyle);
                    b.horizontalRule();
                },
                align(1) + boldOn + size(0x21) + "7\n8\n" + align(0) + boldOff + size(0) +
                    QByteArray(chars, '-') + '\n');
            // Reset must also clear the style the builder remembers. If it did not, "B" would be
            // preceded by commands turning off alignment and bold that the printer has already
            // dropped.
            row(
                "reset returns to plain",
                [](EscPosBuilder& b) {
                    b.textLine(QStringLiteral("A"), kv::AmountStyle);
                    b.reset();
                    b.textLine(QStringLiteral("B"));
                },
                align(2) + boldOn + "A\n" + raw("\x1B\x40\x1B\x74\x10\x1B\x4D\x00", 8) + "B\n");
        }
    }
    void operations() {
        QFETCH(PaperWidth, paper);
        QFETCH(Step, step);
        QFETCH(QByteArray, expected);
        EscPosBuilder builder(paper);
        step(builder);
        QCOMPARE(builder.bytes(), expected);
    }

    void rows_data() {
        QTest::addColumn<PaperWidth>("paper");
        QTest::addColumn<QList<TicketColumn>>("columns");
        QTest::addColumn<QByteArray>("expected");
        // Column widths are shares of 12. The expected positions follow from rounding down each
        // running total: on 58 mm, 32 * 4 / 12 gives 10, 32 * 10 / 12 gives 26 and the end is 32,
        // hence 10, 16 and 6, with no position lost. When centring leaves an odd blank, it goes to
        // the right: "Pizza" in 24 has 9 before and 10 after.
        const QList<TicketColumn> mixed{{QStringLiteral("Qty"), 4, kv::LabelStyle},
                                        {QStringLiteral("Pizza"), 6, kv::CentredPlainStyle},
                                        {QStringLiteral("9.5"), 2, kv::AmountStyle}};
        // 80 mm: 16, 24 and 8 positions; 58 mm: 10, 16 and 6.
        QTest::newRow("80 mm: mixed styles")
            << PaperWidth::Mm80 << mixed
            << boldOn + "Qty" + blanks(13) + boldOff + blanks(9) + "Pizza" + blanks(10) + boldOn +
                   blanks(5) + "9.5\n";
        QTest::newRow("58 mm: mixed styles")
            << PaperWidth::Mm58 << mixed
            << boldOn + "Qty" + blanks(7) + boldOff + blanks(5) + "Pizza" + blanks(6) + boldOn +
                   blanks(3) + "9.5\n";

        // A triple-width id: 13 characters in 40 positions leave one, filled at normal width.
        const QList<TicketColumn> bigId{
            {QString(), 1}, {QStringLiteral("AB"), 10, kv::BigIdStyle}, {QString(), 1}};
        // Padding inside the big column is counted in triple-width characters: 13 less the 2 of
        // "AB" leaves 5 before and 6 after. The filler blank keeps the double height and bold,
        // changing only the width.
        QTest::newRow("80 mm: big id")
            << PaperWidth::Mm80 << bigId
            << blanks(4) + boldOn + size(0x21) + blanks(5) + "AB" + blanks(6) + size(0x01) + " " +
                   boldOff + size(0) + blanks(4) + "\n";
        // 58 mm: 2, 27 and 3 positions; 9 triple-width characters fill the 27 exactly.
        QTest::newRow("58 mm: big id") << PaperWidth::Mm58 << bigId
                                       << blanks(2) + boldOn + size(0x21) + blanks(3) + "AB" +
                                              blanks(4) + boldOff + size(0) + blanks(3) + "\n";

        const QList<TicketColumn> item{
            {QStringLiteral("1"), 2},
            {QStringLiteral("Margherita Pizza Extra Large"), 6, kv::LabelStyle},
            {QStringLiteral("280.0"), 4, kv::AmountStyle}};
        // The columns take 8, 24 and 16 positions. Text is cut at the column's edge, even inside a
        // word, and the columns that have run out are padded with blanks so that the continuation
        // stays beneath its own column. Bold stays on across the name and the amount, as both
        // styles use it.
        QTest::newRow("80 mm: long column wraps")
            << PaperWidth::Mm80 << item
            << "1" + blanks(7) + boldOn + "Margherita Pizza Extra L" + blanks(11) + "280.0\n" +
                   boldOff + blanks(8) + boldOn + "arge" + blanks(20) + blanks(16) + "\n";
        // 58 mm: 5, 16 and 11 positions.
        QTest::newRow("58 mm: long column wraps")
            << PaperWidth::Mm58 << item
            << "1" + blanks(4) + boldOn + "Margherita Pizza" + blanks(6) + "280.0\n" + boldOff +
                   blanks(5) + boldOn + " Extra Large" + blanks(4) + blanks(11) + "\n";
        // Each column takes 16 positions. The second column has no second line, so it is blank
        // there.
        QTest::newRow("line feed in a column starts its next line")
            << PaperWidth::Mm58
            << QList<TicketColumn>{{QStringLiteral("a\nb"), 6}, {QStringLiteral("c"), 6}}
            << "a" + blanks(15) + "c" + blanks(15) + "\n" + "b" + blanks(15) + blanks(16) + "\n";
    }
    void rows() {
        QFETCH(PaperWidth, paper);
        QFETCH(QList<TicketColumn>, columns);
        QFETCH(QByteArray, expected);
        EscPosBuilder builder(paper);
        builder.row(columns);
        QCOMPARE(builder.bytes(), expected);
    }

    void imageRows_data() {
        QTest::addColumn<PaperWidth>("paper");
        QTest::addColumn<QImage>("image");
        QTest::addColumn<TicketAlign>("alignment");
        QTest::addColumn<QByteArray>("expected");

        // One pixel per case: dark grey, red and half-opaque black print; light grey, white and
        // faint black do not.
        QImage shades(10, 2, QImage::Format_ARGB32);
        shades.fill(Qt::white);
        // The two alpha values 128 and 127 sit on either side of the limit for printing. The last
        // pixel is black in colour but fully transparent, so colour alone must not decide.
        const QList<QRgb> row0{qRgb(100, 100, 100), qRgb(200, 200, 200), qRgb(255, 0, 0),
                               qRgba(0, 0, 0, 128), qRgba(0, 0, 0, 127), qRgba(0, 0, 0, 0)};
        for (int x = 0; x < row0.size(); ++x)
            shades.setPixel(x, 0, row0[x]);
        // Dot 9 lies in the row's second byte, as 0x80 >> 1 = 0x40. Ten dots need two bytes, so
        // the raster is 2 bytes by 2 rows; the first row's dots 0, 2 and 3 make 0xB0.
        shades.setPixel(9, 1, qRgb(0, 0, 0));
        const QByteArray shadesRaster =
            raw("\x1D\x76\x30\x00\x02\x00\x02\x00", 8) + raw("\xB0\x00\x00\x40", 4);
        QTest::newRow("left") << PaperWidth::Mm80 << shades << TicketAlign::Left << shadesRaster;
        QTest::newRow("centre") << PaperWidth::Mm58 << shades << TicketAlign::Centre
                                << align(1) + shadesRaster;
        // The pixels now hold palette indexes, yet the raster must be the same, so the builder has
        // to go by the colours they stand for.
        QImage indexed = shades.convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("indexed picture right")
            << PaperWidth::Mm80 << indexed << TicketAlign::Right << align(2) + shadesRaster;

        // Twice the paper's width, black on its left half: halved to 372 x 1 on 58 mm.
        QImage wide(744, 2, QImage::Format_RGB32);
        wide.fill(Qt::white);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 372; ++x)
                wide.setPixel(x, y, qRgb(0, 0, 0));
        // 372 dots take 47 bytes, 0x2F. The black half is 186 dots: 23 full bytes and 2 dots more,
        // which is 0xC0, then 23 white bytes.
        QByteArray halved = raw("\x1D\x76\x30\x00\x2F\x00\x01\x00", 8) + QByteArray(23, '\xFF') +
                            '\xC0' + QByteArray(23, '\x00');
        QTest::newRow("scaled down") << PaperWidth::Mm58 << wide << TicketAlign::Left << halved;
        // An empty picture emits nothing at all, not even the centring command.
        QTest::newRow("no picture")
            << PaperWidth::Mm80 << QImage() << TicketAlign::Centre << QByteArray();
    }
    void imageRows() {
        QFETCH(PaperWidth, paper);
        QFETCH(QImage, image);
        QFETCH(TicketAlign, alignment);
        QFETCH(QByteArray, expected);
        EscPosBuilder builder(paper);
        builder.imageRow(image, alignment);
        QCOMPARE(builder.bytes(), expected);
    }

    // A second-language picture as tall as a very long note: its height does not fit the
    // raster command's 16 bits, so it goes out in bands that read back as the same picture.
    void tallPictureGoesOutInBands() {
        // As wide as the scaled picture expected on 58 mm paper, so the dots go out unscaled and
        // can be compared one for one.
        constexpr int kWidth = 372;
        constexpr int kHeight = 70000;
        QImage picture(kWidth, kHeight, QImage::Format_Mono);
        // A mono picture stores indexes, so the palette decides which is ink: 0 is white and 1 is
        // black.
        picture.setColor(0, qRgb(255, 255, 255));
        picture.setColor(1, qRgb(0, 0, 0));
        picture.fill(0);
        // A different dot on every row, so a row lost, doubled or moved at a band's edge shows.
        const auto inkAt = [](int y) { return (y * 7) % kWidth; };
        constexpr int kWidthBytes = (kWidth + 7) / 8;
        QByteArray expected(qsizetype(kWidthBytes) * kHeight, '\x00');
        for (int y = 0; y < kHeight; ++y) {
            picture.setPixel(inkAt(y), y, 1);
            char& byte = expected[qsizetype(y) * kWidthBytes + inkAt(y) / 8];
            // The leftmost dot is the highest bit. Row 1 has its dot at 7, giving 0x01 in byte 0;
            // row 2 at 14, giving 0x02 in byte 1.
            byte = char(byte | (0x80 >> (inkAt(y) % 8)));
        }

        EscPosBuilder builder(PaperWidth::Mm58);
        builder.imageRow(picture, TicketAlign::Left);
        // Text straight after the picture shows whether the decoder is still in step: a wrong band
        // height would make it take picture data for text, or text for picture data.
        builder.textLine(QStringLiteral("after"));
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(builder.bytes());
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));

        QByteArray bits;
        QList<int> bands;
        for (const kvtest::EscPosItem& item : decoded.items) {
            if (item.kind != kvtest::EscPosItem::Kind::Image) continue;
            // The width comes back in whole bytes, 376 dots for 372, the last 4 being white
            // padding.
            QCOMPARE(item.imageWidth, kWidthBytes * 8);
            QVERIFY(item.imageHeight <= kv::kMaxRasterBandDots);
            bands << item.imageHeight;
            bits += item.imageBits;
        }
        // The first band is as tall as 16 bits allow and the second holds the remaining 4465 rows.
        // Bands end on whole rows, so their bits simply join up.
        QCOMPARE(bands, (QList<int>{65535, kHeight - 65535}));
        QVERIFY(bits == expected);
        // Nothing of the picture was read as text: the line after it is the only one.
        QCOMPARE(decoded.lines().size(), 1);
        QCOMPARE(decoded.lines().first().lineText(), QStringLiteral("after"));
    }

    void ticketText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QStringLiteral("Paneer Tikka") << QStringLiteral("Paneer Tikka")
                               << QByteArray("Paneer Tikka");
        QTest::newRow("line feed kept, tab and CR dropped")
            << QStringLiteral("a\tb\r\nc") << QStringLiteral("ab\nc") << QByteArray("ab\nc");
        // Only the control bytes go; the printable bytes of a command, such as "p" and "V0", stay
        // as ordinary text. The length is given because of the zero byte inside.
        QTest::newRow("drawer kick, cut and NUL")
            << QString::fromLatin1("Dal\x1Bp\x00\x19\xFA Fry\x1DV0", 15)
            << QString::fromLatin1("Dalp\xFA FryV0") << QByteArray("Dalp\xFA FryV0");
        QTest::newRow("DEL and C1") << QString::fromUtf16(u"x\u007Fy\u0085z\u009B2J")
                                    << QStringLiteral("xyz2J") << QByteArray("xyz2J");
        // Cleaning keeps these characters, and only the conversion to bytes replaces them. The
        // emoji is two UTF-16 units but becomes a single question mark.
        QTest::newRow("outside Latin-1")
            << QString::fromUtf16(u"Caf\u00E9 \u20B9 \U0001F600 \u0928\u092E")
            << QString::fromUtf16(u"Caf\u00E9 \u20B9 \U0001F600 \u0928\u092E")
            << QByteArray("Caf\xE9 ? ? ??");
    }
    void ticketText() {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QFETCH(QByteArray, bytes);
        QCOMPARE(kv::ticketText(text), clean);
        QCOMPARE(kv::ticketBytes(text), bytes);
    }

    // A name, note or address carrying printer commands leaves only the builder's own in the
    // ticket, whichever operation prints it.
    void outsideTextCarriesNoCommand() {
        const QString hostile = QString::fromLatin1("Tea\x1Bp\x00\x19\xFA\x1DV\x00", 11);
        EscPosBuilder builder(PaperWidth::Mm58);
        builder.row({{hostile, 12}});
        builder.textLine(hostile);
        // Six characters survive, and the row is padded by 26 to reach 32, so the column must be
        // measured after cleaning, not on the original 11.
        QCOMPARE(builder.bytes(), "Teap\xFAV" + blanks(26) + "\nTeap\xFAV\n");
    }
};

// No GUI application is created; QImage works without one.
QTEST_GUILESS_MAIN(EscPosBuilderTest)
#include "esc_pos_builder_test.moc"
