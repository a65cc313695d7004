#include "foundation/screens/bottom_sheet.h"
#include "foundation/screens/custom_progress_bar.h"
#include "foundation/screens/pull_to_refresh.h"
#include "support/snapshot/snapshot.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

QString t(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

class KitRoutesTest : public QObject {
    Q_OBJECT
private slots:
    void sheetOpensAndCloses_data() {
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("barrier tap") << true << t("barrier") << true;
        QTest::newRow("barrier tap, not dismissible") << false << t("barrier") << false;
        QTest::newRow("tap on the sheet") << true << t("panel") << false;
        QTest::newRow("escape") << true << t("escape") << true;
        QTest::newRow("escape, not dismissible") << false << t("escape") << false;
        QTest::newRow("caller") << false << t("caller") << true;
    }
    void sheetOpensAndCloses() {
        QFETCH(bool, dismissible);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        QWidget window;
        auto* under = new QPushButton(t("Under"), &window);
        under->setObjectName(t("underButton"));
        kvtest::stage(&window, kvtest::phoneWindow, Qt::LeftToRight);
        QPointer<BottomSheet> sheet = new BottomSheet(&window);
        auto* content = new QLabel(t("Delete this tax?"));
        content->setMinimumHeight(200);
        sheet->setContent(content);
        sheet->setBarrierDismissible(dismissible);
        QSignalSpy closed(sheet.data(), &OverlayRoute::closed);
        sheet->open();
        QVERIFY(sheet->isOpen());
        QCOMPARE(sheet->geometry(), window.rect());
        QCOMPARE(sheet->panel()->geometry().bottom(), window.rect().bottom());
        QCOMPARE(sheet->panel()->width(), window.width());

        if (how == t("barrier"))
            QTest::mouseClick(sheet.data(), Qt::LeftButton, {}, QPoint(20, 20)); // over the page
        else if (how == t("panel"))
            QTest::mouseClick(sheet->panel(), Qt::LeftButton, {}, QPoint(10, 10));
        else if (how == t("escape"))
            QTest::keyClick(sheet.data(), Qt::Key_Escape);
        else
            sheet->close();

        QCOMPARE(closed.count(), closes ? 1 : 0);
        if (closes) {
            QTRY_VERIFY(!sheet); // deletes itself once closed
        } else {
            QVERIFY(sheet->isOpen());
        }
    }

    // Nine sixteenths of the window at most, unless the sheet may take it all.
    void sheetHeightLimit() {
        QWidget window;
        kvtest::stage(&window, kvtest::phoneWindow, Qt::LeftToRight);
        auto* sheet = new BottomSheet(&window);
        auto* content = new QListWidget;
        content->setMinimumHeight(2000);
        sheet->setContent(content);
        sheet->open();
        QCOMPARE(sheet->panel()->height(), 800 * 9 / 16);
        sheet->setScrollControlled(true);
        QCOMPARE(sheet->panel()->height(), 800);
        sheet->close();
    }

    void progressDialog() {
        QWidget window;
        kvtest::stage(&window, kvtest::desktopWindow, Qt::LeftToRight);
        QPointer<CustomProgressDialog> dialog =
            CustomProgressBar::showCustomProgressBar(&window, t("Please wait!!"));
        QVERIFY(dialog->isOpen());
        QCOMPARE(dialog->text(), t("Please wait!!"));
        QCOMPARE(dialog->panel()->width(), 640);
        QCOMPARE(dialog->panel()->height(), 100);
        QTest::mouseClick(dialog.data(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!dialog);
    }

    void pullToRefresh() {
        QListWidget list;
        for (int i = 0; i < 100; ++i)
            list.addItem(QString::number(i));
        auto* pull = new PullToRefresh(&list);
        QSignalSpy requested(pull, &PullToRefresh::refreshRequested);
        kvtest::stage(&list, kvtest::phoneWindow, Qt::LeftToRight);
        QWidget* viewport = list.viewport();
        auto drag = [&](int distance) {
            QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 50));
            QTest::mouseMove(viewport, QPoint(100, 50 + distance / 2));
            QTest::mouseMove(viewport, QPoint(100, 50 + distance));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 50 + distance));
        };

        drag(PullToRefresh::triggerDistance / 2); // too short
        QCOMPARE(requested.count(), 0);
        QVERIFY(!pull->indicator()->isVisible());

        drag(PullToRefresh::triggerDistance + 20);
        QCOMPARE(requested.count(), 1);
        QVERIFY(pull->isRefreshing());
        QVERIFY(pull->indicator()->isVisible());
        drag(PullToRefresh::triggerDistance + 20); // while refreshing
        QCOMPARE(requested.count(), 1);
        pull->finishRefresh();
        QVERIFY(!pull->indicator()->isVisible());

        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        drag(PullToRefresh::triggerDistance + 20); // not at the top: a plain drag
        QCOMPARE(requested.count(), 1);
    }
};

QTEST_MAIN(KitRoutesTest)
#include "kit_routes_test.moc"
