/*
 * Serves a fixed set of report names as small HTML pages on the local back end. One list of names
 * drives everything: the installer walks it, turns each name into a path and registers a handler
 * there. When a request arrives, the handler combines its report's name with the shop id from the
 * query and fills a page template with the result.
 */
#include "local_backend/report_endpoints.h"

#include "local_backend/local_backend.h"

namespace kvtest {

// Each name becomes the last path segment exactly as spelled here, so changing a spelling moves
// the page to another address and leaves the old one without a handler.
QStringList reportPageNames() {
    return {QStringLiteral("TotalSales"),
            QStringLiteral("SalesByItems"),
            QStringLiteral("SalesByCategory"),
            QStringLiteral("SalesByHours"),
            QStringLiteral("SalesByTradingSessons"),
            QStringLiteral("DailyClosingReport"),
            QStringLiteral("WeightedAverageTrasactions"),
            QStringLiteral("SalesByTopSelling"),
            QStringLiteral("GetCustomerList"),
            QStringLiteral("CustomerListByRevenue"),
            QStringLiteral("ComparisonByWeek"),
            QStringLiteral("ComparisonByMonth"),
            QStringLiteral("ComparisonByYear"),
            QStringLiteral("ComparisonByProduct")};
}

QString reportPagePath(const QString& report) {
    return QStringLiteral("/ReportsWebView/") + report;
}

QString reportPageTitle(const QString& report, const QString& shopId) {
    return report + QStringLiteral(" - shop ") + shopId;
}

void installReportPages(LocalBackend& backend) {
    for (const QString& report : reportPageNames()) {
        // The handler runs long after this loop has ended, so it holds its own copy of the report
        // name rather than a reference to the loop variable.
        backend.setHandler(reportPagePath(report), [report](const RecordedRequest& request) {
            const QString title =
                reportPageTitle(report, request.queryValue(QStringLiteral("ShopId")))
                    .toHtmlEscaped();
            // One arg call fills both %1 markers, so the title element and the heading get the
            // same text, escaped beforehand.
            const QString page =
                QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                               "<title>%1</title>"
                               "<style>body{font-family:sans-serif;margin:32px;color:#222}"
                               "h1{color:#0AA89E;font-size:28px}p{color:#808895}</style>"
                               "</head><body><h1>%1</h1>"
                               "<p>A demonstration report page of the local back end.</p>"
                               "</body></html>\n")
                    .arg(title);
            return Answer::bytes(page.toUtf8(), QByteArrayLiteral("text/html; charset=utf-8"));
        });
    }
}

} // namespace kvtest
