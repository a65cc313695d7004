/*
 * Opens a tapped report on the phone by pushing a page with its web address and phone title; when
 * no navigator is found, the tap does nothing.
 */
#include "reports/screens/reports_page_m.h"

#include "foundation/screens/navigator.h"
#include "reports/screens/web_view_page.h"

namespace kv {

ReportsPageM::ReportsPageM(QWidget* parent) : ReportsMenuView(true, parent) {
    setObjectName(QStringLiteral("ReportsPageM"));
}

void ReportsPageM::openReport(const ReportEntry& entry) {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    navigator->push(new WebViewPage(ReportTable::reportAddress(entry.path), entry.phoneTitle));
}

} // namespace kv
