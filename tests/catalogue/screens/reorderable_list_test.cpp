// The drag-to-reorder list: a drag by the handle, made of mouse presses, moves and releases,
// reports the card's place and the gap counted before the card is taken out; the gap bar follows
// the pointer; a switched-off list and a press without a move report nothing.
#include "variant_pages_screens_fixture.h"

#include "foundation/screens/svg_picture.h"
#include "support/window_input.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using kv::ReorderableList;
using vpagetest::PagesRun;
using vpagetest::t;

class ReorderableListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    ReorderableList* list = nullptr;

    // Three cards A, B, C; each handle a text "::" unless pictureHandles.
    void build(bool pictureHandles = false) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        list = new ReorderableList;
        for (const char* name : {"A", "B", "C"}) {
            auto* card = new QFrame;
            card->setObjectName(t(name));
            card->setFixedHeight(60);
            auto* row = new QHBoxLayout(card);
            QWidget* handle = pictureHandles ? static_cast<QWidget*>(new SvgPicture(
                                                   t(":/assets/reorder_drag_handle.svg"), {24, 24}))
                                             : new QLabel(t("::"));
            handle->setObjectName(t("handle"));
            row->addWidget(handle);
            row->addWidget(new QLabel(t(name)), 1);
            list->addEntry(card, handle);
        }
        layout->addWidget(list);
        layout->addStretch(1);
        kvtest::stage(window.get(), QSize(400, 400), Qt::LeftToRight);
    }

private slots:
    void init() { build(); }
    void cleanup() { window.reset(); }

    void reportsTheMove_data() {
        QTest::addColumn<bool>("byTest");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("gap");
        for (bool byTest : {true, false}) {
            const char* how = byTest ? "QTest mouse" : "dragEntry";
            for (const auto& [from, gap] : {std::pair{0, 3}, {2, 0}, {1, 1}, {1, 2}, {0, 2}})
                QTest::addRow("%s %d to gap %d", how, from, gap) << byTest << from << gap;
        }
    }
    void reportsTheMove() {
        QFETCH(bool, byTest);
        QFETCH(int, from);
        QFETCH(int, gap);
        QSignalSpy moved(list, &ReorderableList::moved);
        if (byTest)
            PagesRun::dragByMouse(list, from, gap);
        else
            list->dragEntry(from, gap);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), from);
        QCOMPARE(moved.at(0).at(1).toInt(), gap);
        QVERIFY(!list->gapMarker()->isVisible());
        QCOMPARE(list->draggedIndex(), -1);
    }

    // While the pointer is held over the gap between B and C the bar lies between them and the
    // dragged card is faded; the release puts everything back.
    void gapFollowsThePointer() {
        QWidget* handle = list->handle(0);
        const QPoint start = handle->rect().center();
        const QPoint target = handle->mapFrom(list, list->gapPoint(2));
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        QTest::mouseMove(handle, target);
        QCOMPARE(list->draggedIndex(), 0);
        QCOMPARE(list->dropGap(), 2);
        QVERIFY(list->gapMarker()->isVisible());
        const QRect bar = list->gapMarker()->geometry();
        QVERIFY(bar.top() >= list->entry(1)->geometry().bottom() - 2);
        QVERIFY(bar.bottom() <= list->entry(2)->geometry().top() + 2);
        QVERIFY(list->entry(0)->graphicsEffect());
        QTest::mouseMove(handle, handle->mapFrom(list, list->gapPoint(0)));
        QCOMPARE(list->dropGap(), 0);
        QSignalSpy moved(list, &ReorderableList::moved);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(list, list->gapPoint(0)));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(1).toInt(), 0);
        QVERIFY(!list->entry(0)->graphicsEffect());
    }

    // A person's drag reaches the list through the window: where the handle is a picture (which
    // lets presses through elsewhere), the press at its place must still start the drag.
    void pictureHandleTakesAWindowDrag() {
        build(true);
        QSignalSpy moved(list, &ReorderableList::moved);
        const QPoint grip = kvtest::windowPointOf(list->handle(0));
        QCOMPARE(kvtest::widgetAt(window.get(), grip), list->handle(0));
        kvtest::dragAt(window.get(), grip, list->mapTo(window.get(), list->gapPoint(3)));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), 0);
        QCOMPARE(moved.at(0).at(1).toInt(), 3);
    }

    // Held near the foot of a scrolling area, a drag scrolls it on.
    void scrollsALongList() {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        list = new ReorderableList;
        for (int i = 0; i < 12; ++i) {
            auto* card = new QLabel(QString::number(i));
            card->setFixedHeight(60);
            list->addEntry(card, card);
        }
        area->setWidget(list);
        layout->addWidget(area);
        kvtest::stage(window.get(), QSize(300, 300), Qt::LeftToRight);
        QWidget* handle = list->handle(0);
        const QPoint foot =
            handle->mapFrom(area->viewport(), QPoint(20, area->viewport()->height() - 5));
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
        for (int step = 0; step < 5; ++step)
            QTest::mouseMove(handle, foot);
        QVERIFY(area->verticalScrollBar()->value() > 0);
        QVERIFY(list->dropGap() > 3);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, foot);
    }

    void switchedOffOrStillReportsNothing() {
        QSignalSpy moved(list, &ReorderableList::moved);
        list->setDragEnabled(false);
        PagesRun::dragByMouse(list, 0, 3);
        QCOMPARE(list->dropGap(), -1);
        list->setDragEnabled(true);
        QWidget* handle = list->handle(1);
        QTest::mouseClick(handle, Qt::LeftButton, {}, handle->rect().center());
        QCOMPARE(moved.count(), 0);
        PagesRun::dragByMouse(list, 0, 3);
        QCOMPARE(moved.count(), 1);
    }
};

QTEST_MAIN(ReorderableListTest)
#include "reorderable_list_test.moc"
