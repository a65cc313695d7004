// The first back end's report pages, "/ReportsWebView/<report>?ShopId=<id>": one small HTML page
// per report naming the report and the shop.
#pragma once

#include <QString>
#include <QStringList>

namespace kvtest {

class LocalBackend;

// The fourteen reports the server renders, as their paths name them.
QStringList reportPageNames();
// "/ReportsWebView/" + the report.
QString reportPagePath(const QString& report);
// The page's title for that report and shop id, as the <title> and the heading show it.
QString reportPageTitle(const QString& report, const QString& shopId);

// Serves each report's page as "text/html; charset=utf-8". The shop id comes from the query
// ("ShopId", decoded) and is HTML-escaped wherever it appears; a request without it names no
// shop. Any other path under "/ReportsWebView/" answers 404, as every unknown path does.
void installReportPages(LocalBackend& backend);

} // namespace kvtest
