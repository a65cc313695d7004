/*
 * Exercises what opens over a page: the bottom sheet, the progress dialog, popups above a dialog
 * route, and pull to refresh on a list. The tests send clicks, drags and Escape to a staged window
 * and check which layer reacts and which stays open. Sheets and dialogs delete themselves after
 * closing, so QPointer is used to see them go. Animated or deferred results are polled with the
 * QTRY macros, while immediate ones are compared directly.
 */
#include "foundation/screens/bottom_sheet.h"
#include "foundation/screens/custom_progress_bar.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/pull_to_refresh.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"
#include "support/window_input.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

using kvtest::t;

} // namespace

class KitRoutesTest : public QObject {
    Q_OBJECT
private slots:
    // "closes" is the expected outcome for each mix of gesture and permission. A sheet that is not
    // dismissible refuses the barrier, Escape and the drag, but the caller's own close() still
    // works.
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
        QTest::newRow("dragged down past a third") << true << t("drag") << true;
        QTest::newRow("dragged down, not dismissible") << false << t("drag") << false;
        QTest::newRow("dragged down a little") << true << t("short drag") << false;
    }
    void sheetOpensAndCloses() {
        QFETCH(bool, dismissible);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        QWidget window;
        auto* under = new QPushButton(t("Under"), &window);
        under->setObjectName(t("underButton"));
        kvtest::stage(&window, kvtest::phoneWindow, Qt::LeftToRight);
        // Turns null when the sheet is deleted, which the end of the test waits for; a raw pointer
        // would be left dangling.
        QPointer<BottomSheet> sheet = new BottomSheet(&window);
        auto* content = new QLabel(t("Delete this tax?"));
        content->setMinimumHeight(200);
        sheet->setContent(content);
        sheet->setBarrierDismissible(dismissible);
        QSignalSpy closed(sheet.data(), &OverlayRoute::closed);
        sheet->open();
        QVERIFY(sheet->isOpen());
        // The sheet widget covers the whole window and the panel is only its lower part, so a
        // click at (20, 20) lands on the sheet itself and counts as the barrier.
        QCOMPARE(sheet->geometry(), window.rect());
        QCOMPARE(sheet->panel()->geometry().bottom(), window.rect().bottom());
        QCOMPARE(sheet->panel()->width(), window.width());

        // The drag starts at y = 610, inside the panel, whose content is at least 200 high and
        // sits at the bottom of the 800 high window. A third of 200 is about 67 pixels: moving 120
        // goes past it, moving 30 does not.
        if (how == t("barrier"))
            QTest::mouseClick(sheet.data(), Qt::LeftButton, {}, QPoint(20, 20)); // over the page
        else if (how == t("panel"))
            QTest::mouseClick(sheet->panel(), Qt::LeftButton, {}, QPoint(10, 10));
        else if (how == t("escape"))
            QTest::keyClick(sheet.data(), Qt::Key_Escape);
        else if (how.endsWith(t("drag")))
            kvtest::dragAt(&window, QPoint(200, 610),
                           QPoint(200, 610 + (how == t("drag") ? 120 : 30)));
        else
            sheet->close();

        // "drag" and "short drag" both end this way. When no close is expected the first check
        // passes at once, so the wait for the panel's bottom edge is what covers the spring back.
        if (how.endsWith(t("drag"))) {
            // It slides out before it closes; or springs back into place.
            QTRY_COMPARE(closed.count(), closes ? 1 : 0);
            if (!closes) QTRY_COMPARE(sheet->panel()->geometry().bottom(), window.rect().bottom());
        }
        // For the ways without a drag nothing has been waited for, so the closed signal must
        // already have been sent when the click, key or close() returns. The spy keeps its count
        // after the sheet is gone.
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
        // Taller than both limits, so the limit and not the content decides the height: 800 * 9 /
        // 16 = 450, then the full 800. The second value is read while the sheet is open, so the
        // setting must take effect without reopening.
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
        // The call returns a dialog that is already open. Nobody deletes it here: the click near
        // its corner closes it, and the pointer turning null shows that it is gone.
        QPointer<CustomProgressDialog> dialog =
            CustomProgressBar::showCustomProgressBar(&window, t("Please wait!!"));
        QVERIFY(dialog->isOpen());
        QCOMPARE(dialog->text(), t("Please wait!!"));
        QCOMPARE(dialog->panel()->width(), 640);
        QCOMPARE(dialog->panel()->height(), 100);
        QTest::mouseClick(dialog.data(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!dialog);
    }

    // Escape in a window closes what is on top only: a popup over a dialog route first, the
    // dialog with a second press, and what was typed in the dialog stays while it is open.
    void escapeClosesThePopupFirst_data() {
        QTest::addColumn<QString>("popup");
        // The row name is also the value, so the branches below compare against these same words;
        // anything that is not one of the first three falls into the tooltip branch.
        for (const char* popup : {"completer", "menu", "drop-down", "tooltip"})
            QTest::newRow(popup) << t(popup);
    }
    void escapeClosesThePopupFirst() {
        QFETCH(QString, popup);
        kvtest::PageWindow window;
        kv::Navigator* navigator = window.build();
        navigator->push(new QLabel(t("Page")));
        auto* dialog = new QWidget;
        auto* column = new QVBoxLayout(dialog);
        auto* edit = new QLineEdit;
        edit->setCompleter(new QCompleter(QStringList{t("Pizza"), t("Pickles")}, edit));
        auto* box = new QComboBox;
        box->addItems({t("Cashier"), t("Waiter")});
        column->addWidget(edit);
        column->addWidget(box);
        dialog->setMinimumSize(300, 200);
        window.stage(kvtest::desktopWindow);
        // The second route on the stack, above the page. Depth 2 therefore means the dialog is
        // still open and depth 1 that only the page remains.
        QPointer<kv::Route> route = navigator->push(dialog, kv::RouteKind::Dialog, true);
        QApplication::processEvents();
        edit->setFocus();
        // "Pi" begins both Pizza and Pickles, so the completer opens its list in every row. The
        // other three branches hide it first, otherwise Escape would meet that list instead of the
        // popup under test.
        QTest::keyClicks(edit, t("Pi"));
        QMenu menu;
        menu.addAction(t("Edit"));
        if (popup == t("completer")) {
            QTRY_VERIFY(edit->completer()->popup()->isVisible());
        } else if (popup == t("menu")) {
            edit->completer()->popup()->hide();
            menu.popup(edit->mapToGlobal(QPoint(0, 0)));
            QTRY_VERIFY(menu.isVisible());
        } else if (popup == t("drop-down")) {
            edit->completer()->popup()->hide();
            box->showPopup();
            QTRY_VERIFY(QApplication::activePopupWidget());
        } else {
            edit->completer()->popup()->hide();
            QToolTip::showText(edit->mapToGlobal(QPoint(4, 4)), t("Name"), edit);
            QTRY_VERIFY(QToolTip::isVisible());
        }
        // A person's key goes to the window with the keyboard: an open popup while it lasts.
        const auto pressEscape = [&window] {
            // Looked up at each press, because the target changes: the first press may go to a
            // popup, the second to the window. A tooltip is not a popup widget in Qt's sense, so
            // in that row both presses go to the window. This local name hides the row's text of
            // the same name.
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup ? popup->windowHandle() : window.widget()->windowHandle(),
                            Qt::Key_Escape);
            QApplication::processEvents();
        };

        pressEscape();
        // Tooltips need their own check, since activePopupWidget does not report them.
        QTRY_VERIFY(!QApplication::activePopupWidget() && !QToolTip::isVisible());
        QVERIFY(route && route->isActive());
        QCOMPARE(navigator->depth(), 2);
        // Still exactly what was typed: Escape must neither accept a completion nor clear the
        // field, and the drop-down keeps its first item.
        QCOMPARE(edit->text(), t("Pi"));
        QCOMPARE(box->currentText(), t("Cashier"));

        // The offscreen platform leaves a closed popup's window active; a desktop's window
        // manager gives the keyboard back to the window under it.
        window.widget()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window.widget());
        pressEscape();
        QTRY_COMPARE(navigator->depth(), 1);
    }

    void pullToRefresh() {
        QListWidget list;
        // A hundred rows make the list scroll; with a short list the maximum would be 0 and the
        // last drag would still start at the top.
        for (int i = 0; i < 100; ++i)
            list.addItem(QString::number(i));
        auto* pull = new PullToRefresh(&list);
        QSignalSpy requested(pull, &PullToRefresh::refreshRequested);
        kvtest::stage(&list, kvtest::phoneWindow, Qt::LeftToRight);
        QWidget* viewport = list.viewport();
        // Events go to the viewport, where an item view receives its mouse input. The pointer
        // moves in two steps, halfway and then the full distance, before the release.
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
        // The count stays at 1, so a pull during a running refresh asks for nothing more.
        drag(PullToRefresh::triggerDistance + 20); // while refreshing
        QCOMPARE(requested.count(), 1);
        // The caller ends the refresh. It has to happen before the last drag, which would
        // otherwise be ignored because of the running refresh and would prove nothing about the
        // scroll position.
        pull->finishRefresh();
        QVERIFY(!pull->indicator()->isVisible());

        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        drag(PullToRefresh::triggerDistance + 20); // not at the top: a plain drag
        QCOMPARE(requested.count(), 1);
    }
};

QTEST_MAIN(KitRoutesTest)
#include "kit_routes_test.moc"
