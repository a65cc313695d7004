// The desktop and phone report menus: the fourteen reports, the address each tile opens with the
// shop id of the moment, the bar titles in each language, the grid's measures, the back arrows,
// and snapshots.
#include "reports_screens_fixture.h"

#include "foundation/screens/kit_fonts.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

using namespace reportstest;

namespace {

QString layoutName(Layout layout) {
    return layout == Layout::Phone ? t("phone") : t("desktop");
}

} // namespace

// The menu tests share one path: a ReportsRun opens a desktop or phone menu, a tile is tapped, and
// the result is read from the recorded windows on the desktop or from the route stack and its web
// view page on the phone. initMain() has to be static and public, since QTEST_MAIN calls it before
// the application object exists, which is when the web engine must be prepared.
class ReportsMenuTest : public QObject {
    Q_OBJECT
public:
    // The phone menu's taps make real web views.
    static void initMain() { kv::prepareWebEngine(); }

private slots:
    void everyReport_data();
    void everyReport();
    void shopIdOfTheTap_data();
    void shopIdOfTheTap();
    void barTitles_data();
    void barTitles();
    void gridMeasures_data();
    void gridMeasures();
    void labelLineLimit_data();
    void labelLineLimit();
    void backArrows_data();
    void backArrows();
    void snapshots_data();
    void snapshots();
};

// One row per report in table order, since the index picks both the table entry and the tile.
// Texts are compared exactly, including the blanks at the start or end of some phone titles and
// the spelling of paths and picture names.
void ReportsMenuTest::everyReport_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("pictureHeight");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("phoneTitle");
    // The label serves twice, as the name of the test row and as the text expected on the tile.
    const auto row = [](int index, const char* label, const char* picture, int height,
                        const char* path, const char* title) {
        QTest::newRow(label) << index << t(label) << t(picture) << height << t(path) << t(title);
    };
    row(0, "Total Sales", "totalSales.svg", 45, "TotalSales", "Total Sales");
    row(1, "Sales By Items", "salesbyItems.svg", 40, "SalesByItems", "Sales By Items ");
    row(2, "Sales By Category", "salsesbyCategories.svg", 34, "SalesByCategory",
        " Sales By Category");
    row(3, "Sales By Hours", "salesbyHours.svg", 36, "SalesByHours", " Sales By Hours");
    row(4, "Sales By Trading", "salesbyTrading.svg", 38, "SalesByTradingSessons",
        "Sales By Trading Sessons ");
    row(5, "Daily Closing Report", "dailyClosingReport.svg", 40, "DailyClosingReport",
        " Daily Closing Report");
    // The tile's label and the title of the phone page are separate texts: here the label is
    // shortened and the title is not.
    row(6, "WTD Avg. Transactions", "averageTrasactions.svg", 40, "WeightedAverageTrasactions",
        "Weighted Average Trasactions");
    row(7, "Sales By Top Selling", "salesbyTopSelling.svg", 40, "SalesByTopSelling",
        " Sales By Top Selling");
    row(8, "Customer List", "getCustormerList.svg", 40, "GetCustomerList", "Customer List ");
    row(9, "Customer List By Revenue", "CustormerListbyRevenue.svg", 40, "CustomerListByRevenue",
        "Customer List By Revenue ");
    // The four comparison reports share one picture, so a picture name does not identify a report;
    // the path does.
    row(10, "Comparison By Week", "ComparisonbyWeek.svg", 40, "ComparisonByWeek",
        "Comparison By Week ");
    row(11, "Comparison By Month", "ComparisonbyWeek.svg", 40, "ComparisonByMonth",
        "Comparison By Month ");
    row(12, "Comparison By Year", "ComparisonbyWeek.svg", 40, "ComparisonByYear",
        " Comparison By Year");
    row(13, "Comparison By Product", "ComparisonbyWeek.svg", 40, "ComparisonByProduct",
        "Comparison By Product ");
}

// Each report on both menus: its tile in table order, its picture, and what a tap opens. Two
// taps on the desktop open two windows; on the phone a tap pushes the report's page.
void ReportsMenuTest::everyReport() {
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(QString, picture);
    QFETCH(int, pictureHeight);
    QFETCH(QString, path);
    QFETCH(QString, phoneTitle);
    // Checked before at(index) is used, because a shorter table would make that access run out of
    // range.
    QCOMPARE(kv::ReportTable::entries().size(), 14);
    const kv::ReportEntry& entry = kv::ReportTable::entries().at(index);
    QCOMPARE(entry.pictureHeight, pictureHeight);
    QCOMPARE(kv::ReportTable::picturePath(entry), t(":/assets/") + picture);
    // A path can be right while the resource is missing or broken. Loading it shows that the
    // picture is built in and parses as SVG.
    QVERIFY(QSvgRenderer(kv::ReportTable::picturePath(entry)).isValid());

    for (Layout layout : {Layout::Desktop, Layout::Phone}) {
        // A new run for each layout, so the windows and routes counted below belong to this menu
        // alone.
        ReportsRun run;
        kv::ReportsMenuView* menu = run.openMenu(layout);
        kv::ReportTile* tile = menu->grid()->tiles().at(index);
        // The tile at this position must be the very one found by its path, which ties the order
        // on screen to the address it opens.
        QCOMPARE(tile, run.tile(path));
        QCOMPARE(tile->text(), label);
        const QString address = run.reportAddress(path, t("101"));
        run.click(tile);
        if (layout == Layout::Desktop) {
            run.click(tile);
            QCOMPARE(run.windows, (QList<QUrl>{QUrl(address), QUrl(address)}));
            // Equal QUrl objects do not show how the address is written, so the encoded text is
            // compared as well.
            QCOMPARE(run.windows.first().toString(QUrl::FullyEncoded), address);
            // The desktop menu stays the only page; the report lives in its own window.
            QCOMPARE(run.routes(), QStringList{t("ReportsPage")});
        } else {
            // The phone must not open a window besides the page it pushes.
            QVERIFY(run.windows.isEmpty());
            QCOMPARE(run.routes(), (QStringList{t("ReportsPageM"), t("WebViewPage")}));
            kv::WebViewPage* page = run.topWebViewPage();
            QVERIFY(page);
            QCOMPARE(page->address().toString(QUrl::FullyEncoded), address);
            QCOMPARE(page->name(), phoneTitle);
            QCOMPARE(run.labelText("webViewTitle"), phoneTitle);
        }
    }
}

// The first tap in the test always uses 101; the columns describe the state before the second.
// Where stored is false, the preference is removed and not set to an empty text.
void ReportsMenuTest::shopIdOfTheTap_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("shopId");
    QTest::addColumn<QString>("encoded");
    for (Layout layout : {Layout::Desktop, Layout::Phone}) {
        const QByteArray tag = layoutName(layout).toUtf8() + ' ';
        QTest::newRow(tag + "changed while open") << layout << true << t("202") << t("202");
        // Each of these characters would change the address if left as it is: & would end the
        // value, # would start the fragment and + may be read as a space. Encoded, the blank
        // becomes %20, & becomes %26, + becomes %2B, and é becomes its two UTF-8 bytes, %C3%A9.
        QTest::newRow(tag + "characters that need encoding")
            << layout << true << t("7 & x=1+2#é/?") << t("7%20%26%20x%3D1%2B2%23%C3%A9%2F%3F");
        // Without a stored id the address carries the word null as the value, not an empty one.
        QTest::newRow(tag + "removed while open") << layout << false << QString() << t("null");
    }
}

// The shop id goes into the address as the preferences hold it at the tap, not when the menu
// opened, and reaches the server whole.
void ReportsMenuTest::shopIdOfTheTap() {
    QFETCH(Layout, layout);
    QFETCH(bool, stored);
    QFETCH(QString, shopId);
    QFETCH(QString, encoded);
    ReportsRun run;
    run.openMenu(layout);
    // The address the tap opened; on the phone the report page is left open, or closed again.
    const auto tapped = [&](bool closePage) -> QString {
        run.click(run.tile(t("SalesByHours")));
        // takeLast() also removes the entry, so the next call can only return the window that its
        // own tap opened.
        if (layout == Layout::Desktop)
            return run.windows.isEmpty() ? QString()
                                         : run.windows.takeLast().toString(QUrl::FullyEncoded);
        kv::WebViewPage* page = run.topWebViewPage();
        const QString address = page ? page->address().toString(QUrl::FullyEncoded) : QString();
        // The menu has to be on top again before its tile can be tapped a second time.
        if (closePage) run.click("webViewBack");
        return address;
    };
    // Shows that the open menu has already used 101 once, so an id remembered from opening or from
    // the first tap would be caught by the second.
    QCOMPARE(tapped(true), run.reportAddress(t("SalesByHours"), t("101")));
    if (stored)
        kv::AppPref::setShopId(shopId);
    else
        kv::AppPref::store().remove(t("shopId"));
    // The report page stays open this time, because its web view must live long enough to send the
    // request that is checked at the end.
    const QString address = tapped(false);
    QCOMPARE(address, run.reportAddress(t("SalesByHours"), encoded));
    const QStringList routes = layout == Layout::Phone
                                   ? QStringList{t("ReportsPageM"), t("WebViewPage")}
                                   : QStringList{t("ReportsPage")};
    QCOMPARE(run.routes(), routes);

    // The server reads back exactly the stored text: from the phone page's own view, or from
    // whatever a desktop window would send for the address.
    std::unique_ptr<QNetworkAccessManager> network;
    // Declared after the manager and therefore destroyed before it. The manager is the reply's
    // parent, so in the opposite order it would delete the reply first and this pointer would
    // delete it again.
    std::unique_ptr<QNetworkReply> reply;
    // On the desktop the run only records the address, so the request has to be sent here. On the
    // phone the page's own view sends it.
    if (layout == Layout::Desktop) {
        network = std::make_unique<QNetworkAccessManager>();
        reply.reset(network->get(QNetworkRequest(QUrl(address))));
    }
    const QString expected = stored ? shopId : t("null");
    // Looks through all requests for the page, since the first tap may have left one with 101.
    // Exactly one query item is demanded because an unencoded & would split "7 & x=1" into two.
    const auto arrived = [&] {
        for (const auto& request :
             run.backend.requestsTo(kvtest::reportPagePath(t("SalesByHours"))))
            if (request.queryItems.size() == 1 && request.queryValue(t("ShopId")) == expected)
                return true;
        return false;
    };
    // Loading goes on in the background, so the condition is polled. The limit is generous for a
    // web view, and the wait ends as soon as the request is there.
    QTRY_VERIFY_WITH_TIMEOUT(arrived(), 30000);
}

void ReportsMenuTest::barTitles_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    const QString fixed = t("Operational Reports");
    const std::pair<const char*, const char*> languages[] = {{"en", "Operational Reports"},
                                                             {"ar", "التقارير التشغيلية"},
                                                             {"hi", "परिचालन रिपोर्ट"},
                                                             {"gu", "ઓપરેશનલ રિપોર્ટ્સ"}};
    // Every language gives two rows: the desktop one always expects the fixed English title, the
    // phone one its translation.
    for (const auto& [locale, phoneTitle] : languages) {
        QTest::newRow(QByteArray("desktop ") + locale) << Layout::Desktop << t(locale) << fixed;
        QTest::newRow(QByteArray("phone ") + locale) << Layout::Phone << t(locale) << t(phoneTitle);
    }
}

// The desktop bar says "Operational Reports" in every language; the phone bar follows the
// chosen language.
void ReportsMenuTest::barTitles() {
    QFETCH(Layout, layout);
    QFETCH(QString, locale);
    QFETCH(QString, title);
    ReportsRun run;
    const Qt::LayoutDirection direction = locale == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
    run.useDirection(direction);
    // The locale is set before the menu is built, so that the title is made in that language from
    // the start.
    kv::AppLocalizations::setCurrentLocale(locale);
    // The two page classes are siblings, and a conditional expression finds no common type for
    // their pointers unless one is first cast to the base.
    kv::ReportsMenuView* menu = layout == Layout::Phone
                                    ? static_cast<kv::ReportsMenuView*>(new kv::ReportsPageM)
                                    : new kv::ReportsPage;
    run.window.build()->push(menu);
    run.window.stage(layout == Layout::Phone ? phoneSize : desktopSize, direction);
    QCOMPARE(run.labelText("reportsTitle"), title);
    // The tile labels are English in every language.
    QCOMPARE(menu->grid()->tiles().first()->text(), t("Total Sales"));
}

void ReportsMenuTest::gridMeasures_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("columnSpacing");
    QTest::addColumn<double>("rowSpacing");
    QTest::addColumn<double>("titlePx");
    QTest::addColumn<double>("labelPx");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<int>("maxLines");
    // Title and label sizes in blocks of the width / 25, as sixteenths.
    const auto px = [](QSize size, double sixteenths) {
        return size.width() / 25.0 / 16 * sixteenths;
    };
    // Every size is tested in both directions with the same expected numbers; only the horizontal
    // positions are mirrored, and the test works those out itself.
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const QByteArray dir = direction == Qt::RightToLeft ? " rtl" : " ltr";
        for (QSize size : {QSize(1280, 800), QSize(1024, 700)})
            QTest::newRow("desktop " + QByteArray::number(size.width()) + dir)
                << Layout::Desktop << size << direction << 5 << 20.0 << 30.0 << px(size, 8)
                << px(size, 6) << true << 2;
        for (QSize size : {QSize(400, 800), QSize(360, 640)})
            QTest::newRow("phone " + QByteArray::number(size.width()) + dir)
                << Layout::Phone << size << direction << 2 << 10.0 << 10.0 << px(size, 18)
                << px(size, 14) << false << 0;
    }
}

// Rows of the table's order along the reading direction, the spacings, 20 around the grid, each
// tile's width over height at the window height x 0.002, and the type sizes from the width.
void ReportsMenuTest::gridMeasures() {
    QFETCH(Layout, layout);
    QFETCH(QSize, size);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, columns);
    QFETCH(double, columnSpacing);
    QFETCH(double, rowSpacing);
    QFETCH(double, titlePx);
    QFETCH(double, labelPx);
    QFETCH(bool, shadow);
    QFETCH(int, maxLines);
    ReportsRun run;
    kv::ReportsMenuView* menu =
        layout == Layout::Phone
            ? static_cast<kv::ReportsMenuView*>(run.open<kv::ReportsPageM>(size, direction))
            : run.open<kv::ReportsPage>(size, direction);
    kv::ReportGrid* grid = menu->grid();
    const QList<kv::ReportTile*>& tiles = grid->tiles();
    QCOMPARE(tiles.size(), 14);
    // The margins of 20 on both sides and the gaps between columns come off first, and the rest is
    // shared out. A phone grid 400 wide leaves (400 - 40 - 10) / 2 = 175 for each card.
    const double width = (grid->width() - 40.0 - (columns - 1) * columnSpacing) / columns;
    // The ratio follows the window's height, not the grid's: at 800 it is 1.6, so a card 175 wide
    // is about 109 high.
    const double height = width / (size.height() * 0.002);
    const bool rtl = direction == Qt::RightToLeft;
    for (int index = 0; index < tiles.size(); ++index) {
        // The card is given in the tile's own coordinates. Moving it by the tile's position puts
        // it in those of the grid, where the expected places are counted.
        const QRect card = tiles[index]->cardRect().translated(tiles[index]->pos());
        // With five columns, tile 7 stands in column 2 of row 1, both counted from 0.
        const int column = index % columns;
        const int row = index / columns;
        const double left = 20 + column * (width + columnSpacing);
        // Right to left, the distance from the left edge becomes the distance from the right one,
        // and the card's width comes off too because x is its left side. Tile 0 then ends 20
        // before the right edge.
        const double x = rtl ? grid->width() - left - width : left;
        const QByteArray where = "tile " + QByteArray::number(index);
        // Cards lie on whole pixels while the expected values are fractions, so one pixel of
        // difference is allowed here and in the checks of y, width and height.
        QVERIFY2(qAbs(card.x() - x) <= 1, where);
        QVERIFY2(qAbs(card.y() - (20 + row * (height + rowSpacing))) <= 1, where);
        QVERIFY2(qAbs(card.width() - width) <= 1, where);
        QVERIFY2(qAbs(card.height() - height) <= 1, where);
        QCOMPARE(tiles[index]->tileStyle().shadow, shadow);
        QCOMPARE(tiles[index]->tileStyle().maxLabelLines, maxLines);
        QVERIFY(qAbs(tiles[index]->tileStyle().labelPixelSize - labelPx) < 0.01);
    }
    // What scrolls ends 20 below the last row.
    const int rows = 13 / columns + 1;
    QVERIFY(qAbs(grid->heightForWidth(grid->width()) -
                 (40 + rows * height + (rows - 1) * rowSpacing)) <= 1);
    // A font's pixel size is a whole number, so the title is compared after rounding: 25.6 becomes
    // 26. The label size is kept as a fraction in the tile style and is compared as one above.
    QCOMPARE(run.shown<QLabel>("reportsTitle")->font().pixelSize(), qRound(titlePx));
}

void ReportsMenuTest::labelLineLimit_data() {
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QStringList>("lines");
    // The second line takes up all the text that is left and is cut with an ellipsis where the
    // room ends, so the word Revenue disappears.
    QTest::newRow("desktop: two lines at most") << 2 << QStringList{t("Customer"), t("List By…")};
    // A limit of 0 means no limit, and the whole label is wrapped.
    QTest::newRow("phone: as many as it needs")
        << 0 << QStringList{t("Customer"), t("List By"), t("Revenue")};
}

void ReportsMenuTest::labelLineLimit() {
    QFETCH(int, maxLines);
    QFETCH(QStringList, lines);
    // Entry 9 is Customer List By Revenue, a label long enough to need three lines at this width.
    // The tile stands alone, without a grid to set its style or size.
    kv::ReportTile tile(kv::ReportTable::entries().at(9));
    kv::ReportTileStyle style;
    style.labelPixelSize = 14;
    style.maxLabelLines = maxLines;
    tile.setTileStyle(style);
    // Room for "List By" and not for "List By Revenue".
    const QFontMetricsF metrics(KitFonts::poppins(14, 500));
    // Measured with the same font size that the style sets; with another one the lines would break
    // elsewhere. Rounding up keeps the conversion to int from taking away part of the room the
    // word needs.
    const int labelWidth = int(std::ceil(metrics.horizontalAdvance(t("Customer")) + 4));
    // The tile is wider than its text by 16 and by the shadow's room on both sides, so these are
    // added to leave exactly labelWidth for the label.
    tile.resize(labelWidth + 16 + 2 * kv::ReportTile::shadowRoom, 200);
    QCOMPARE(tile.labelLines(), lines);
}

// The expected routes run from the bottom of the stack to the top. Leaving the menu shows the page
// beneath it, while leaving a report goes back one step only, to the menu.
void ReportsMenuTest::backArrows_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("fromReport");
    QTest::addColumn<QStringList>("routes");
    QTest::newRow("desktop menu") << Layout::Desktop << false << QStringList{t("Below")};
    QTest::newRow("phone menu") << Layout::Phone << false << QStringList{t("Below")};
    QTest::newRow("phone report page")
        << Layout::Phone << true << QStringList{t("Below"), t("ReportsPageM")};
}

void ReportsMenuTest::backArrows() {
    QFETCH(Layout, layout);
    QFETCH(bool, fromReport);
    QFETCH(QStringList, routes);
    ReportsRun run;
    // A placeholder goes under the menu, because the back arrow needs a page to return to and the
    // test needs a name to recognise it by.
    run.openMenu(layout, Qt::LeftToRight, new kv::PlaceholderPage(t("Below"), nullptr));
    if (fromReport) {
        run.click(run.tile(t("TotalSales")));
        // Makes sure the report page is really open; its arrow is the one under test, not the
        // menu's.
        QVERIFY(run.topWebViewPage());
        run.click("webViewBack");
    } else {
        run.click("reportsBack");
    }
    run.answered();
    QCOMPARE(run.routes(), routes);
}

// The four pictures cover each menu in both reading directions. The last part of a row's name is
// picked by the direction.
void ReportsMenuTest::snapshots_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    for (Layout layout : {Layout::Desktop, Layout::Phone})
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
            QTest::newRow(
                (layoutName(layout) + (direction == Qt::RightToLeft ? t(" ar") : t(" en")))
                    .toUtf8()
                    .constData())
                << layout << direction;
}

void ReportsMenuTest::snapshots() {
    QFETCH(Layout, layout);
    QFETCH(Qt::LayoutDirection, direction);
    ReportsRun run;
    run.openMenu(layout, direction);
    // The snapshot gets the size that belongs to the layout, so both menus can share one name and
    // one test body.
    run.snapshot(t("reports_menu"), layout == Layout::Phone ? phoneSize : desktopSize, direction);
}

// The macro makes the application object and runs the slots. The moc file has to be included after
// the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(ReportsMenuTest)
#include "reports_menu_test.moc"
