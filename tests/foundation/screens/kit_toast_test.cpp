/*
 * Raises messages through CustomToast on real widgets and checks what appears, where it sits and
 * when it goes. Window stages a widget and installs a ToastOverlay on it, and the tests read the
 * overlay's current view cast to the type they expect. Time moves only when a test advances the
 * manual clock, so durations can be checked to the millisecond without waiting. The last test does
 * the same for PlatformToast, which is installed separately on a plain widget.
 */
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/floating_banner.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/platform_toast.h"
#include "foundation/screens/text_lines.h"
#include "foundation/screens/toast_card.h"
#include "foundation/screens/toast_overlay.h"
#include "support/event_turns.h"
#include "support/manual_toast_scheduler.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {

using kvtest::t;

// A shown window whose messenger runs on a hand-moved clock.
struct Window {
    QWidget widget;
    // Handed to the messenger in a unique_ptr by the constructor, so it must not be deleted here;
    // the raw pointer stays only to move time.
    kvtest::ManualToastScheduler* clock = new kvtest::ManualToastScheduler;
    ToastOverlay* messenger;
    explicit Window(QSize size = kvtest::desktopWindow) {
        kvtest::stage(&widget, size, Qt::LeftToRight);
        messenger = ToastOverlay::install(&widget, std::unique_ptr<ToastScheduler>(clock));
    }
    // Null both when nothing is shown and when the view is of another type, so a bare dereference
    // relies on the right card being up.
    template <typename T> T* view() const { return qobject_cast<T*>(messenger->currentView()); }
};

} // namespace

class KitToastTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void successThenGone() {
        Window w;
        CustomToast().showCustomToast(&w.widget, t("Menu Updated Successfully"));
        auto* card = w.view<ToastCard>();
        QVERIFY(card);
        QCOMPARE(card->objectName(), t("customToast"));
        QVERIFY(card->isVisible());
        // Across the foot of the window.
        QCOMPARE(w.messenger->geometry().bottom(), w.widget.rect().bottom());
        QCOMPARE(w.messenger->width(), w.widget.width());
        QColor green = QColor::fromRgba(MaterialColors::green500);
        // QColor compares 16-bit channels exactly, so half alpha is set as 0.5; an 8-bit 128 would
        // be stored as a slightly different value.
        green.setAlphaF(0.5);
        QCOMPARE(card->barColor(), green);
        // Gone by 1000 ms with nothing queued, so the messenger hides too; how long before that it
        // vanished is not checked.
        w.clock->advance(1000);
        QVERIFY(!w.messenger->currentView());
        QVERIFY(!w.messenger->isVisible());
    }

    void failureWaitsInLine() {
        Window w;
        CustomToast toast;
        toast.showFailedCustomToast(&w.widget, t("Failed to place order"));
        toast.showCustomToast(&w.widget, t("Order Placed!"));
        QCOMPARE(w.view<ToastCard>()->objectName(), t("failedCustomToast"));
        QCOMPARE(w.view<ToastCard>()->barColor(), QColor::fromRgba(0xFFC72C41));
        // The failure card lasts exactly 2000 ms: still up at 1999, replaced by the waiting
        // message one millisecond later.
        w.clock->advance(1999);
        QCOMPARE(w.view<ToastCard>()->message(), t("Failed to place order"));
        w.clock->advance(1);
        QCOMPARE(w.view<ToastCard>()->message(), t("Order Placed!"));
    }

    // At most two lines, the second cut with an ellipsis when there is more.
    void twoLineLimit_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << t("Saved") << 1 << false;
        QTest::newRow("three hard lines") << t("First line\nSecond line\nThird line") << 2 << true;
        QTest::newRow("two hard lines") << t("First line\nSecond line") << 2 << false;
        QTest::newRow("long paragraph")
            << t("Please add your TAX Name & Number to apply Taxes. You cannot add tax type if you "
                 "do not have TAX Name registered, and nothing else will be saved either")
            << 2 << true;
    }
    void twoLineLimit() {
        QFETCH(QString, message);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        Window w(kvtest::phoneWindow);
        CustomToast().showFailedCustomToast(&w.widget, message);
        const QStringList shown = w.view<ToastCard>()->displayedLines();
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
        if (message.contains(u'\n')) QCOMPARE(shown.first(), message.section(u'\n', 0, 0));
    }

    void ellipsisFitsTheWidth() {
        const QFont font = KitFonts::poppins(18);
        const QStringList lines =
            TextLines::elide(t("aaaa bbbb cccc dddd eeee ffff gggg hhhh"), font, 100, 2);
        QCOMPARE(lines.size(), 2);
        for (const QString& line : lines)
            QVERIFY(QFontMetricsF(font).horizontalAdvance(line) <= 100);
    }

    void bannerFloatsAndSwipesAway() {
        Window w;
        CustomToast::showBanner(&w.widget, t("Please Select Table Number"));
        auto* banner = w.view<FloatingBanner>();
        QVERIFY(banner);
        QCOMPARE(banner->message(), t("Please Select Table Number"));
        // 50 narrower than the window and centred, so 25 is left free on each side.
        QCOMPARE(w.messenger->width(), w.widget.width() - 50);
        QCOMPARE(w.messenger->geometry().center().x(), w.widget.rect().center().x());
        QCOMPARE(w.messenger->geometry().bottom(), w.widget.rect().bottom() - 10);
        // The clock never moves after this, so the banner's disappearance below can only come from
        // the drag.
        QCOMPARE(w.clock->remainingMs(), 2000);
        // A 50-pixel downward drag, from y 10 to y 60, dismisses the banner during the move,
        // before any release.
        QTest::mousePress(w.messenger, Qt::LeftButton, {}, QPoint(40, 10));
        QTest::mouseMove(w.messenger, QPoint(40, 60));
        QVERIFY(!w.messenger->currentView());
    }

    // A dialog's toast belongs to the window under it, so it outlives the dialog.
    void dialogToastGoesToItsWindow() {
        Window w;
        auto* dialog = new QDialog(&w.widget);
        dialog->show();
        CustomToast().showCustomToast(dialog, t("Order Placed!"));
        // Deletes at once, so a card parented inside the dialog would be gone before the checks.
        delete dialog;
        QVERIFY(w.view<ToastCard>());
        QCOMPARE(w.view<ToastCard>()->message(), t("Order Placed!"));
    }

    void platformToast() {
        QWidget window;
        kvtest::stage(&window, kvtest::desktopWindow, Qt::LeftToRight);
        auto* clock = new kvtest::ManualToastScheduler;
        auto* toast = PlatformToast::install(&window, std::unique_ptr<ToastScheduler>(clock));
        // showToast takes no widget, so the message has to find the PlatformToast installed above.
        CustomToast().showToast(t("Something Went Wrong"));
        QCOMPARE(toast->currentMessage(), t("Something Went Wrong"));
        // In whole pixels this means bottom is at most height minus bottomOffset; a larger gap
        // also passes.
        QVERIFY(toast->geometry().bottom() < window.height() - PlatformToast::bottomOffset + 1);
        clock->advance(2000);
        QVERIFY(toast->currentMessage().isEmpty());
    }
};

QTEST_MAIN(KitToastTest)
#include "kit_toast_test.moc"
