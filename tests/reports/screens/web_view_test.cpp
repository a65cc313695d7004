// The report pages in the real web engine, offscreen: the sandbox rule, desktop web windows and
// the phone report page loading the local back end's report pages, and keeping to that back end
// when a report page links elsewhere.
#include "reports_screens_fixture.h"

#include "shell/screens/contact_info_card.h"
#include "support/window_input.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace reportstest;

namespace {

constexpr int engineTimeoutMs = 30000;

// The variable as the environment holds it, and back as it was when the test ends.
struct SandboxVariable {
    const char* name = "QTWEBENGINE_DISABLE_SANDBOX";
    bool wasSet = qEnvironmentVariableIsSet(name);
    QByteArray was = qgetenv(name);
    ~SandboxVariable() {
        if (wasSet)
            qputenv(name, was);
        else
            qunsetenv(name);
    }
};

// What a script in the page answers, once it has run.
QVariant evaluate(QWebEnginePage* page, const QString& script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [result](const QVariant& value) { *result = value; });
    if (!QTest::qWaitFor([result] { return result->has_value(); }, engineTimeoutMs)) return {};
    return **result;
}

// A report page with a link to another address and one to the next report on the same server,
// each a block a click can hit.
QByteArray pageWithLinks(const QString& away, const QString& awayWindow, const QString& next) {
    return (t("<!DOCTYPE html><html><head><title>Links</title></head><body style='margin:0'>"
              "<a id='away' href='%1' style='display:block;height:80px'>Away</a>"
              "<a id='awayWindow' href='%2' target='_blank' style='display:block;height:80px'>"
              "Away in a window</a>"
              "<a id='next' href='%3' style='display:block;height:80px'>Next</a>"
              "</body></html>")
                .arg(away, awayWindow, next))
        .toUtf8();
}

// Where the element is drawn in the view, from the page's own layout.
QPoint centreOf(QWebEngineView* view, const QString& id) {
    const QVariant box = evaluate(
        view->page(), t("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                        "return [r.left+r.width/2, r.top+r.height/2];})()")
                          .arg(id));
    const QVariantList xy = box.toList();
    if (xy.size() != 2) return {};
    return QPoint(int(xy[0].toDouble()), int(xy[1].toDouble()));
}

} // namespace

class WebViewTest : public QObject {
    Q_OBJECT
public:
    // Before the application object: the engine reads these when it starts.
    static void initMain() { kv::prepareWebEngine(); }

private slots:
    void sandboxRule_data();
    void sandboxRule();
    void backEndServesEveryReport();
    void desktopTapsOpenRealWindows();
    void reportPageLoadsWhenShown_data();
    void reportPageLoadsWhenShown();
    void linksElsewhereOpenInTheBrowser_data();
    void linksElsewhereOpenInTheBrowser();
};

void WebViewTest::sandboxRule_data() {
    QTest::addColumn<uid_t>("user");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<kv::WebEngineSandbox>("outcome");
    QTest::addColumn<bool>("variableSet");
    QTest::addColumn<QString>("line"); // the one diagnostic line, if any
    const QString off = t("Running as root: the web engine's sandbox is off");
    const QString kept = t("The web engine's sandbox stays on: it is only turned off for root");
    QTest::newRow("root") << uid_t(0) << false << kv::WebEngineSandbox::OffForRoot << true << off;
    QTest::newRow("root, already asked")
        << uid_t(0) << true << kv::WebEngineSandbox::OffForRoot << true << off;
    QTest::newRow("user") << uid_t(1000) << false << kv::WebEngineSandbox::On << false << QString();
    QTest::newRow("user asking it off")
        << uid_t(1000) << true << kv::WebEngineSandbox::KeptOnForUser << false << kept;
}

void WebViewTest::sandboxRule() {
    QFETCH(uid_t, user);
    QFETCH(bool, preset);
    QFETCH(kv::WebEngineSandbox, outcome);
    QFETCH(bool, variableSet);
    QFETCH(QString, line);
    SandboxVariable variable;
    if (preset)
        qputenv(variable.name, "1");
    else
        qunsetenv(variable.name);
    if (!line.isEmpty()) QTest::ignoreMessage(QtDebugMsg, line.toUtf8().constData());
    QCOMPARE(kv::applyWebEngineSandboxRule(user), outcome);
    QCOMPARE(qEnvironmentVariableIsSet(variable.name), variableSet);
    if (variableSet) QCOMPARE(qgetenv(variable.name), QByteArray("1"));
}

// Every report of the menus has its page; another name is not found.
void WebViewTest::backEndServesEveryReport() {
    ReportsRun run;
    QNetworkAccessManager network;
    const auto statusOf = [&](const QString& path, QByteArray* type) {
        std::unique_ptr<QNetworkReply> reply(
            network.get(QNetworkRequest(QUrl(run.reportAddress(path, t("101"))))));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000)) return -1;
        if (type) *type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    for (const kv::ReportEntry& entry : kv::ReportTable::entries()) {
        QByteArray type;
        QCOMPARE(statusOf(entry.path, &type), 200);
        QCOMPARE(type, QByteArray("text/html; charset=utf-8"));
    }
    QCOMPARE(statusOf(t("SalesByWeather"), nullptr), 404);
}

// The default windows: one real top-level web view per tap, 1280 x 720 with an empty title,
// showing the server's page; the menu stays.
void WebViewTest::desktopTapsOpenRealWindows() {
    ReportsRun run;
    kv::WebWindowFactory::setOpener({});
    run.openMenu(Layout::Desktop);
    run.click(run.tile(t("DailyClosingReport")));
    run.click(run.tile(t("DailyClosingReport")));
    const QList<QWebEngineView*> windows = kv::WebWindowFactory::openWindows();
    QCOMPARE(windows.size(), 2);
    QVERIFY(windows.first() != windows.last());
    const QString title = kvtest::reportPageTitle(t("DailyClosingReport"), t("101"));
    for (QWebEngineView* window : windows) {
        QVERIFY(window->isWindow());
        QVERIFY(window->isVisible());
        QCOMPARE(window->objectName(), t("reportWebWindow"));
        QCOMPARE(window->size(), QSize(1280, 720));
        QTRY_COMPARE_WITH_TIMEOUT(window->title(), title, engineTimeoutMs);
        QCOMPARE(window->url().toString(QUrl::FullyEncoded),
                 run.reportAddress(t("DailyClosingReport"), t("101")));
        QCOMPARE(window->windowTitle(), QString());
    }
    QCOMPARE(run.requestsTo(kvtest::reportPagePath(t("DailyClosingReport"))), 2);
    QCOMPARE(run.routes(), QStringList{t("ReportsPage")});
    // A window closed by hand is gone from the list; the rest close with the run.
    windows.first()->close();
    QTRY_COMPARE(kv::WebWindowFactory::openWindows().size(), 1);
    kv::WebWindowFactory::closeAll();
    QVERIFY(kv::WebWindowFactory::openWindows().isEmpty());
}

void WebViewTest::reportPageLoadsWhenShown_data() {
    QTest::addColumn<QString>("shopId");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("plain shop id") << t("101") << Qt::LeftToRight;
    QTest::newRow("plain shop id, Arabic") << t("101") << Qt::RightToLeft;
    // Encoded in the address and escaped in the page, it arrives and shows as it was stored.
    QTest::newRow("shop id with markup")
        << t("</title><b>Tom & \"Jerry\"</b> #1+2") << Qt::LeftToRight;
}

// The phone tap pushes the page; its view loads the report once the page shows, with one plain
// GET, and shows what the server sent.
void WebViewTest::reportPageLoadsWhenShown() {
    QFETCH(QString, shopId);
    QFETCH(Qt::LayoutDirection, direction);
    ReportsRun run;
    kv::AppPref::setShopId(shopId);
    const QString path = t("GetCustomerList");

    // Made but not shown: nothing loads yet.
    {
        kv::WebViewPage idle(kv::ReportTable::reportAddress(path), t("Customer List "));
        QVERIFY(idle.view()->url().isEmpty());
    }

    run.openMenu(Layout::Phone, direction);
    run.click(run.tile(path));
    kv::WebViewPage* page = run.topWebViewPage();
    QVERIFY(page);
    QCOMPARE(run.labelText("webViewTitle"), t("Customer List "));
    const QString title = kvtest::reportPageTitle(path, shopId);
    QTRY_COMPARE_WITH_TIMEOUT(page->view()->title(), title, engineTimeoutMs);
    QCOMPARE(
        evaluate(page->view()->page(), t("[document.querySelector('h1').textContent,"
                                         " document.querySelectorAll('h1 *').length].join('|')"))
            .toString(),
        title + t("|0"));
    const auto received = run.backend.requestsTo(kvtest::reportPagePath(path));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().method, QByteArray("GET"));
    QCOMPARE(received.first().queryItems.size(), 1);
    QCOMPARE(received.first().queryValue(t("ShopId")), shopId);
    QVERIFY(page->view()->isVisible());
    QVERIFY(page->view()->height() > phoneSize.height() / 2);
    if (shopId == u"101") run.snapshot(t("web_view_page"), phoneSize, direction);
}

void WebViewTest::linksElsewhereOpenInTheBrowser_data() {
    QTest::addColumn<bool>("phone");
    QTest::newRow("phone report page") << true;
    QTest::newRow("desktop report window") << false;
}

// A person taps a link of a report page: one to another server goes to the system's browser and
// the view stays; one to the next report of the first back end loads in the view.
void WebViewTest::linksElsewhereOpenInTheBrowser() {
    QFETCH(bool, phone);
    ReportsRun run;
    // Another server on this machine: same host, another port, so only the port tells them apart.
    kvtest::LocalBackend elsewhere;
    QVERIFY(elsewhere.start());
    const QString away = elsewhere.baseUrl() + t("/offer?from=report");
    const QString awayWindow = elsewhere.baseUrl() + t("/window");
    const QString path = t("GetCustomerList");
    const QString next = t("/ReportsWebView/DailyClosingReport?ShopId=101");
    run.backend.setAnswer(
        kvtest::reportPagePath(path),
        kvtest::Answer::bytes(pageWithLinks(away, awayWindow, next), "text/html; charset=utf-8"));
    QList<QUrl> browser;
    kv::SupportLinks::setOpener([&browser](const QUrl& url) {
        browser << url;
        return true;
    });
    const auto restore = qScopeGuard([] { kv::SupportLinks::resetOpener(); });

    QWebEngineView* view = nullptr;
    std::unique_ptr<QWebEngineView> window;
    if (phone) {
        run.openMenu(Layout::Phone);
        run.click(run.tile(path));
        kv::WebViewPage* page = run.topWebViewPage();
        QVERIFY(page);
        view = page->view();
    } else {
        window.reset(kv::WebWindowFactory::openWebWindow(kv::ReportTable::reportAddress(path)));
        view = window.get();
    }
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), t("Links"), engineTimeoutMs);
    const QUrl report = view->url();

    const QPoint awayAt = centreOf(view, t("away"));
    QVERIFY(!awayAt.isNull());
    kvtest::clickOn(view, awayAt);
    QTRY_COMPARE_WITH_TIMEOUT(browser, QList<QUrl>{QUrl(away)}, engineTimeoutMs);
    // Time for a load that should not happen to show.
    QTest::qWait(500);
    QCOMPARE(view->url(), report);
    QCOMPARE(view->title(), t("Links"));
    QVERIFY(elsewhere.requests().isEmpty());

    // A link that asks for a window of its own goes to the browser too.
    kvtest::clickOn(view, centreOf(view, t("awayWindow")));
    QTRY_COMPARE_WITH_TIMEOUT(browser.size(), 2, engineTimeoutMs);
    QCOMPARE(browser.last(), QUrl(awayWindow));
    QCOMPARE(view->url(), report);

    kvtest::clickOn(view, centreOf(view, t("next")));
    QTRY_COMPARE_WITH_TIMEOUT(
        view->title(), kvtest::reportPageTitle(t("DailyClosingReport"), t("101")), engineTimeoutMs);
    QCOMPARE(view->url().toString(QUrl::FullyEncoded), run.backend.baseUrl() + next);
    QCOMPARE(browser.size(), 2);
    QVERIFY(elsewhere.requests().isEmpty());
    window.reset();
}

QTEST_MAIN(WebViewTest)
#include "web_view_test.moc"
