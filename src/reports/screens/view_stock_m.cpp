/*
 * Shows the stock view as a list of lines that open on a tap, with a name search, or a waiting
 * picture until a fetch has succeeded. The constructor builds the fixed parts, draws the waiting
 * state and starts the fetch. After a successful fetch, pageRefresh copies the matching rows from
 * ReportsProvider into m_rows, and redraw builds new widgets from them. Typing in the search runs
 * the same two steps without another fetch. pageRefresh has to come first, because redraw looks
 * only at m_rows and m_loading, not at the provider.
 */
#include "reports/screens/view_stock_m.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/stock_records.h"
#include "reports/reports_provider.h"
#include "reports/screens/inventory_parts_m.h"
#include "reports/stock_figures.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;
namespace parts = inventorypartsm;

namespace {

QString viewStockNumbered(const char* name, int number) {
    return QString::fromLatin1(name) + QString::number(number);
}

} // namespace

QString ViewStockM::loadingText() {
    return u"Please Configure Stock First..!!"_s;
}

ViewStockM::ViewStockM(QWidget* parent) : QWidget(parent) {
    setObjectName(u"ViewStockM"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(12);

    m_loadingView = new QWidget;
    m_loadingView->setObjectName(u"viewStockLoading"_s);
    auto* waiting = new QVBoxLayout(m_loadingView);
    waiting->setContentsMargins(0, 48, 0, 0);
    waiting->setSpacing(18);
    waiting->addWidget(new SvgPicture(u":/assets/inventory_empty_stock.svg"_s, {220, 170}), 0,
                       Qt::AlignHCenter);
    QLabel* hint = FrameWidgets::text(u"viewStockLoadingText"_s, loadingText(), 16, 600);
    hint->setAlignment(Qt::AlignCenter);
    waiting->addWidget(hint);
    waiting->addStretch(1);
    column->addWidget(m_loadingView, 1);

    m_search = parts::searchField(u"viewStockSearch"_s, u"Search item here.."_s);
    connect(m_search, &QLineEdit::textChanged, this, &ViewStockM::search);
    column->addWidget(m_search);
    m_host = new QVBoxLayout;
    m_host->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_host, 1);

    redraw();
    // A stock view that another page fetched meanwhile shows at the next redraw.
    QTimer::singleShot(2000, Qt::PreciseTimer, this, &ViewStockM::pageRefresh);
    redraw();
    fetchData();
}

// Filters the provider's whole list each time, not the rows already filtered, so shortening the
// search text brings rows back. An empty text gives the full list, and a list that is not an array
// gives an empty one, so m_rows is always an array.
void ViewStockM::pageRefresh() {
    m_rows = stockfigures::matching(AppRegistry::get<ReportsProvider>().viewStockList(),
                                    "item_name", m_search->text());
}

QCoro::Task<> ViewStockM::fetchData() {
    // The tab can be destroyed while the fetch is under way, as it is made anew at each tab
    // change. After the wait no member may be touched until this guard has been checked.
    const QPointer<ViewStockM> alive(this);
    auto& reports = AppRegistry::get<ReportsProvider>();
    auto fetch = reports.getInventoryViewStock();
    const Status fetched = co_await std::move(fetch);
    if (!alive) co_return;
    // A view that never arrived leaves the tab waiting, as before any view.
    if (!fetched) co_return;
    // Must be cleared before redraw, which chooses by it between the waiting picture and the rows.
    m_loading = false;
    pageRefresh();
    redraw();
    // Reached only after a successful fetch; a failed one has returned above without this signal.
    emit drawn();
}

void ViewStockM::search(const QString&) {
    pageRefresh();
    redraw();
}

void ViewStockM::redraw() {
    m_loadingView->setVisible(m_loading);
    m_search->setVisible(!m_loading);
    QWidget* content = nullptr;
    if (!m_loading)
        content = m_rows.empty() ? parts::noItemFound(u"viewStockNotFound"_s) : rowsView();
    // deleteLater acts only once control is back in the event loop, so the old content is hidden
    // now; otherwise it would stay visible beside the new content until then.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content) m_host->addWidget(content, 1);
}

QWidget* ViewStockM::rowsView() {
    QVBoxLayout* lines = nullptr;
    QScrollArea* scroll = parts::lineList(u"viewStockList"_s, &lines);
    int number = 0;
    for (const Json& row : m_rows)
        lines->addWidget(line(row, ++number));
    // Takes up the spare height, so a few lines stay together at the top.
    lines->addStretch(1);
    return scroll;
}

QWidget* ViewStockM::line(const Json& row, int number) {
    const CustomColors colors;
    const StockRow stock(row);
    std::optional<QString> size = stock.sizeName();
    // An empty size counts as no size: the title gets no size label, and the variant figure reads
    // "-".
    if (size && size->isEmpty()) size.reset();

    // The name and its size read in the name's own direction, at the page's leading side.
    const Qt::LayoutDirection reading =
        stock.itemName().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // The stretch must end up on the page's trailing side. For an Arabic name on a left to right
    // page the title row runs from the right, so a stretch added first fills the right side and
    // pushes the name to the left, where the page begins.
    const bool pageReading = reading == QGuiApplication::layoutDirection();
    auto* title = new QWidget;
    title->setLayoutDirection(reading);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    if (!pageReading) titleRow->addStretch(1);
    const QColor nameColour = stock.stock() <= 0 ? QColor(MaterialColors::red500) : Qt::black;
    QLabel* name = parts::text(viewStockNumbered("viewStockName", number), stock.itemName(), 15,
                               600, nameColour);
    name->setWordWrap(true);
    titleRow->addWidget(name);
    if (size) {
        QLabel* sizeLabel = parts::text(viewStockNumbered("viewStockSize", number),
                                        u" - "_s + *size, 15, 500, colors.primaryColor);
        titleRow->addWidget(sizeLabel);
    }
    if (pageReading) titleRow->addStretch(1);

    auto* tile = new parts::ExpandTile(viewStockNumbered("viewStockLine", number), title);
    auto* body = new QWidget;
    auto* table = new QGridLayout(body);
    table->setContentsMargins(14, 2, 14, 12);
    table->setHorizontalSpacing(16);
    table->setVerticalSpacing(6);
    table->addWidget(FrameWidgets::horizontalDivider(), 0, 0, 1, 2);
    table->addWidget(
        parts::text(u"viewStockVariantsHeading"_s, u"Variants"_s, 13, 600, colors.mutedGreyColor),
        1, 0);
    table->addWidget(
        parts::text(u"viewStockStocksHeading"_s, u"Stocks"_s, 13, 600, colors.mutedGreyColor), 1,
        1);
    table->addWidget(
        parts::text(viewStockNumbered("viewStockVariant", number), size.value_or(u"-"_s), 14, 500),
        2, 0);
    // The figure exactly as it came: a never stocked row reads -1.
    table->addWidget(
        parts::text(viewStockNumbered("viewStockStock", number), stock.stockText(), 14, 500), 2, 1);
    table->setColumnStretch(0, 1);
    table->setColumnStretch(1, 1);
    tile->setBody(body);
    // A tap switches only its own line, so several can be open together. A redraw makes new tiles,
    // so which lines were open is not carried over.
    connect(tile, &parts::ExpandTile::tapped, tile, [tile] { tile->setOpen(!tile->isOpen()); });
    return tile;
}

} // namespace kv
