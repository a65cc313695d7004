#include "foundation/screens/navigator.h"

#include "foundation/screens/bottom_sheet.h"
#include "foundation/screens/cashier_drawer.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using kv::CashierDrawer;
using kv::Navigator;
using kv::Route;
using kv::RouteKind;

namespace {

QWidget* named(const QString& name) {
    auto* widget = new QLabel(name);
    widget->setObjectName(name);
    return widget;
}

QStringList names(const Navigator& navigator) {
    QStringList out;
    const auto routes = navigator.routes();
    for (Route* route : routes)
        out << route->widget()->objectName();
    return out;
}

// A window holding a navigator, shown and active, as the application's window is.
struct BackWindow {
    QWidget window;
    Navigator* navigator = new Navigator;
    BackWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.resize(800, 600);
        navigator->push(named(QStringLiteral("home")));
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    // Escape as a keyboard gives it: to the window, whatever has the focus.
    void pressEscape() {
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
    }
};

} // namespace

class NavigatorTest : public QObject {
    Q_OBJECT
private slots:
    void pushReplacePop() {
        Navigator navigator;
        navigator.resize(800, 600);
        navigator.show();
        navigator.push(named(QStringLiteral("a")));
        QPointer<Route> b = navigator.push(named(QStringLiteral("b")));
        QPointer<QWidget> bWidget = b->widget();
        QCOMPARE(names(navigator), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(!navigator.routes().first()->widget()->isVisible()); // covered by a page

        QSignalSpy bClosed(b.data(), &Route::closed);
        navigator.pushReplacement(named(QStringLiteral("c")));
        QCOMPARE(names(navigator), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(bClosed.count(), 1);
        QTRY_VERIFY(!bWidget); // the navigator deletes what leaves it

        QVERIFY(navigator.pop(QStringLiteral("done")));
        QCOMPARE(names(navigator), QStringList{QStringLiteral("a")});
        QVERIFY(navigator.topRoute()->widget()->isVisible());
        // The last route stays: an empty window helps nobody.
        QVERIFY(!navigator.pop());
        QCOMPARE(navigator.depth(), 1);
    }

    void deletedWidgetTakesItsRoute() {
        Navigator navigator;
        navigator.resize(800, 600);
        navigator.show();
        navigator.push(named(QStringLiteral("a")));
        Route* b = navigator.push(named(QStringLiteral("b")));
        auto* sheet = named(QStringLiteral("sheet"));
        navigator.push(sheet, RouteKind::BottomSheet);
        delete b->widget();
        delete sheet;
        QCOMPARE(names(navigator), QStringList{QStringLiteral("a")});
        QVERIFY(navigator.topRoute()->widget()->isVisible());
    }

    void pushAndRemoveUntil() {
        Navigator navigator;
        navigator.push(named(QStringLiteral("a")));
        navigator.push(named(QStringLiteral("b")));
        navigator.push(named(QStringLiteral("sheet")), RouteKind::BottomSheet);
        navigator.pushAndRemoveUntil(named(QStringLiteral("c")), [](const Route& route) {
            return route.widget()->objectName() == QStringLiteral("a");
        });
        QCOMPARE(names(navigator), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));

        navigator.pushAndRemoveUntil(named(QStringLiteral("home")), kv::removeAllRoutes);
        QCOMPARE(names(navigator), QStringList{QStringLiteral("home")});
    }

    // A caller closes the dialog it opened; a dialog opened later on top of it stays.
    void closingOwnRouteLeavesTheTopAlone() {
        Navigator navigator;
        navigator.resize(800, 600);
        navigator.show();
        navigator.push(named(QStringLiteral("page")));
        auto* progress = named(QStringLiteral("progress"));
        auto* inside = new QLabel(progress);
        QPointer<Route> progressRoute = navigator.push(progress, RouteKind::Dialog);
        navigator.push(named(QStringLiteral("alert")), RouteKind::Dialog);

        QSignalSpy closed(progressRoute.data(), &Route::closed);
        QCOMPARE(Navigator::routeOf(inside), progressRoute.data());
        QVERIFY(Navigator::closeOwnRoute(inside, 7));
        QCOMPARE(names(navigator), (QStringList{QStringLiteral("page"), QStringLiteral("alert")}));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first(), QVariant(7));
        QCOMPARE(navigator.topRoute()->widget()->objectName(), QStringLiteral("alert"));
        QVERIFY(navigator.topRoute()->widget()->isVisible());
        // The page under the dialogs stays in view.
        QVERIFY(navigator.routes().first()->widget()->isVisible());
        // Closing it again is refused instead of closing whatever is on top.
        QVERIFY(!progressRoute || !progressRoute->close());
        QCOMPARE(navigator.depth(), 2);
    }

    void finishedDialogClosesItsRoute() {
        Navigator navigator;
        navigator.push(named(QStringLiteral("page")));
        auto* dialog = new QDialog;
        Route* route = navigator.push(dialog, RouteKind::Dialog);
        QVERIFY(!dialog->isWindow()); // shown inside the application's window
        QSignalSpy closed(route, &Route::closed);
        dialog->accept();
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(closed.first().first(), QVariant(int(QDialog::Accepted)));
    }

    void barrierClickClosesOnlyDismissibleOverlays() {
        Navigator navigator;
        navigator.resize(800, 600);
        navigator.show();
        navigator.push(named(QStringLiteral("page")));
        auto* sheet = named(QStringLiteral("sheet"));
        sheet->setFixedHeight(200);
        navigator.push(sheet, RouteKind::BottomSheet, true);
        QCOMPARE(sheet->geometry(), QRect(0, 400, 800, 200));
        QWidget* barrier = sheet->parentWidget();
        // A press on the sheet's own text reaches the barrier unused; it must not dismiss.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(navigator.depth(), 2);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(400, 100));
        QCOMPARE(navigator.depth(), 1);

        auto* dialog = named(QStringLiteral("dialog"));
        navigator.push(dialog, RouteKind::Dialog, false);
        QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(navigator.depth(), 2);
    }

    // A dialog or sheet whose content grows while it is open (an error line shown under a field)
    // is placed anew at its new size, so nothing in it is squeezed.
    void growingOverlayIsPlacedAnew() {
        Navigator navigator;
        navigator.resize(800, 600);
        navigator.show();
        navigator.push(named(QStringLiteral("page")));
        for (RouteKind kind : {RouteKind::Dialog, RouteKind::BottomSheet}) {
            auto* panel = new QWidget;
            auto* column = new QVBoxLayout(panel);
            auto* field = new QLabel(QStringLiteral("field"));
            field->setFixedHeight(100);
            auto* error = new QLabel(QStringLiteral("error"));
            error->setFixedHeight(60);
            error->hide();
            column->addWidget(field);
            column->addWidget(error);
            Route* route = navigator.push(panel, kind, true);
            const int before = panel->height();
            error->show();
            QTRY_COMPARE(panel->height(), before + 60 + column->spacing());
            QVERIFY(error->geometry().top() >= field->geometry().bottom());
            QCOMPARE(panel->geometry().bottom(),
                     kind == RouteKind::BottomSheet ? 599 : (600 + panel->height()) / 2 - 1);
            route->close();
        }
    }

    // Escape is the back action of the top route, whichever route that is and wherever the
    // focus lies: a pushed page closes, a dismissible dialog or sheet closes with the answer it
    // gives going back, and what its own kind keeps (the last route, a dialog a tap beside it
    // does not close, a frame with a drawer) stays.
    void escapeGoesBackOnTheTopRoute_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("page") << int(RouteKind::Page) << false << false << true;
        QTest::newRow("frame with a drawer") << int(RouteKind::Page) << false << true << false;
        QTest::newRow("dialog") << int(RouteKind::Dialog) << true << false << true;
        QTest::newRow("busy dialog") << int(RouteKind::Dialog) << false << false << false;
        QTest::newRow("sheet") << int(RouteKind::BottomSheet) << true << false << true;
        QTest::newRow("sheet, not dismissible")
            << int(RouteKind::BottomSheet) << false << false << false;
    }
    void escapeGoesBackOnTheTopRoute() {
        QFETCH(int, kind);
        QFETCH(bool, dismissible);
        QFETCH(bool, drawer);
        QFETCH(bool, closes);
        BackWindow screen;
        auto* route = new QWidget;
        route->setObjectName(QStringLiteral("route"));
        auto* field = new QLineEdit(route); // the focus inside the route changes nothing
        route->setMinimumSize(300, 200);
        CashierDrawer* frameDrawer = drawer ? new CashierDrawer(route, false, 200) : nullptr;
        Route* pushed = screen.navigator->push(route, RouteKind(kind), dismissible);
        pushed->setBackResult(QStringLiteral("went back"));
        QSignalSpy closed(pushed, &Route::closed);
        field->setFocus();
        if (frameDrawer) {
            frameDrawer->open();
            screen.pressEscape();
            QVERIFY(!frameDrawer->isOpen()); // an open drawer goes first
            QCOMPARE(screen.navigator->depth(), 2);
        }

        screen.pressEscape();
        QCOMPARE(screen.navigator->depth(), closes ? 1 : 2);
        QCOMPARE(closed.count(), closes ? 1 : 0);
        if (closes && kind != int(RouteKind::Page))
            QCOMPARE(closed.first().first(), QVariant(QStringLiteral("went back")));

        // The last route never goes.
        if (closes) {
            screen.pressEscape();
            QCOMPARE(names(*screen.navigator), QStringList{QStringLiteral("home")});
        }
    }

    // What lies over a page takes the key before it: a kit overlay over the window, a root built
    // anew inside a route (its own navigator answers, the one around it is left alone), and a
    // page that answers the back action itself.
    void escapeReachesWhatIsOnTop() {
        BackWindow screen;
        auto* page = named(QStringLiteral("page"));
        screen.navigator->push(page);

        // A sheet of the kit over the whole window closes; the page under it stays.
        QPointer<BottomSheet> sheet = new BottomSheet(&screen.window);
        sheet->setContent(named(QStringLiteral("sheetContent")));
        sheet->open();
        screen.pressEscape();
        QTRY_VERIFY(!sheet);
        QCOMPARE(screen.navigator->depth(), 2);

        // A new root in a route: its pages go back, the stack around it does not move.
        auto* root = new QWidget;
        root->setObjectName(QStringLiteral("root"));
        auto* inner = new Navigator(root);
        auto* rootLayout = new QVBoxLayout(root);
        rootLayout->addWidget(inner);
        screen.navigator->push(root);
        inner->push(named(QStringLiteral("landing")));
        inner->push(named(QStringLiteral("innerPage")));
        screen.pressEscape();
        QCOMPARE(names(*inner), QStringList{QStringLiteral("landing")});
        QCOMPARE(screen.navigator->depth(), 3);
        screen.pressEscape();
        QCOMPARE(names(*inner), QStringList{QStringLiteral("landing")});
        QCOMPARE(screen.navigator->depth(), 3);
        QVERIFY(screen.navigator->topRoute()->close());

        // A page with its own answer keeps its route; the answer runs once per press.
        int asked = 0;
        Navigator::setBackHandler(page, [&asked] { ++asked; });
        screen.pressEscape();
        QCOMPARE(asked, 1);
        QCOMPARE(screen.navigator->depth(), 2);
        // A dialog over it answers first.
        screen.navigator->push(named(QStringLiteral("dialog")), RouteKind::Dialog, true);
        screen.pressEscape();
        QCOMPARE(asked, 1);
        QCOMPARE(screen.navigator->depth(), 2);
    }
};

QTEST_MAIN(NavigatorTest)
#include "navigator_test.moc"
