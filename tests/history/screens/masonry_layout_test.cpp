// The order history's own layout widgets: where the masonry grid puts cards of unequal height,
// left to right and right to left, and how the one-line label fits its text.
#include "history/screens/fit_text_label.h"
#include "history/screens/masonry_layout.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace {

QString placement(const QList<int>& columns) {
    QStringList out;
    for (int column : columns)
        out << QString::number(column);
    return out.join(u',');
}

} // namespace

class MasonryLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void columnsFor_data() {
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<QString>("columns");
        QTest::newRow("first row fills left to right") << QList<int>{100, 100, 100} << "0,1,2";
        QTest::newRow("ties go to the first column")
            << QList<int>{50, 50, 50, 50, 50} << "0,1,2,0,1";
        QTest::newRow("shortest column next")
            << QList<int>{300, 100, 200, 80, 50, 10} << "0,1,2,1,1,2";
        QTest::newRow("a tall card keeps its column busy")
            << QList<int>{500, 60, 60, 60, 60} << "0,1,2,1,2";
        QTest::newRow("no cards") << QList<int>{} << "";
    }
    void columnsFor() {
        QFETCH(QList<int>, heights);
        QFETCH(QString, columns);
        QCOMPARE(placement(kv::MasonryLayout::columnsFor(heights, 3, 10)), columns);
    }

    void placesWidgetsInColumns_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("left to right") << int(Qt::LeftToRight);
        QTest::newRow("right to left") << int(Qt::RightToLeft);
    }
    void placesWidgetsInColumns() {
        QFETCH(int, direction);
        QWidget host;
        host.setLayoutDirection(Qt::LayoutDirection(direction));
        auto* grid = new kv::MasonryLayout(3, 10, &host);
        grid->setContentsMargins(0, 0, 0, 0);
        const QList<int> heights = {300, 100, 200, 80};
        QList<QWidget*> cards;
        for (int h : heights) {
            auto* card = new QWidget;
            card->setFixedHeight(h);
            grid->addWidget(card);
            cards << card;
        }
        // Three columns of 100 with gaps of 10.
        grid->setGeometry(QRect(0, 0, 320, 0));
        const bool rtl = direction == Qt::RightToLeft;
        const auto left = [rtl](int column) { return rtl ? 220 - column * 110 : column * 110; };
        QCOMPARE(cards[0]->geometry(), QRect(left(0), 0, 100, 300));
        QCOMPARE(cards[1]->geometry(), QRect(left(1), 0, 100, 100));
        QCOMPARE(cards[2]->geometry(), QRect(left(2), 0, 100, 200));
        // Under the shortest column, a gap below its card.
        QCOMPARE(cards[3]->geometry(), QRect(left(1), 110, 100, 80));
        QCOMPARE(grid->heightForWidth(320), 300);

        // A hidden card takes no place: the next one moves up into the free column.
        cards[1]->hide();
        grid->setGeometry(QRect(0, 0, 320, 0));
        QCOMPARE(cards[2]->geometry(), QRect(left(1), 0, 100, 200));
        QCOMPARE(cards[3]->geometry(), QRect(left(2), 0, 100, 80));
    }

    void fitTextLabelShrinksThenCuts() {
        kv::FitTextLabel label(QStringLiteral("Active Orders (12)"));
        QFont base = label.font();
        base.setPixelSize(20);
        label.setBaseFont(base);
        label.setMinimumPixelSize(10);
        const int fullWidth = int(std::ceil(QFontMetricsF(base).horizontalAdvance(label.text())));
        // Room enough: the full size, the whole text.
        QCOMPARE(label.fittedFont(fullWidth).pixelSize(), 20);
        QCOMPARE(label.shownText(fullWidth), label.text());
        // Less room: smaller type, still the whole text, and it fits.
        const int narrower = fullWidth * 3 / 4;
        const QFont smaller = label.fittedFont(narrower);
        QVERIFY(smaller.pixelSize() < 20 && smaller.pixelSize() >= 10);
        QVERIFY(QFontMetricsF(smaller).horizontalAdvance(label.text()) <= narrower);
        QCOMPARE(label.shownText(narrower), label.text());
        // Too little even at the smallest size: cut with an ellipsis.
        const int tiny = fullWidth / 4;
        QCOMPARE(label.fittedFont(tiny).pixelSize(), 10);
        QVERIFY(label.shownText(tiny).endsWith(QChar(0x2026)));
        // Its natural width is the text at full size, so a layout gives it room when it can.
        QVERIFY(label.sizeHint().width() >= fullWidth);
    }
};

QTEST_MAIN(MasonryLayoutTest)
#include "masonry_layout_test.moc"
