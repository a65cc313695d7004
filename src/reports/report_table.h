// The fourteen sales and customer reports the report menus offer, and the address of each one's
// web page on the first back end.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace kv {

// One report as both menus show it. The texts are fixed English, used exactly as they stand:
// some titles carry leading or trailing blanks, and some paths keep the server's spelling
// ("SalesByTradingSessons", "WeightedAverageTrasactions").
struct ReportEntry {
    QString label;      // the tile's caption
    QString picture;    // file name of the tile's picture, served as ":/assets/<picture>"
    QString path;       // the report's page under "/ReportsWebView/"
    QString phoneTitle; // the app bar of the phone report page
    int pictureHeight;  // logical pixels
};

class ReportTable {
public:
    // In tile order: left to right, then top to bottom.
    static const QList<ReportEntry>& entries();

    // ":/assets/" + the entry's picture.
    static QString picturePath(const ReportEntry& entry);

    // First back end + "/ReportsWebView/" + path + "?ShopId=" + the shop id as the preferences
    // hold it at this call ("null" when none is stored), encoded as a query value. Nothing else
    // goes into the query: the page is the server's, scoped by the shop id alone.
    static QUrl reportAddress(const QString& path);
};

} // namespace kv
