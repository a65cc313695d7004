/*
 * Holds the fixed list of reports and turns an entry into what a menu needs to show and open it. A
 * menu walks `entries()`, passes an entry to `picturePath` for its tile, and passes the entry's
 * `path` to `reportAddress` when the report is opened. The list never changes after it is built;
 * the address is put together anew at each call from the stored shop id.
 */
#include "reports/report_table.h"

#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"

namespace kv {

const QList<ReportEntry>& ReportTable::entries() {
    // Built once, at the first call, and kept until the program ends, so references to the list
    // and its entries stay valid.
    static const QList<ReportEntry> table = [] {
        const auto row = [](const char* label, const char* picture, const char* path,
                            const char* phoneTitle, int height) {
            return ReportEntry{QString::fromUtf8(label), QString::fromUtf8(picture),
                               QString::fromUtf8(path), QString::fromUtf8(phoneTitle), height};
        };
        // The four comparison reports share one picture, so `picture` does not identify an entry;
        // `path` differs in each.
        return QList<ReportEntry>{
            row("Total Sales", "totalSales.svg", "TotalSales", "Total Sales", 45),
            row("Sales By Items", "salesbyItems.svg", "SalesByItems", "Sales By Items ", 40),
            row("Sales By Category", "salsesbyCategories.svg", "SalesByCategory",
                " Sales By Category", 34),
            row("Sales By Hours", "salesbyHours.svg", "SalesByHours", " Sales By Hours", 36),
            row("Sales By Trading", "salesbyTrading.svg", "SalesByTradingSessons",
                "Sales By Trading Sessons ", 38),
            row("Daily Closing Report", "dailyClosingReport.svg", "DailyClosingReport",
                " Daily Closing Report", 40),
            row("WTD Avg. Transactions", "averageTrasactions.svg", "WeightedAverageTrasactions",
                "Weighted Average Trasactions", 40),
            row("Sales By Top Selling", "salesbyTopSelling.svg", "SalesByTopSelling",
                " Sales By Top Selling", 40),
            row("Customer List", "getCustormerList.svg", "GetCustomerList", "Customer List ", 40),
            row("Customer List By Revenue", "CustormerListbyRevenue.svg", "CustomerListByRevenue",
                "Customer List By Revenue ", 40),
            row("Comparison By Week", "ComparisonbyWeek.svg", "ComparisonByWeek",
                "Comparison By Week ", 40),
            row("Comparison By Month", "ComparisonbyWeek.svg", "ComparisonByMonth",
                "Comparison By Month ", 40),
            row("Comparison By Year", "ComparisonbyWeek.svg", "ComparisonByYear",
                " Comparison By Year", 40),
            row("Comparison By Product", "ComparisonbyWeek.svg", "ComparisonByProduct",
                "Comparison By Product ", 40),
        };
    }();
    return table;
}

QString ReportTable::picturePath(const ReportEntry& entry) {
    return QStringLiteral(":/assets/") + entry.picture;
}

QUrl ReportTable::reportAddress(const QString& path) {
    // "TotalSales" becomes the page "/ReportsWebView/TotalSales". The shop id is read here and not
    // kept, so an address made before a change of shop still names the old one.
    return BackendUrls::address(
        Backend::First, QStringLiteral("/ReportsWebView/") + path,
        {{QStringLiteral("ShopId"), AppPref::textOrNull(AppPref::getShopId())}});
}

} // namespace kv
