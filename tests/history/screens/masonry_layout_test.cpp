// The masonry grid of the order history: where cards of unequal height go, on screen, left to
// right and right to left.
#include "history/screens/masonry_layout.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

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
};

QTEST_MAIN(MasonryLayoutTest)
#include "masonry_layout_test.moc"
