// The printer-error dialog and the screen reporter of the print operations, driven as a cashier
// would: the dialog's line, its actions, the settings page over it, reports whose screen is gone,
// and pictures at desktop and phone width in English and Arabic.
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/rich_paragraph.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/toast_card.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/printer_home_page.h"
#include "printing/screens/printer_home_page_m.h"
#include "printing/screens/screen_print_reporter.h"
#include "support/event_turns.h"
#include "support/manual_toast_scheduler.h"
#include "support/printer_listener.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using kv::AlertDialogPanel;
using kv::CustomAlertDialog;
using kv::Navigator;

namespace {

using kvtest::t;

// An application window: a navigator with one page, and a messenger on a hand-moved clock.
struct Window {
    QWidget widget;
    Navigator* navigator = new Navigator;
    QWidget* page = new QWidget;
    // The overlay takes ownership of the clock at the end of the constructor; this field keeps a
    // plain pointer to it, so nothing else may delete it.
    kvtest::ManualToastScheduler* clock = new kvtest::ManualToastScheduler;

    explicit Window(QSize size = kvtest::desktopWindow,
                    Qt::LayoutDirection direction = Qt::LeftToRight) {
        auto* layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        // A plain child widget paints no background of its own, so the white is set in the palette
        // and the fill is switched on here; without it the pictures would show whatever lies
        // behind the page.
        page->setAutoFillBackground(true);
        QPalette colours = page->palette();
        colours.setColor(QPalette::Window, Qt::white);
        page->setPalette(colours);
        auto* pageLayout = new QVBoxLayout(page);
        auto* title = new QLabel(direction == Qt::RightToLeft ? t("الطابعات") : t("Orders"));
        title->setFont(KitFonts::poppins(22, 600));
        pageLayout->addWidget(title);
        pageLayout->addStretch(1);
        navigator->push(page);
        kvtest::stage(&widget, size, direction);
        ToastOverlay::install(&widget, std::unique_ptr<ToastScheduler>(clock));
    }
    AlertDialogPanel* dialog() const {
        return navigator->findChild<AlertDialogPanel*>(t("printerErrorAlertDialog"));
    }
    ToastCard* toast() {
        return qobject_cast<ToastCard*>(ToastOverlay::of(&widget)->currentView());
    }
    // Lets one turn of events pass and runs the deferred deletes, which the tests need before they
    // check that a closed route or dialog is gone.
    void settle() const { kvtest::settle(1, kvtest::Deletes::AfterEach); }
};

QPushButton* button(const QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(t(name));
}

} // namespace

class PrintReporterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }
    // Runs after each data row, failed ones included, so a right-to-left picture does not turn the
    // windows of the rows that follow.
    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    // The id is outside text: markup in it is shown as typed, in the primary colour.
    void message_data() {
        QTest::addColumn<QString>("printerId");
        QTest::newRow("address") << t("192.168.1.50");
        QTest::newRow("markup") << t("<b>Bar</b>");
        // This row mixes an escape with a tag: a line that parsed markup would show a bare
        // ampersand and a break, and both the text and the colour positions counted from its
        // length would differ.
        QTest::newRow("entity") << t("Kitchen &amp; <br/>Grill");
        QTest::newRow("empty") << QString();
    }
    void message() {
        QFETCH(QString, printerId);
        Window w;
        QVERIFY(CustomAlertDialog().showPrinterErrorAlertDailog(w.page, printerId));
        auto* line = w.dialog()->findChild<kv::RichParagraph*>(t("printerErrorMessage"));
        QVERIFY(line);
        QCOMPARE(line->plainText(), t("Please Check ") + printerId + t(" Printer!"));
        const int start = int(t("Please Check ").size());
        QCOMPARE(line->colorAt(0), QColor(Qt::black));
        // With an empty id the two ends would be 13 and 12, neither of them part of an id, so its
        // colour is checked only when there is one.
        if (!printerId.isEmpty()) {
            QCOMPARE(line->colorAt(start), CustomColors().primaryColor);
            QCOMPARE(line->colorAt(start + int(printerId.size()) - 1), CustomColors().primaryColor);
        }
        // The character right after the id is a space, so one more is added to reach the "P" of
        // "Printer!": 13 + 12 + 1 = 26 for the address row.
        QCOMPARE(line->colorAt(start + int(printerId.size()) + 1), QColor(Qt::black));
        QVERIFY(w.dialog()->findChild<SvgPicture*>(t("printerErrorPicture"))->isValid());
        // Left to right: the red "Close", then "Printer Setting".
        QPushButton* close = button(w.dialog(), "printerErrorClose");
        QPushButton* settings = button(w.dialog(), "printerErrorSettings");
        QCOMPARE(close->text(), t("Close"));
        QCOMPARE(settings->text(), t("Printer Setting"));
        // Each button's x is relative to its own parent, so both are mapped to the dialog before
        // they are compared.
        QVERIFY(close->mapTo(w.dialog(), QPoint()).x() < settings->mapTo(w.dialog(), QPoint()).x());
    }

    void closes_data() {
        QTest::addColumn<bool>("viaButton");
        QTest::newRow("Close") << true;
        QTest::newRow("tap outside") << false;
    }
    void closes() {
        QFETCH(bool, viaButton);
        Window w;
        // A guarded pointer: it turns null when the route object is destroyed, which the last
        // check uses to tell a destroyed route from one merely taken off the stack.
        QPointer<kv::Route> route =
            CustomAlertDialog().showPrinterErrorAlertDailog(w.page, t("P1"));
        QVERIFY(route);
        QCOMPARE(w.navigator->depth(), 2);
        w.settle();
        if (viaButton) {
            QTest::mouseClick(button(w.dialog(), "printerErrorClose"), Qt::LeftButton);
        } else {
            // Takes the widget that a tap in the corner would hit. The ancestor check stops the
            // test if the dialog ever grows to cover that point, where the tap would land inside
            // it and prove nothing about tapping outside.
            QWidget* barrier = w.navigator->childAt(QPoint(5, 5));
            QVERIFY(barrier);
            QVERIFY(!w.dialog()->isAncestorOf(barrier));
            QTest::mouseClick(barrier, Qt::LeftButton, {},
                              barrier->mapFrom(w.navigator, QPoint(5, 5)));
        }
        w.settle();
        QCOMPARE(w.navigator->depth(), 1);
        QVERIFY(!w.dialog());
        QVERIFY(!route);
    }

    // The settings page opens over the dialog, in the layout's variant, and going back finds the
    // dialog where it was.
    void settingsPage_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("desktop") << kvtest::desktopWindow << t("kv::PrinterHomePage");
        QTest::newRow("phone") << kvtest::phoneWindow << t("kv::PrinterHomePageM");
    }
    void settingsPage() {
        QFETCH(QSize, size);
        QFETCH(QString, pageClass);
        // The real settings page reads the preferences and the printer store.
        kvtest::TestFolders folders;
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        // Declared before the window, so it is destroyed after it: the settings page goes while
        // the printer store is still registered.
        kv::AppRegistry registry;
        registry.add<kv::PrinterProvider>(t("PrinterProvider"));
        Window w(size);
        QPointer<kv::Route> dialogRoute =
            CustomAlertDialog().showPrinterErrorAlertDailog(w.page, t("P1"));
        w.settle();
        QTest::mouseClick(button(w.dialog(), "printerErrorSettings"), Qt::LeftButton);
        w.settle();
        // Three deep: the page, the dialog and the settings page, which was pushed on top and did
        // not take the dialog's place.
        QCOMPARE(w.navigator->depth(), 3);
        QWidget* top = w.navigator->topRoute()->widget();
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), pageClass);
        QVERIFY(top->isVisible());
        // A covered dialog stays on the stack but is not drawn, so being active and being visible
        // are checked apart.
        QVERIFY(dialogRoute && dialogRoute->isActive());
        QVERIFY(!w.dialog()->isVisible());

        QVERIFY(w.navigator->pop());
        w.settle();
        QCOMPARE(w.navigator->depth(), 2);
        QCOMPARE(w.navigator->topRoute(), dialogRoute.data());
        QVERIFY(w.dialog()->isVisible());
        kv::AppPref::resetForTests();
    }

    // A report reaches the screen that asked while it lives, and the window once it is gone.
    void reporter_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("contextGone");
        for (const char* report : {"noPrinterFound", "printerFailed", "toast"})
            for (bool gone : {false, true})
                QTest::addRow("%s, %s", report, gone ? "context deleted" : "context alive")
                    << t(report) << gone;
    }
    void reporter() {
        QFETCH(QString, report);
        QFETCH(bool, contextGone);
        Window w;
        // The screen that started the print: a dialog of its own, closed before the print ends.
        auto* caller = new QWidget;
        QPointer<kv::Route> callerRoute = w.navigator->push(caller, kv::RouteKind::Dialog);
        // The reporter is made while the caller still lives and loses it only afterwards, the
        // order that a long print meets.
        kv::ScreenPrintReporter reporter(caller);
        if (contextGone) {
            callerRoute->close();
            // The close alone may leave the route waiting for deletion, so the deletes are run and
            // the null pointer then proves that the context is really gone.
            w.settle();
            QVERIFY(!callerRoute);
        }
        if (report == t("noPrinterFound")) {
            reporter.noPrinterFound();
            QVERIFY(w.toast());
            QCOMPARE(w.toast()->message(), t("No Printer Found!"));
            QCOMPARE(w.toast()->objectName(), t("failedCustomToast"));
        } else if (report == t("toast")) {
            reporter.toast(t("Error : Printer connection timeout"));
            QVERIFY(w.toast());
            QCOMPARE(w.toast()->message(), t("Error : Printer connection timeout"));
            QCOMPARE(w.toast()->objectName(), t("customToast"));
        } else {
            // Only this report opens a dialog. It must be the top route in both rows, so above the
            // caller's own dialog while that one is still open.
            reporter.printerFailed(t("10.0.0.9"));
            w.settle();
            QVERIFY(w.dialog());
            QCOMPARE(w.navigator->topRoute()->widget(), w.dialog());
            QVERIFY(
                w.dialog()->findChild<kv::RichParagraph*>()->plainText().contains(t("10.0.0.9")));
        }
    }

    // A whole print whose screen closes while a network printer keeps it waiting: the dialog
    // naming that printer opens over the application's window all the same.
    void printWhoseScreenClosed() {
        kvtest::TestFolders folders;
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        kvtest::PrinterListener stalling;
        stalling.setMode(kvtest::PrinterListener::Mode::StallConnect);
        QVERIFY(stalling.listen());
        using kv::PrinterRecord;
        // The record says port 9100; the port that the listener really opened goes to the provider
        // in the network settings below.
        kv::AppPref::setPrinterList(
            {PrinterRecord(stalling.host(), PrinterRecord::lanType(), t("9100")).toText()});
        kv::PrinterProvider printing;
        printing.setReporterFactory([](QWidget* context) -> std::unique_ptr<kv::PrintReporter> {
            return std::make_unique<kv::ScreenPrintReporter>(context);
        });
        printing.setNetworkSettings({stalling.port(), 300, 10});
        Window w;
        w.widget.activateWindow();
        auto* caller = new QWidget;
        QPointer<kv::Route> callerRoute = w.navigator->push(caller, kv::RouteKind::Dialog);
        const nlohmann::ordered_json order = {{"subtotal_amount", "10.00"},
                                              {"total_amount", "10.00"}};
        // A QCoro task starts at the call and runs to its first suspension, so the print has begun
        // with a live caller before the next line closes it.
        auto print = printing.printBill(caller, t("7"), order, true);
        callerRoute->close();
        w.settle();
        QVERIFY(!callerRoute);
        QCoro::waitFor(std::move(print));
        w.settle();
        QVERIFY(w.dialog());
        QVERIFY(w.dialog()->findChild<kv::RichParagraph*>()->plainText().contains(stalling.host()));
        kv::AppPref::resetForTests();
    }

    // With no window left at all the reports go nowhere, quietly.
    void reporterWithoutWindow() {
        auto* caller = new QWidget;
        kv::ScreenPrintReporter reporter(caller);
        // Deleted directly, with no window or navigator built in this test, so the reporter has
        // neither a context nor a window to turn to.
        delete caller;
        QVERIFY(!kv::ScreenPrintReporter::mainWindow());
        // Qt Test needs an expected warning announced before it is logged, and fails the test if
        // it never comes, so all three reports are shown to reach their warning. The first text is
        // "No window to show No Printer Found! on".
        for (const char* what : {"No Printer Found!", "the printer-error dialog", "a print toast"})
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(t("No window to show ") + t(what) + t(" on")));
        reporter.noPrinterFound();
        reporter.printerFailed(t("P1"));
        reporter.toast(t("Error : x"));
    }

    void snapshot_data() { kvtest::addSnapshotRows({t("printerError")}); }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        // Set before the window is built, so the widgets are made under the right direction;
        // cleanup() puts it back.
        QApplication::setLayoutDirection(dir);
        Window w(size, dir);
        CustomAlertDialog().showPrinterErrorAlertDailog(w.page, t("192.168.1.87"));
        w.settle();
        const auto saved = kvtest::saveSnapshot(&w.widget, kvtest::snapshotName(kind, size, dir));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated meta-object code has
// to be included below the class.
QTEST_MAIN(PrintReporterTest)
#include "print_reporter_test.moc"
