// The owner pages' footer: printer and server status as the state objects have them, the clock,
// and Home leaving the owner home as the only page.
#include "app_run.h"
#include "foundation/connectivity_source.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"
#include "foundation/screens/kit_fonts.h"
#include "printing/printer_provider.h"
#include "support/event_turns.h"

#include <QLabel>
#include <QPushButton>

using kv::AppPref;

namespace {

using kvtest::t;

// An owner page: content above, the footer as its bottom bar.
QWidget* ownerPage(kv::CustomBottomNavigationBar*& footer) {
    // The page is made without a parent. The footer goes back through the reference parameter,
    // while the layout makes it a child of the page, so it dies with the page and a caller must
    // not delete it.
    auto* page = new QWidget;
    page->setObjectName(t("ManageMenu"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare height, which leaves the footer at the bottom edge.
    layout->addStretch(1);
    footer = new kv::CustomBottomNavigationBar;
    layout->addWidget(footer);
    return page;
}

// Finds the label by its object name and reads the palette role a QLabel draws its text in. The
// result of the search is used at once, so the name must belong to a label inside the footer.
QColor colourOf(const kv::CustomBottomNavigationBar* footer, const char* label) {
    return footer->findChild<QLabel*>(QString::fromLatin1(label))
        ->palette()
        .color(QPalette::WindowText);
}

} // namespace

class FooterStatusTest : public QObject {
    Q_OBJECT

    kv::ManualConnectivitySource* m_source = nullptr;
    // The provider's clock reads this member at each call, so assigning to it moves the provider's
    // time without any waiting.
    QDateTime m_now;

    // The run's GeneralProvider hears connectivity from a hand-driven source and reads a clock
    // the test sets.
    bool open(kvtest::AppRun& run) {
        if (!run.open()) return false;
        // The raw pointer stays here for deliver(), while ownership passes to the provider when
        // the factory below runs. The factory must therefore run at most once per open(), and the
        // pointer is good only as long as that provider lives.
        m_source = new kv::ManualConnectivitySource;
        // Two seconds before ten, so that a small step crosses both a minute and an hour.
        m_now = QDateTime(QDate(2025, 3, 14), QTime(9, 59, 58));
        run.registry->add<kv::GeneralProvider>(t("GeneralProvider"), [this] {
            return std::make_unique<kv::GeneralProvider>(
                std::unique_ptr<kv::ConnectivitySource>(m_source), [this] { return m_now; });
        });
        return true;
    }

private slots:
    void initTestCase() { KitFonts::install(); }

    void printerStatus_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QString>("status");
        QTest::newRow("none saved") << QStringList() << t("Disconnected");
        // No printer page has loaded the list in this run: the footer loads it when first shown.
        QTest::newRow("one saved")
            << QStringList{t(R"({"printerName":"Counter"})")} << t("Connected");
    }
    void printerStatus() {
        QFETCH(QStringList, saved);
        QFETCH(QString, status);
        kvtest::AppRun run;
        QVERIFY(open(run));
        // The list has to be stored before the page is shown, since the first showing is when the
        // footer loads it.
        AppPref::setPrinterList(saved);
        kv::CustomBottomNavigationBar* footer = nullptr;
        run.show(kvtest::desktopWindow, ownerPage(footer));
        QCOMPARE(footer->printerStatusText(), status);
        QCOMPARE(
            colourOf(footer, "footerPrinterStatusText"),
            QColor::fromRgba(saved.isEmpty() ? MaterialColors::red500 : MaterialColors::green500));

        // A printer page saving the first printer, or removing the last one, shows at once.
        AppPref::setPrinterList(saved.isEmpty() ? QStringList{t("{}")} : QStringList());
        // Changing the preference is not enough here: the provider reads the list again on this
        // call, and the footer is compared straight after it, with no event turn between.
        kv::AppRegistry::get<kv::PrinterProvider>().fetchPrinterList();
        // The expectation is the reverse of the row's first status: "none saved" now holds one
        // entry and reads Connected, "one saved" is now empty and reads Disconnected.
        QCOMPARE(footer->printerStatusText(), saved.isEmpty() ? t("Connected") : t("Disconnected"));
    }

    void serverStatusFollowsConnectivity() {
        kvtest::AppRun run;
        QVERIFY(open(run));
        kv::CustomBottomNavigationBar* footer = nullptr;
        run.show(kvtest::desktopWindow, ownerPage(footer));
        auto& general = kv::AppRegistry::get<kv::GeneralProvider>();
        // Nothing has been delivered by hand yet, so the first Online is what the footer shows
        // after this check.
        general.checkNetwork();
        const QColor green = QColor::fromRgba(MaterialColors::green500);
        // Offline has a darker red of its own, not the red500 of a disconnected printer.
        const QColor darkRed = QColor::fromRgba(0xFF750000);
        QCOMPARE(footer->serverStatusText(), t("Online"));
        QCOMPARE(colourOf(footer, "footerServerStatusText"), green);

        // kind delivered, then what the footer shows
        const QList<QPair<QString, QString>> steps{{t("none"), t("Offline")},
                                                   {t("wifi"), t("Online")},
                                                   {t("none"), t("Offline")},
                                                   {t("mobile"), t("Online")}};
        // The steps alternate between offline and online, so every delivery changes the status,
        // and both wifi and mobile are seen to count as online.
        for (const auto& [kind, shown] : steps) {
            m_source->deliver(kind);
            QCOMPARE(footer->serverStatusText(), shown);
            QCOMPARE(colourOf(footer, "footerServerStatusText"),
                     shown == t("Online") ? green : darkRed);
        }
    }

    void clockShowsTheSharedTime() {
        kvtest::AppRun run;
        QVERIFY(open(run));
        kv::CustomBottomNavigationBar* footer = nullptr;
        run.show(kvtest::desktopWindow, ownerPage(footer));
        QCOMPARE(footer->clockText(), kv::GeneralProvider::clockText(m_now));
        m_now = m_now.addSecs(3); // past the turn of the minute
        // The footer takes up the new time on a later event turn, so the comparison is retried
        // while events run.
        QTRY_COMPARE(footer->clockText(), kv::GeneralProvider::clockText(m_now));
        // The line above uses the provider's own formatter on both sides; this fixed text checks
        // the format itself. 09:59:58 plus 3 seconds is 10:00:01, shown as 10:00 AM.
        QCOMPARE(footer->clockText(), t("14 Mar 2025 10:00 AM"));
    }

    void homeLeavesOnlyTheOwnerHome() {
        kvtest::AppRun run;
        QVERIFY(open(run));
        run.show(kvtest::desktopWindow);
        kv::CustomBottomNavigationBar* footer = nullptr;
        // A page between the first one and the owner page makes the depth 3, so Home has to take
        // off two pages; going back by one would leave 2 and fail.
        run.navigator->push(new QWidget);
        run.navigator->push(ownerPage(footer));
        QCOMPARE(run.navigator->depth(), 3);
        QTest::mouseClick(footer->findChild<QPushButton*>(t("footerHomeButton")), Qt::LeftButton);
        QCOMPARE(run.navigator->depth(), 1);
        // The depth alone does not tell which page was left, so its class is checked too.
        QCOMPARE(run.topClass(), t("AdminDashboardPage"));
    }
};

QTEST_MAIN(FooterStatusTest)
#include "footer_status_test.moc"
