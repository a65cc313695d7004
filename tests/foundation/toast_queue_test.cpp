/*
 * Drives ToastQueue through a hand-moved clock, so display times are checked to the millisecond
 * without waiting. A test enqueues toasts, advances the clock to just before and then onto an
 * expiry, and looks at what the queue shows. The last test alone uses the queue's default
 * scheduler and real time.
 */
#include "foundation/toast_queue.h"
#include "support/manual_toast_scheduler.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Fixture {
    // Declared before queue because members initialise in declaration order and queue's
    // initialiser reads this pointer. The unique_ptr there takes ownership, so the fixture must
    // not delete it.
    kvtest::ManualToastScheduler* clock = new kvtest::ManualToastScheduler;
    ToastQueue queue{std::unique_ptr<ToastScheduler>(clock)};
    // With no toast showing this gives a null string, so a comparison fails with a message instead
    // of dereferencing null.
    QString showing() const { return queue.current() ? queue.current()->message : QString(); }
};

} // namespace

class ToastQueueTest : public QObject {
    Q_OBJECT
private slots:
    void timings_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<int>("expectedMs");
        QTest::newRow("success") << int(ToastKind::Success) << 0 << 1000;
        QTest::newRow("failure") << int(ToastKind::Failure) << 0 << 2000;
        QTest::newRow("banner") << int(ToastKind::Banner) << 0 << 2000;
        // A duration of 0 in the other rows leaves the time to the kind; here 4000 replaces the
        // banner's 2000.
        QTest::newRow("banner of four seconds") << int(ToastKind::Banner) << 4000 << 4000;
        QTest::newRow("platform") << int(ToastKind::Platform) << 0 << 2000;
    }
    void timings() {
        QFETCH(int, kind);
        QFETCH(int, durationMs);
        QFETCH(int, expectedMs);
        Fixture f;
        f.queue.enqueue({ToastKind(kind), QStringLiteral("Saved"), durationMs});
        // Stops one millisecond short, so both an early and a late expiry fail: 999 then 1 for the
        // success row.
        f.clock->advance(expectedMs - 1);
        QCOMPARE(f.showing(), QStringLiteral("Saved"));
        f.clock->advance(1);
        QVERIFY(!f.queue.current());
    }

    // A success toast asked for while a failure toast shows waits for the failure's two seconds,
    // then has its own full second.
    void waitsForTheOneShowing() {
        Fixture f;
        QSignalSpy shown(&f.queue, &ToastQueue::shown);
        f.queue.enqueue(ToastKind::Failure, QStringLiteral("Failed"));
        f.clock->advance(500);
        f.queue.enqueue(ToastKind::Success, QStringLiteral("Done"));
        f.queue.enqueue(ToastKind::Banner, QStringLiteral("Fill all fields"));
        QCOMPARE(f.showing(), QStringLiteral("Failed"));
        QCOMPARE(f.queue.waitingCount(), 2);
        // 500 + 1499 = 1999, the failure toast's last millisecond; the requests made at 500 must
        // not shorten or restart it.
        f.clock->advance(1499);
        QCOMPARE(f.showing(), QStringLiteral("Failed"));
        f.clock->advance(1);
        QCOMPARE(f.showing(), QStringLiteral("Done"));
        f.clock->advance(999);
        QCOMPARE(f.showing(), QStringLiteral("Done"));
        f.clock->advance(1);
        QCOMPARE(f.showing(), QStringLiteral("Fill all fields"));
        f.clock->advance(2000);
        QVERIFY(!f.queue.current());
        QCOMPARE(shown.count(), 3);
    }

    void dismissShowsTheNextAtOnce() {
        Fixture f;
        f.queue.enqueue(ToastKind::Banner, QStringLiteral("first"));
        f.queue.enqueue(ToastKind::Success, QStringLiteral("second"));
        f.queue.dismissCurrent();
        QCOMPARE(f.showing(), QStringLiteral("second"));
        // The full 1000 shows that the second toast's time starts at the dismissal and inherits
        // nothing from the banner's 2000.
        QCOMPARE(f.clock->remainingMs(), 1000);
    }

    // A listener that reacts to a toast going by asking for another must not push aside the one
    // already waiting.
    void requestFromHiddenListenerKeepsOrder() {
        Fixture f;
        QStringList seen;
        connect(&f.queue, &ToastQueue::shown, &f.queue,
                [&](const ToastRequest& request) { seen.append(request.message); });
        bool asked = false;
        connect(&f.queue, &ToastQueue::hidden, &f.queue, [&] {
            // Without this guard C's own hiding would ask for another C, and so on without end.
            if (asked) return;
            asked = true;
            f.queue.enqueue(ToastKind::Success, QStringLiteral("C"));
        });
        f.queue.enqueue(ToastKind::Success, QStringLiteral("A"));
        f.queue.enqueue(ToastKind::Success, QStringLiteral("B"));
        f.clock->advance(1000);
        QCOMPARE(f.showing(), QStringLiteral("B"));
        f.clock->advance(999);
        QCOMPARE(f.showing(), QStringLiteral("B")); // its full second
        // One advance crosses two expiries: 1 ms ends B, and the remaining 1000 are C's whole
        // second.
        f.clock->advance(1001);
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QVERIFY(!f.queue.current());
    }

    // The real timer, checked well inside its second.
    void realTimerExpires() {
        ToastQueue queue;
        queue.enqueue(ToastKind::Success, QStringLiteral("Saved"));
        QTest::qWait(200);
        QVERIFY(queue.current());
        // Polls with a generous limit, so a slow machine does not fail the test.
        QTRY_VERIFY_WITH_TIMEOUT(!queue.current(), 5000);
    }
};

QTEST_GUILESS_MAIN(ToastQueueTest)
#include "toast_queue_test.moc"
