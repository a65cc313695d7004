// The owner's report road on the real window as main starts it, against the demo shop: the
// dashboard's "Reports" tile, the report menu, and a tile opening a real desktop web window on
// the shop's report page.
#include "app_machine.h"

#include "foundation/screens/kit_fonts.h"
#include "foundation/web_engine_setup.h"
#include "local_backend/report_endpoints.h"
#include "reports/screens/web_window_factory.h"

#include <QCoreApplication>
#include <QImage>
#include <QWebEngineView>

using e2etest::Machine;
using e2etest::t;

// Debian's Qt WebEngine 6.4 frees an object of its engine with a smaller sized delete than it
// was made with whenever a page's contents are torn down; AddressSanitizer's check for exactly
// that is off in this program, which runs the engine; every other check stays on.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

namespace {

// Whether the widget's picture holds anything but white: the engine hands its frames over a
// while after the page has loaded.
bool showsContent(QWidget* widget) {
    const QImage picture = widget->grab().toImage();
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            if (qGray(picture.pixel(x, y)) < 200) return true;
    return false;
}

} // namespace

class ReportsE2eTest : public QObject {
    Q_OBJECT
public:
    // As main does, before the application object: the report windows are real web views.
    static void initMain() { kv::prepareWebEngine(); }

private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }
    void cleanup() { kv::WebWindowFactory::closeAll(); }

    void ownerOpensAReportInAWebWindow() {
        Machine machine;
        QVERIFY(machine.start(kvtest::desktopWindow));
        machine.signInAsDemoOwner(t("AdminDashboardPage"));
        if (QTest::currentTestFailed()) return;
        const std::optional<QString> shopId = kv::AppPref::getShopId();
        QVERIFY(shopId);

        machine.tap("reportsTile");
        QTRY_COMPARE(machine.topName(), t("ReportsPage"));
        machine.settle();
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("reports_menu_demo_shop")));

        machine.click("reportTile_WeightedAverageTrasactions");
        QTRY_COMPARE(kv::WebWindowFactory::openWindows().size(), 1);
        QWebEngineView* window = kv::WebWindowFactory::openWindows().first();
        QTRY_COMPARE_WITH_TIMEOUT(window->title(),
                                  kvtest::reportPageTitle(t("WeightedAverageTrasactions"), *shopId),
                                  30000);
        QCOMPARE(window->url().toString(QUrl::FullyEncoded),
                 machine.backend.baseUrl() +
                     t("/ReportsWebView/WeightedAverageTrasactions?ShopId=") + *shopId);
        QVERIFY(window->isWindow());
        QCOMPARE(window->size(), QSize(1280, 720));
        QCOMPARE(window->windowTitle(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(showsContent(window), 30000);
        QVERIFY(kvtest::saveSnapshot(window, t("report_window_demo_shop")));
        // The menu stays under the window, and its back arrow returns to the dashboard.
        QCOMPARE(machine.topName(), t("ReportsPage"));
        machine.click("reportsBack");
        QTRY_COMPARE(machine.topName(), t("AdminDashboardPage"));
        QCOMPARE(kv::WebWindowFactory::openWindows().size(), 1);
    }
};

QTEST_MAIN(ReportsE2eTest)
#include "reports_e2e_test.moc"
