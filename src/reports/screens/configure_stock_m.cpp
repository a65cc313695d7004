/*
 * Draws the stock categories as a searchable list of buttons and opens an item page for the one
 * pressed. A coroutine started by the constructor has the catalogue read its listing; search()
 * then puts the matching categories into m_categories and redraw() picks the busy view, the empty
 * text or the list. Typing enters the same path at search(), so it causes no new read. m_loading
 * and m_read must be set before search() runs, because what is drawn depends on both.
 */
#include "reports/screens/configure_stock_m.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/record_text.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/svg_picture.h"
#include "menu/screens/cashier_actions.h"
#include "reports/screens/configure_item_page.h"
#include "reports/screens/inventory_parts_m.h"
#include "reports/stock_figures.h"
#include "reports/stock_save.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;
namespace parts = inventorypartsm;

namespace {

// One category: its name and the forward arrow at the trailing end, the whole line the button.
class ConfigureStockCategoryLine : public QAbstractButton {
public:
    ConfigureStockCategoryLine(const QString& name, int number) {
        setObjectName(u"configureStockCategory"_s + QString::number(number));
        setText(name);
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        // The arrow's room at the trailing side; a layout does not mirror its margins.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Of the 48 at the arrow's side, 14 lie outside the arrow, 24 are the arrow and 10 keep
        // the name off it. paintEvent() uses the same 14 and 24, so these figures change together.
        row->setContentsMargins(rtl ? 48 : 16, 16, rtl ? 16 : 48, 16);
        QLabel* label =
            parts::text(u"configureStockCategoryName"_s + QString::number(number), name, 15, 600);
        label->setWordWrap(true);
        row->addWidget(label, 1);
    }
    QSize minimumSizeHint() const override { return {80, layout()->minimumSize().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(card, isDown() || hasFocus() ? colors.paleTealColor : QColor(Qt::white));
        painter.setPen(QPen(colors.cardBorderColor, 1));
        painter.drawPath(card);
        // The arrow points the way the page reads.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF arrow(rtl ? 14 : width() - 38, (height() - 24) / 2.0, 24, 24);
        painter.save();
        if (rtl) {
            // Moving to the arrow's centre and back flips it in place; scaling alone would mirror
            // it about the widget's left edge and out of sight.
            painter.translate(arrow.center());
            painter.scale(-1, 1);
            painter.translate(-arrow.center());
        }
        SvgPicture::paint(painter, u":/assets/inventory_forward.svg"_s, arrow);
        painter.restore();
    }
};

} // namespace

ConfigureStockM::ConfigureStockM(QWidget* parent) : QWidget(parent) {
    setObjectName(u"ConfigureStockM"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(12);
    m_search = parts::searchField(u"configureStockSearch"_s, u"Search category here.."_s);
    connect(m_search, &QLineEdit::textChanged, this, &ConfigureStockM::search);
    column->addWidget(m_search);
    m_host = new QVBoxLayout;
    m_host->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_host, 1);
    // m_loading is still true here, so this shows the busy view and hides the search field until
    // fetchData() has its outcome.
    redraw();
    fetchData();
}

QCoro::Task<> ConfigureStockM::fetchData() {
    // The tab can be deleted while a read runs, so the guard is checked after each wait, before a
    // member is touched.
    const QPointer<ConfigureStockM> alive(this);
    auto& catalogue = AppRegistry::get<GeneralHelper>();
    auto variants = catalogue.getVarientData();
    Status read = co_await std::move(variants);
    if (!alive) co_return;
    // The listing is asked for only once the variants came through; otherwise their failure is the
    // outcome.
    if (read) {
        auto listing = catalogue.getInventoryItemDetails();
        read = co_await std::move(listing);
        if (!alive) co_return;
    }
    m_loading = false;
    m_read = read.ok();
    if (!m_read) CustomToast().showFailedCustomToast(this, StockSave::failedMessage());
    search(m_search->text());
    emit drawn();
}

// Being static and having its own copy of the id, the coroutine needs neither the tab nor the
// caller's string while it waits.
QCoro::Task<> ConfigureStockM::fetchCategoryItems(QString categoryId) {
    auto& catalogue = AppRegistry::get<GeneralHelper>();
    auto fetch = catalogue.getInventoryItemsDetailsByCategory(categoryId);
    // The item page reads the list again itself and reports its own outcome.
    [[maybe_unused]] const Status fetched = co_await std::move(fetch);
}

void ConfigureStockM::search(const QString& text) {
    // After a failed read the cached listing is an older one: the tab shows nothing of it.
    const Json none = Json::array();
    const Json& categories =
        m_read ? CatalogueRecords::dataList(AppRegistry::get<GeneralHelper>().stockListing())
               : none;
    m_categories = stockfigures::matching(categories, "cate_name", text);
    redraw();
}

void ConfigureStockM::redraw() {
    m_search->setVisible(!m_loading);
    QWidget* content = nullptr;
    if (m_loading)
        content = parts::busy(u"configureStockLoading"_s);
    else if (m_categories.empty())
        content = parts::noItemFound(u"configureStockNotFound"_s);
    else
        content = categoriesView();
    // The old view leaves the layout only when it is deleted, back in the event loop. Hiding it
    // now keeps it from sharing the room with the new one.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_host->addWidget(content, 1);
}

QWidget* ConfigureStockM::categoriesView() {
    QVBoxLayout* lines = nullptr;
    QScrollArea* scroll = parts::lineList(u"configureStockList"_s, &lines);
    int number = 0;
    for (const Json& category : m_categories) {
        auto* line =
            new ConfigureStockCategoryLine(recordValueText(category, "cate_name"), ++number);
        // The handler keeps its own copy of the category, since the next search replaces
        // m_categories.
        connect(line, &QAbstractButton::clicked, this,
                [this, category] { openCategory(category); });
        lines->addWidget(line);
    }
    lines->addStretch(1);
    return scroll;
}

void ConfigureStockM::openCategory(const Json& category) {
    const QString id = CatalogueRecords::textOf(category, "id");
    // The page is pushed without waiting for this read, so a slow or failed one does not hold it
    // back.
    fetchCategoryItems(id);
    CashierActions::pushPage(this, new ConfigureItemPage(id));
}

} // namespace kv
