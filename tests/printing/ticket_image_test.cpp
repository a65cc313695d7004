// Second-language ticket text: the bilingual splits, the drawn text images with their glyphs, the
// image row's crop, placement and scaling, and golden rasters of an Arabic, a Hindi and a Gujarati
// line (KV_REWRITE_GOLDEN=1 writes them afresh).
#include "printing/ticket_image.h"
#include "support/event_turns.h"
#include "support/test_files.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using kv::imageRowBitmap;
using kv::textToImageBytes;

namespace {

using kvtest::t;

// The directory comes from the environment at run time. Without KV_SOURCE_DIR the path starts at
// "/tests", and the goldens are not found there.
QString goldenPath(const QString& name) {
    return qEnvironmentVariable("KV_SOURCE_DIR") + QStringLiteral("/tests/printing/cases/images/") +
           name + QStringLiteral(".pbm");
}

// Plain PBM, one text row per raster row, so a changed golden reads as a picture in a diff.
QByteArray plainPbm(const QImage& bitmap) {
    // The header is the format mark, then width and height: a row of 558 by 30 dots starts with
    // "P1", then "558 30".
    QByteArray out = "P1\n" + QByteArray::number(bitmap.width()) + ' ' +
                     QByteArray::number(bitmap.height()) + '\n';
    // In PBM a 1 is black, the reverse of a grey value, so dark pixels below 128 become 1. Alpha
    // is not looked at, which suits the one-bit rows passed in.
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            out += qGray(bitmap.pixel(x, y)) < 128 ? '1' : '0';
        out += '\n';
    }
    return out;
}

// The bounding box of the black dots, or an empty one.
QRect inkBox(const QImage& image) {
    // A default QRect is null, and uniting it with a dot gives just that dot, so the first hit
    // needs no special case. Without a hit the result still equals QRect(), which the blank row
    // case compares against.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Both tests are needed: a fully transparent pixel usually stores colour 0 and would
            // pass as black on its grey value alone, while an opaque light one would pass on alpha
            // alone.
            if (qAlpha(pixel) >= 128 && qGray(pixel) < 128) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Smoothed glyph edges pass, as they are black with partial alpha. A single pixel that is at all
// visible and has any colour in it fails the image.
bool onlyBlackOrTransparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0 && (qRed(pixel) | qGreen(pixel) | qBlue(pixel)) != 0)
                return false;
        }
    }
    return true;
}

// ARGB32 keeps colour and alpha unmultiplied, so the helpers above can judge them separately.
// Bytes that are no PNG give a null image, whose width of 0 fails the size checks.
QImage decoded(const QByteArray& png) {
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The _data functions fill the tables and QTest runs the function of the same name once per row.
// The tests build on each other's subjects: first the text split, then the drawn image and its
// glyphs, and last the paper row made from that image.
class TicketImageTest : public QObject {
    Q_OBJECT
private slots:
    void splitsBilingualTexts_data();
    void splitsBilingualTexts();
    void drawsTextImages();
    void alignsTheTextInsideTheImage_data();
    void alignsTheTextInsideTheImage();
    void findsAGlyphForEveryCharacter_data();
    void findsAGlyphForEveryCharacter();
    void matchesGoldenRasters_data();
    void matchesGoldenRasters();
    void buildsTheImageRow_data();
    void buildsTheImageRow();
    void imageRowOfNoImageIsNull();
};

void TicketImageTest::splitsBilingualTexts_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("arabic");

    // A text without a hyphen adds nothing to the second list, not even an empty string.
    QTest::newRow("no hyphen") << QStringList{t("Burger")} << QStringList{t("Burger")}
                               << QStringList{};
    // Only the piece between the first two hyphens is the second part; "Y" appears in neither
    // list.
    QTest::newRow("two parts and a third")
        << QStringList{t("Burger - X - Y")} << QStringList{t("Burger")} << QStringList{t("X")};
    QTest::newRow("empty text") << QStringList{QString()} << QStringList{QString()}
                                << QStringList{};
    // The two lists follow different rules. The English text is cut only at a hyphen with a blank
    // after it, so "Tea -X" stays whole, while the second part starts at any hyphen and gives "X".
    QTest::newRow("hyphen without the blank after it")
        << QStringList{t("Tea -X")} << QStringList{t("Tea -X")} << QStringList{t("X")};
    QTest::newRow("extra blanks are trimmed")
        << QStringList{t("Tea -   X  ")} << QStringList{t("Tea")} << QStringList{t("X")};
    // An English text that is not cut comes back untouched, outer blanks included. The second part
    // is trimmed either way.
    QTest::newRow("extra blanks without the blank after the hyphen")
        << QStringList{t("Tea   -X  ")} << QStringList{t("Tea   -X  ")} << QStringList{t("X")};
    QTest::newRow("bare hyphens") << QStringList{t("A-B-C")} << QStringList{t("A-B-C")}
                                  << QStringList{t("B")};
    // The English cut passes over the bare hyphen and yields "Coca-Cola". The second part runs
    // from the first hyphen to the next one, "Cola " before trimming, so "Y" is lost.
    QTest::newRow("first bare hyphen counts")
        << QStringList{t("Coca-Cola - Y")} << QStringList{t("Coca-Cola")} << QStringList{t("Cola")};
    // The lists may differ in length, so an index into one does not address the same text in the
    // other.
    QTest::newRow("a text without a second part drops out")
        << QStringList{t("Tea - X"), t("Cake")} << QStringList{t("Tea"), t("Cake")}
        << QStringList{t("X")};
    QTest::newRow("Arabic second part")
        << QStringList{t("Tea - شاي"), t("Cake - كعكة")} << QStringList{t("Tea"), t("Cake")}
        << QStringList{t("شاي"), t("كعكة")};
}

void TicketImageTest::splitsBilingualTexts() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, english);
    QFETCH(QStringList, arabic);
    QCOMPARE(kv::extractEnglishDetails(texts), english);
    QCOMPARE(kv::extractArabicDetails(texts), arabic);

    // Text by text, the second part lines up with its text.
    QStringList lined;
    // Going through the single-text functions shows that both agree on whether a part exists and
    // that the list function is the same result with the missing parts left out.
    for (const QString& text : texts) {
        QCOMPARE(kv::hasSecondLanguagePart(text), kv::secondLanguagePart(text).has_value());
        if (auto part = kv::secondLanguagePart(text)) lined.append(*part);
    }
    QCOMPARE(lined, arabic);
}

void TicketImageTest::drawsTextImages() {
    const QByteArray png = textToImageBytes(t("شاي"), QStringLiteral("center"));
    // These eight bytes are the signature that opens every PNG file.
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage image = decoded(png);
    QCOMPARE(image.width(), kv::kTicketImageWidth);
    QVERIFY(image.hasAlphaChannel());
    QVERIFY(onlyBlackOrTransparent(image));
    QVERIFY(!inkBox(image).isEmpty());

    // An empty text: a valid picture one line high with nothing on it.
    const QImage empty = decoded(textToImageBytes(QString(), QStringLiteral("start")));
    QCOMPARE(empty.width(), kv::kTicketImageWidth);
    // The range admits one line of text and rules out two, which would take at least 50 rows.
    QVERIFY(empty.height() >= 25 && empty.height() < 50);
    QVERIFY(inkBox(empty).isEmpty());
    // Latin text is measured against the empty picture, and Arabic below against the Arabic one,
    // because a fallback face may give its line another height.
    QCOMPARE(decoded(textToImageBytes(t("Tea"), QStringLiteral("start"))).height(), empty.height());

    // A text too long for one line wraps, each line adding a line's height.
    const QString longText = QStringList(30, t("شاي")).join(QLatin1Char(' '));
    const QImage wrapped = decoded(textToImageBytes(longText, QStringLiteral("start")));
    QCOMPARE(wrapped.width(), kv::kTicketImageWidth);
    QVERIFY(wrapped.height() >= 2 * image.height());
    // No remainder means the image is whole lines with no margin added: n lines are exactly n
    // times the one-line height.
    QCOMPARE(wrapped.height() % image.height(), 0);
    // Rows count from 0, so a bottom at or past the height of one line lies in the second line or
    // lower. This shows that the added height has text in it.
    QVERIFY(inkBox(wrapped).bottom() >= image.height());
    // A word longer than the line breaks inside it.
    const QImage broken =
        decoded(textToImageBytes(QString(80, QLatin1Char('W')), QStringLiteral("start")));
    // The one row of slack allows for a fractional line height rounded per image: 24.5 rows could
    // give 25 for one line but 49 for two.
    QVERIFY(broken.height() >= 2 * empty.height() - 1);
}

void TicketImageTest::alignsTheTextInsideTheImage_data() {
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("side");

    // Only the exact words "start" and "center" are told apart from the rest. Other spellings, a
    // capital letter and the empty string all end up at the right, the same as "end".
    QTest::newRow("start") << t("start") << t("left");
    QTest::newRow("center") << t("center") << t("centre");
    QTest::newRow("end") << t("end") << t("right");
    QTest::newRow("capitalised start") << t("Start") << t("right");
    QTest::newRow("centre spelt otherwise") << t("centre") << t("right");
    QTest::newRow("empty") << QString() << t("right");
}

void TicketImageTest::alignsTheTextInsideTheImage() {
    QFETCH(QString, align);
    QFETCH(QString, side);
    // One right-to-left and one left-to-right text share the same expected side, so "start" means
    // the left edge even for Arabic and does not follow the reading direction.
    for (const QString& text : {t("شاي بالحليب"), t("Tea")}) {
        const QRect ink = inkBox(decoded(textToImageBytes(text, align)));
        QVERIFY(!ink.isEmpty());
        const int leftGap = ink.left();
        // QRect::right() is the last column inside the box, hence the extra 1: in an image 550
        // wide, ink ending at column 549 leaves a gap of 0.
        const int rightGap = kv::kTicketImageWidth - 1 - ink.right();
        // The near gap may be a few dots, since glyphs carry some blank space at their sides. The
        // far gap must exceed 100, so text spread over the full width does not pass as aligned.
        if (side == t("left"))
            QVERIFY2(leftGap < 5 && rightGap > 100, qPrintable(text));
        else if (side == t("right"))
            QVERIFY2(rightGap < 5 && leftGap > 100, qPrintable(text));
        else
            QVERIFY2(qAbs(leftGap - rightGap) < 6, qPrintable(text));
    }
}

void TicketImageTest::findsAGlyphForEveryCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("rightToLeft");

    // The family is the face expected to draw the script. It has to appear in at least one run,
    // not in all of them.
    QTest::newRow("Arabic") << t("شاي بالحليب ٢٥") << t("Noto Sans Arabic") << true;
    QTest::newRow("Hindi") << t("मसाला चाय") << t("Noto Sans Devanagari") << false;
    QTest::newRow("Gujarati") << t("મસાલા ચા") << t("Noto Sans Gujarati") << false;
    QTest::newRow("Latin") << t("Rs. 250.00") << t("Noto Sans") << false;
}

void TicketImageTest::findsAGlyphForEveryCharacter() {
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(bool, rightToLeft);

    // The finished PNG no longer tells which face drew a letter, so the text is laid out here
    // again with the font from ticketImageFont().
    QTextLayout layout(text, kv::ticketImageFont());
    layout.beginLayout();
    // One createLine() call lays out one line, so the sample texts must be short enough to fit the
    // ticket width. Glyph runs can be read only once the layout has ended.
    QTextLine line = layout.createLine();
    line.setLineWidth(kv::kTicketImageWidth);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    bool scriptRun = false;
    for (const QGlyphRun& run : runs) {
        // Glyph 0 is the empty box a face draws for a character it lacks.
        QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(run.rawFont().familyName()));
        // Blanks, digits or punctuation may come from another face, so a run of a different family
        // is skipped, though its glyphs have already been checked.
        if (run.rawFont().familyName() != family) continue;
        scriptRun = true;
    }
    // Reading the first run for the message is sound because an empty list has already failed
    // above.
    QVERIFY2(scriptRun, qPrintable(runs.first().rawFont().familyName()));
    // The text's logical start sits at the right of a right-to-left run.
    QCOMPARE(line.cursorToX(0) > line.cursorToX(1), rightToLeft);
    if (rightToLeft) {
        // Joined letters take their joining forms: the same letters kept apart by zero-width
        // non-joiners look different.
        QString apart;
        // The added character draws nothing itself, so a difference between the two images comes
        // from the shapes and widths of the letters.
        for (QChar letter : text)
            apart += QString(letter) + QChar(0x200C);
        QVERIFY(decoded(textToImageBytes(text, t("start"))) !=
                decoded(textToImageBytes(apart, t("start"))));
    }
}

void TicketImageTest::matchesGoldenRasters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("align");

    // Each script is paired with a different alignment, so three goldens cover both. The name is
    // also the file name under the images directory.
    QTest::newRow("arabic") << t("arabic_tea_with_milk") << t("شاي بالحليب") << t("center");
    QTest::newRow("hindi") << t("hindi_masala_chai") << t("मसाला चाय") << t("start");
    QTest::newRow("gujarati") << t("gujarati_masala_chai") << t("મસાલા ચા") << t("end");
}

void TicketImageTest::matchesGoldenRasters() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, align);
    // The alignment is used twice: for the text inside the image, then for placing the cropped ink
    // on 80 mm paper.
    const QImage row = imageRowBitmap(textToImageBytes(text, align), align, kv::kPaperDots80mm);
    const QByteArray actual = plainPbm(row);
    const QString path = goldenPath(name);
    // Writing comes before the comparison, so a rewriting run compares the file with what it has
    // just stored and passes. The new pictures have to be looked at in the diff.
    if (qEnvironmentVariableIntValue("KV_REWRITE_GOLDEN") == 1) kvtest::writeFile(path, actual);
    QCOMPARE(QString::fromLatin1(actual), QString::fromLatin1(kvtest::readFile(path)));
}

void TicketImageTest::buildsTheImageRow_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<QString>("align");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QSize>("rowSize");
    QTest::addColumn<QRect>("rowInk");

    // The ink spans columns 100 to 149 and rows 5 to 24. The expected rows follow from its width
    // of 50 and the paper width; where it stood in the picture sideways does not matter.
    const QSize picture(550, 30);
    const QRect ink(100, 5, 50, 20);
    // The crop is sideways only: the blank columns go, but the row keeps the picture's height of
    // 30 and the ink stays at row 5.
    QTest::newRow("start: at the left edge")
        << picture << ink << t("start") << 558 << QSize(558, 30) << QRect(0, 5, 50, 20);
    // The free width is shared equally: (558 - 50) / 2 = 254.
    QTest::newRow("center: in the middle")
        << picture << ink << t("center") << 558 << QSize(558, 30) << QRect(254, 5, 50, 20);
    // All the free width goes to the left: 558 - 50 = 508.
    QTest::newRow("end: at the right edge")
        << picture << ink << t("end") << 558 << QSize(558, 30) << QRect(508, 5, 50, 20);
    // An unknown word behaves like "end", here on the narrower paper: 372 - 50 = 322.
    QTest::newRow("another align: at the right edge")
        << picture << ink << t("middle") << 372 << QSize(372, 30) << QRect(322, 5, 50, 20);
    // The limit is inclusive, and it applies to the ink and not to the picture: 550 columns come
    // in, but the cropped 372 fit without scaling.
    QTest::newRow("as wide as the paper: not scaled")
        << picture << QRect(10, 0, 372, 30) << t("center") << 372 << QSize(372, 30)
        << QRect(0, 0, 372, 30);
    // Width and height shrink by the same factor: 30 * 372 / 550 is about 20.3, so the row is 20
    // high.
    QTest::newRow("wider than 58 mm paper: scaled to fit")
        << picture << QRect(0, 0, 550, 30) << t("start") << 372 << QSize(372, 20)
        << QRect(0, 0, 372, 20);
    // With nothing to crop to, the row takes the full paper width and the picture's own height.
    // Filling the empty rectangle below draws nothing.
    QTest::newRow("no ink: blank paper of its height")
        << QSize(550, 34) << QRect() << t("center") << 558 << QSize(558, 34) << QRect();
}

void TicketImageTest::buildsTheImageRow() {
    QFETCH(QSize, picture);
    QFETCH(QRect, ink);
    QFETCH(QString, align);
    QFETCH(int, paper);
    QFETCH(QSize, rowSize);
    QFETCH(QRect, rowInk);

    QImage source(picture, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted.
    source.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&source);
        // Neither a faint dark shade nor an opaque light one is ink.
        painter.fillRect(QRect(0, 0, 550, 2), QColor(0, 0, 0, 100));
        // The shaded strips run across the full 550 columns, so if either counted as ink the crop
        // would be 550 wide and the expected positions would be off.
        painter.fillRect(QRect(0, picture.height() - 2, 550, 2), QColor(200, 200, 200));
        // Painted last, so the black covers the strips where they overlap, as in the cases whose
        // ink fills the full height.
        painter.fillRect(ink, Qt::black);
    }
    const QByteArray png = [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        source.save(&buffer, "PNG");
        return bytes;
    }();

    const QImage row = imageRowBitmap(png, align, paper);
    QCOMPARE(row.size(), rowSize);
    // The row is one bit per dot; grey values may not be left in it.
    QCOMPARE(row.depth(), 1);
    QCOMPARE(inkBox(row), rowInk);
    if (!rowInk.isEmpty()) {
        // Solid ink stays solid.
        const QPoint middle = rowInk.center();
        // The box alone would also match a hollow shape or a dither pattern, so a dot inside is
        // checked too. For the scaled case that is column 185, row 9.
        QCOMPARE(qGray(row.pixel(middle)), 0);
    }
}

// Bytes that cannot be decoded give a null image, which a caller can tell from the blank row of a
// picture without ink.
void TicketImageTest::imageRowOfNoImageIsNull() {
    QVERIFY(imageRowBitmap(QByteArray("not a picture"), t("start"), 558).isNull());
}

// Fonts and painting need the GUI application object, so the version of this macro without a GUI
// would not do here.
QTEST_MAIN(TicketImageTest)
#include "ticket_image_test.moc"
