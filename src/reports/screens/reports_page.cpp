/*
 * Lays out the report menu as a title bar over a scrolling grid and opens the report whose tile is
 * tapped. The base view does the layout for phone and desktop, and the page class supplies
 * openReport(). Sizes are worked out anew in measure() on creation, resize and show, so they
 * follow the window.
 */
#include "reports/screens/reports_page.h"

#include "foundation/app_localizations.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/responsive.h"
#include "foundation/size_config.h"
#include "reports/screens/reports_page_tiles.h"
#include "reports/screens/web_window_factory.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

ReportsMenuView::ReportsMenuView(bool phone, QWidget* parent)
    : QWidget(parent), m_phone(phone),
      // The desktop title is fixed English in every language; the phone's is the catalogue's.
      m_bar(new ReportsAppBar(
          this, phone ? QStringLiteral("reportsMAppBar") : QStringLiteral("reportsAppBar"),
          QStringLiteral("reportsBack"), QStringLiteral("reportsTitle"),
          phone ? AppLocalizations::of(this)->text(u"Operational Reports")
                : QStringLiteral("Operational Reports"))),
      m_scroll(new QScrollArea), m_grid(new ReportGrid) {
    FrameWidgets::paintBackground(this, Qt::white);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_bar);

    m_scroll->setObjectName(QStringLiteral("reportsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FrameWidgets::paintBackground(m_scroll->viewport(), Qt::white);
    FrameWidgets::paintBackground(m_grid, Qt::white);
    m_scroll->setWidget(m_grid);
    page->addWidget(m_scroll, 1);

    // The tile's index is used as a position in ReportTable::entries(), so the grid and the table
    // must keep the same order.
    connect(m_grid, &ReportGrid::tileTapped, this,
            [this](int index) { openReport(ReportTable::entries().at(index)); });
    measure();
}

void ReportsMenuView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    measure();
}

void ReportsMenuView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    measure();
}

void ReportsMenuView::measure() {
    // Must run before the two reads below, which take their values from SizeConfig; 16 and 800
    // stand in where it holds none.
    SizeConfig::init(Responsive::screenSize(this));
    const double block = SizeConfig::blockSize.value_or(16.0);
    // A height of 800 gives a ratio of 1.6, so a tile 160 wide is 100 high; a taller window makes
    // the tiles flatter.
    const double height = SizeConfig::screenHeight.value_or(800.0);
    ReportGridMetrics metrics;
    ReportTileStyle style;
    metrics.margin = 20;
    // Each tile's width over its height follows the window's height.
    metrics.aspectRatio = height * 0.002;
    if (m_phone) {
        metrics.columns = 2;
        metrics.columnSpacing = 10;
        metrics.rowSpacing = 10;
        // A block of 16 gives labels of 14 pixels and a title of 18; a block of 24 gives 21 and
        // 27.
        style.labelPixelSize = block / 16 * 14;
        m_bar->setTitlePixelSize(block / 16 * 18);
    } else {
        metrics.columns = 5;
        metrics.columnSpacing = 20;
        metrics.rowSpacing = 30;
        // The desktop factors are smaller: a block of 32 gives labels of 12 pixels and a title of
        // 16.
        style.labelPixelSize = block / 16 * 6;
        style.shadow = true;
        style.maxLabelLines = 2;
        m_bar->setTitlePixelSize(block / 16 * 8);
    }
    m_grid->setMetrics(metrics, style);
}

ReportsPage::ReportsPage(QWidget* parent) : ReportsMenuView(false, parent) {
    setObjectName(QStringLiteral("ReportsPage"));
}

// Only the entry's path is used; the full address is built at the tap, and the report opens
// through the window factory while this menu stays as it is.
void ReportsPage::openReport(const ReportEntry& entry) {
    WebWindowFactory::open(ReportTable::reportAddress(entry.path));
}

} // namespace kv
