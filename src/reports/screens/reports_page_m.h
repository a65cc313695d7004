// The phone report menu: a tap pushes the report's page (WebViewPage) over it.
#pragma once

#include "reports/screens/reports_page.h"

namespace kv {

// Object names as ReportsPage's, the bar "reportsMAppBar".
class ReportsPageM : public ReportsMenuView {
    Q_OBJECT
public:
    explicit ReportsPageM(QWidget* parent = nullptr);

protected:
    void openReport(const ReportEntry& entry) override;
};

} // namespace kv
