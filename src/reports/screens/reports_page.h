// The report menus: the fourteen report tiles under an "Operational Reports" bar. The desktop
// menu opens each report in a desktop web window of its own; the phone menu is in
// reports_page_m.h.
#pragma once

#include "reports/report_table.h"

#include <QWidget>

class QScrollArea;

namespace kv {

class ReportGrid;
class ReportsAppBar;

// What both menus share: the bar, the scrolling grid, and their measures taken again from the
// window (SizeConfig) each time it is laid out. A menu keeps no state and reads the shop id only
// when a tile is tapped.
class ReportsMenuView : public QWidget {
    Q_OBJECT
public:
    ReportsAppBar* appBar() const { return m_bar; }
    ReportGrid* grid() const { return m_grid; }

protected:
    ReportsMenuView(bool phone, QWidget* parent);
    virtual void openReport(const ReportEntry& entry) = 0;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void measure();

    bool m_phone;
    ReportsAppBar* m_bar;
    QScrollArea* m_scroll;
    ReportGrid* m_grid;
};

// Object names: "reportsAppBar", "reportsBack", "reportsTitle", "reportsScroll", "reportGrid",
// "reportTile_<report path>".
class ReportsPage : public ReportsMenuView {
    Q_OBJECT
public:
    explicit ReportsPage(QWidget* parent = nullptr);

protected:
    void openReport(const ReportEntry& entry) override;
};

} // namespace kv
