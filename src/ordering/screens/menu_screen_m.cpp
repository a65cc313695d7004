/*
 * Runs the phone menu page: a stack holds a moving placeholder and the real content, and
 * m_isScreenLoading picks which one shows. Taps and typed text go to the shared provider, whose
 * changed signal comes back to redraw, which fills the category tiles and the item grid from the
 * provider's lists. The constructor builds the panes, connects the signals and leaves the first
 * load to the event loop. Both category layouts fill the same scroll area, list and tile members,
 * so one set of drawing methods serves them. A pull-down runs the download as a coroutine that may
 * outlive the page.
 */
#include "ordering/screens/menu_screen_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/boxes.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/pull_to_refresh.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "menu/screens/menu_text.h"
#include "online/orders_api_service.h"
#include "online/screens/online_order_page_m.h"
#include "ordering/item_name_search.h"
#include "ordering/screens/menu_screen_shared_fields.h"
#include "ordering/screens/menu_screen_widgets.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVariantAnimation>

namespace kv {
namespace {

// The strip's margins (2 and 4) and its 5 pixel scroll bar come out of this height, leaving about
// 49 for the tiles when the bar shows.
constexpr int menuMStripHeight = 60;
constexpr int menuMGridGap = 3;

// The outline of the page while the stored menu loads: eight bars down the left, then a bar, two
// short tiles and four rows of two tall tiles, under a shine that sweeps across.
class MenuMLoadingPlaceholder : public QWidget {
public:
    explicit MenuMLoadingPlaceholder(QWidget* parent = nullptr)
        : QWidget(parent), m_sweep(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("menuScreenMPlaceholder"));
        m_sweep->setStartValue(0.0);
        m_sweep->setEndValue(1.0);
        m_sweep->setDuration(1200);
        // A count of -1 loops until stop() is called, which hideEvent does.
        m_sweep->setLoopCount(-1);
        QObject::connect(m_sweep, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    // The sweep runs only while the placeholder is visible, so it costs no repaints once the
    // content page covers it.
    void showEvent(QShowEvent*) override { m_sweep->start(); }
    void hideEvent(QHideEvent*) override { m_sweep->stop(); }

    // Lays the bars out from the width alone. At 400 wide, left is 160, x is 164, right is 228 and
    // half is 110, so the second tile spans 282 to 392 and keeps the 8 pixel gap at the edge.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal w = width();
        const qreal gap = 8;
        const qreal left = w * 0.4;
        QList<QRectF> bars;
        for (int i = 0; i < 8; ++i)
            bars << QRectF(gap, gap + i * 52, left - 2 * gap, 44);
        const qreal x = left + gap / 2;
        const qreal right = w - x - gap;
        const qreal half = (right - gap) / 2;
        bars << QRectF(x, gap, right, 44);
        // The fixed tops add up from the heights above them plus the gap: 8 + 44 + 8 = 60 here,
        // then 60 + 70 + 8 = 138 for the first tall row, with 140 + 8 = 148 between rows.
        bars << QRectF(x, 60, half, 70) << QRectF(x + half + gap, 60, half, 70);
        for (int row = 0; row < 4; ++row) {
            const qreal top = 138 + row * 148;
            bars << QRectF(x, top, half, 140) << QRectF(x + half + gap, top, half, 140);
        }
        // Mirrors the finished bars for right-to-left layouts. At 400 wide, the bar from 8 to 152
        // moves to 248 and ends at 392.
        if (layoutDirection() == Qt::RightToLeft)
            for (QRectF& bar : bars)
                bar.moveLeft(w - bar.right());

        const qreal shine = m_sweep->currentValue().toReal();
        // The bright middle travels from 0 to 1.6 times the width. At the end of a sweep the
        // gradient starts at 1.12 widths, past the right edge, so the bars are plain grey before
        // the loop restarts.
        QLinearGradient gradient(QPointF((shine - 0.3) * w * 1.6, 0),
                                 QPointF((shine + 0.3) * w * 1.6, 0));
        gradient.setColorAt(0, QColor(0xE0, 0xE0, 0xE0));
        gradient.setColorAt(0.5, QColor(0xF5, 0xF5, 0xF5));
        gradient.setColorAt(1, QColor(0xE0, 0xE0, 0xE0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        for (const QRectF& bar : std::as_const(bars))
            painter.drawRoundedRect(bar, 6, 6);
    }

private:
    QVariantAnimation* m_sweep;
};

// A thin scroll bar whose thumb and track both show the primary colour.
QString menuMScrollBarStyle() {
    const QColor primary = CustomColors().primaryColor;
    QColor track = primary;
    track.setAlpha(60);
    // The track needs the HexArgb form because a plain name() would drop its alpha. Zero-sized
    // line buttons remove the arrows, and the empty page areas let the track colour show through.
    return QStringLiteral("QScrollBar { background: %1; border: none; margin: 0; }"
                          " QScrollBar:vertical { width: 5px; }"
                          " QScrollBar:horizontal { height: 5px; }"
                          " QScrollBar::handle { background: %2; border-radius: 2px; }"
                          " QScrollBar::handle:vertical { min-height: 24px; }"
                          " QScrollBar::handle:horizontal { min-width: 24px; }"
                          " QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                          " QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(track.name(QColor::HexArgb), primary.name());
}

} // namespace

// The layout flag is set in the initialiser list because both the pane choice below and
// buildItemPane read it. A missing menu type counts as not "v" and gives the side pane.
MenuScreenM::MenuScreenM(QWidget* parent)
    : QWidget(parent), generalProvider(&AppRegistry::get<MenuScreenProvider>()),
      orderDetailProvider(&AppRegistry::get<OrderDetailsProvider>()),
      m_general(&AppRegistry::get<GeneralProvider>()),
      m_newOrders(&AppRegistry::get<OrdersApiService>()),
      m_isVerticalMenu(AppPref::getMenuType().value_or(QString()) == u"v") {
    setObjectName(QStringLiteral("MenuScreenM"));
    // A tap outside the text fields takes the focus here, which closes the on-screen keyboard.
    setFocusPolicy(Qt::ClickFocus);

    m_stack = new QStackedLayout(this);
    m_placeholder = new MenuMLoadingPlaceholder;
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("menuScreenMContent"));
    auto* panes = new QHBoxLayout(m_content);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    // Stretches of 2 and 5 share the width, so 350 pixels split into 100 and 250. In the strip
    // layout the side pane is never built, and m_categorySpinner stays null.
    if (!m_isVerticalMenu) panes->addWidget(buildSidePane(), 2);
    panes->addWidget(buildItemPane(), 5);
    m_stack->addWidget(m_placeholder);
    m_stack->addWidget(m_content);

    connect(generalProvider, &MenuScreenProvider::changed, this, &MenuScreenM::redraw);
    // The code search's matches with options open the customisation pop-up over this page.
    connect(generalProvider, &MenuScreenProvider::itemCustomizationPopUpRequested, this,
            [this](int index) {
                // The provider is shared, so a request can arrive while this page is hidden; it
                // must not open a pop-up then.
                if (!isVisible()) return;
                ItemCustomizationPopUp::open(this, *generalProvider, index);
            });
    // The hub empties the code field after a match; the field follows.
    connect(&generalProvider->itemCodeController(), &TextFieldModel::changed, this, [this] {
        const QString& text = generalProvider->itemCodeController().text();
        // Text typed here comes back through this signal already equal, and skipping setText then
        // keeps the cursor in place. When setText does run it emits no textEdited, so it starts no
        // search.
        if (m_itemCode->text() != text) m_itemCode->setText(text);
    });
    // Only the badge follows the new orders: redrawing the page here would ask again.
    connect(m_newOrders, &OrdersApiService::changed, this,
            [this] { m_onlineOrders->setBadgeCount(m_newOrders->newOrderCount()); });

    // The loading flag is still true, so this only puts the placeholder up. The zero timer lets
    // the constructor return before the load begins, and it is dropped if the page is destroyed
    // first.
    redraw();
    QTimer::singleShot(0, this, [this] {
        getData();
        askNewOrders();
    });
}

// ---- Data ----

void MenuScreenM::getData() {
    // While the flag is up, a redraw triggered by the provider leaves the tiles and grid alone, so
    // they are not rebuilt from a half-finished load.
    m_isScreenLoading = true;
    redraw();
    // Without a stored menu the view stays empty and the history refresh of this opening is
    // skipped, as a failed load would skip it.
    const bool stored = generalProvider->menuBox().containsKey(BoxKey(Boxes::offlineMenuKey()));
    generalProvider->getRestaurantMenuFromDatabase();
    // Must follow the load, since it takes the category list that the load has just set up.
    storeSelectedCategoryData();
    if (stored) {
        orderDetailProvider->updateSelectedOrderListTimeline(2);
        orderDetailProvider->updateSelectedOrderListOrderType(1);
        orderDetailProvider->initActiveOrdersList();
    }
    // The flag has to drop before the redraw, which would otherwise keep the placeholder and skip
    // the tiles and the grid.
    m_isScreenLoading = false;
    redraw();
}

void MenuScreenM::storeSelectedCategoryData() {
    // Overwrites whatever a name search left in the shown list. Nothing is redrawn here, so
    // callers follow with redraw().
    generalProvider->shownItemList() = generalProvider->categoryItemList();
}

void MenuScreenM::itemSearchFilter(const QString& text) {
    showItemsNamed(*generalProvider, text);
    // Only the shown items have changed, so the category tiles are left as they are.
    redrawItems();
}

void MenuScreenM::askNewOrders() {
    // The result is not awaited; the count reaches the badge through the changed signal connected
    // in the constructor.
    [[maybe_unused]] auto fetch = m_newOrders->setNewOrderData();
}

QCoro::Task<void> MenuScreenM::refreshMenu() {
    // The page can be closed during the download, and this pointer turns null when it is.
    QPointer<MenuScreenM> self(this);
    m_general->checkNetwork();
    if (!m_general->isOnline()) {
        CustomToast().showFailedCustomToast(
            this, AppLocalizations::of(this)->text(u"Check Internet Connection"));
        // This path returns before the common ending below, so it has to end the pull itself.
        m_pull->finishRefresh();
        co_return;
    }
    const QString shopId = AppPref::textOrNull(AppPref::getShopId());
    // A QCoro task starts running when called and continues to its first suspension. It is held
    // here and awaited later so that a redraw fits in between.
    auto download = generalProvider->getRestaurantMenu(shopId);
    // The download flag is up now; the side pane shows its busy indicator.
    redraw();
    const Status downloaded = co_await std::move(download);
    // Checked before any member is touched, because after the wait this may point to a destroyed
    // page.
    if (!self) co_return;
    // A failed download leaves the shown list as it was; the redraw and the end of the pull below
    // happen either way.
    if (downloaded)
        storeSelectedCategoryData();
    else
        qDebug().noquote() << QStringLiteral("MenuScreenM: menu not downloaded: ") +
                                  downloaded.errorMessage();
    redraw();
    m_pull->finishRefresh();
    askNewOrders();
}

void MenuScreenM::submitItemCode() {
    // A match empties the field at once, so the same Enter delivered again finds it empty.
    [[maybe_unused]] auto search = generalProvider->itemCodeSearchFilter(m_itemCode->text(), true);
    askNewOrders();
}

void MenuScreenM::openOnlineOrders() {
    // Without a navigator above this widget the tap does nothing, and no page is created that
    // nobody would own.
    if (Navigator* navigator = Navigator::of(this)) navigator->push(new OnlineOrderPageM);
}

// ---- Building ----

QWidget* MenuScreenM::buildSidePane() {
    const CustomColors colors;
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("categoriesRegion"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(6, 8, 2, 6);
    column->setSpacing(8);
    auto* heading = new MenuLabel(QStringLiteral("Categories"));
    heading->setObjectName(QStringLiteral("categoriesHeading"));
    heading->setFont(KitFonts::poppins(14, 600));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(colors.slateColor.name()));
    column->addWidget(heading);

    // The spinner and the list occupy the same stretch of the column; redrawCategories shows one
    // and hides the other.
    m_categorySpinner = new BusySpinner(30);
    m_categorySpinner->setObjectName(QStringLiteral("categorySpinner"));
    column->addWidget(m_categorySpinner, 1, Qt::AlignCenter);

    m_categoryScroll = menuScreenScrollColumn(QStringLiteral("categoryList"));
    // Shown whenever the list can scroll; a bar over a list that fits would only be a stripe.
    m_categoryScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_categoryScroll->verticalScrollBar()->setStyleSheet(menuMScrollBarStyle());
    auto* list = new QWidget;
    m_categoryList = new QVBoxLayout(list);
    m_categoryList->setContentsMargins(0, 0, 4, 0);
    m_categoryList->setSpacing(6);
    // Tiles are inserted by index in front of this stretch, which keeps them packed at the top.
    m_categoryList->addStretch(1);
    m_categoryScroll->setWidget(list);
    column->addWidget(m_categoryScroll, 1);
    return pane;
}

QWidget* MenuScreenM::buildItemPane() {
    const CustomColors colors;
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("itemsRegion"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(6, 8, 6, 4);
    column->setSpacing(6);

    m_onlineOrders = new MenuScreenButton;
    m_onlineOrders->setObjectName(QStringLiteral("onlineOrdersButton"));
    m_onlineOrders->setIconPath(QStringLiteral(":/assets/menu_screen_online.svg"));
    m_onlineOrders->setText(QStringLiteral("Online Orders"));
    m_onlineOrders->setColors(colors.primaryColor, Qt::white);
    // The count may already be known from before this page existed, and the signal reports only
    // later changes.
    m_onlineOrders->setBadgeCount(m_newOrders->newOrderCount());
    connect(m_onlineOrders, &QAbstractButton::clicked, this, &MenuScreenM::openOnlineOrders);
    column->addWidget(m_onlineOrders);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(6);
    m_itemCode =
        menuScreenSearchField(QStringLiteral("itemCodeField"), QStringLiteral("Code here.."));
    // Picks up a code already held by the shared controller. It runs before the connection below
    // and would not emit textEdited anyway.
    m_itemCode->setText(generalProvider->itemCodeController().text());
    // Only the cashier's edits search; the hub's own emptying after a match is mirrored.
    connect(m_itemCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The controller is updated before the search so that both hold the same text when the
        // search starts.
        generalProvider->itemCodeController().setText(text);
        [[maybe_unused]] auto search = generalProvider->itemCodeSearchFilter(text, false);
        askNewOrders();
    });
    connect(m_itemCode, &QLineEdit::returnPressed, this, &MenuScreenM::submitItemCode);
    m_itemName =
        menuScreenSearchField(QStringLiteral("itemNameField"), QStringLiteral("Items here.."));
    connect(m_itemName, &QLineEdit::textEdited, this, [this](const QString& text) {
        itemSearchFilter(text);
        askNewOrders();
    });
    fields->addWidget(m_itemCode, 1);
    fields->addWidget(m_itemName, 1);
    column->addLayout(fields);

    if (m_isVerticalMenu) {
        // Fills the members buildSidePane fills in the other layout, with a row in place of a
        // column. No spinner is made, so the strip stays visible during a download.
        m_categoryScroll = new QScrollArea;
        m_categoryScroll->setObjectName(QStringLiteral("categoryStrip"));
        m_categoryScroll->setWidgetResizable(true);
        m_categoryScroll->setFrameShape(QFrame::NoFrame);
        m_categoryScroll->setFixedHeight(menuMStripHeight);
        m_categoryScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_categoryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_categoryScroll->horizontalScrollBar()->setStyleSheet(menuMScrollBarStyle());
        m_categoryScroll->viewport()->setAutoFillBackground(false);
        auto* strip = new QWidget;
        m_categoryList = new QHBoxLayout(strip);
        m_categoryList->setContentsMargins(0, 2, 0, 4);
        m_categoryList->setSpacing(6);
        m_categoryList->addStretch(1);
        m_categoryScroll->setWidget(strip);
        column->addWidget(m_categoryScroll);
    }

    m_itemScroll = menuScreenScrollColumn(QStringLiteral("itemGrid"));
    // Replaces the always-on policy set by menuScreenScrollColumn, so the bar appears only when
    // the grid is taller than the view.
    m_itemScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_itemScroll->verticalScrollBar()->setStyleSheet(menuMScrollBarStyle());
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 4, 0);
    // The first callback makes a card with no position yet (-1) and the second assigns one. The
    // static_cast holds because the first callback makes nothing but ItemCard.
    m_itemGrid = new MenuScreenItemGrid(
        [this](QWidget* parent) -> QWidget* {
            return new ItemCard(*generalProvider, *m_general, -1, parent);
        },
        [](QWidget* tile, int position) { static_cast<ItemCard*>(tile)->setPosition(position); });
    m_itemGrid->setObjectName(QStringLiteral("itemGridTiles"));
    // Three columns fit when the pane has the full width, two when it sits beside the categories.
    m_itemGrid->setFixedColumns(m_isVerticalMenu ? 3 : 2, QSize(5, 6), menuMGridGap);
    holderLayout->addWidget(m_itemGrid);
    // Inside the scrolling page, so an empty page can still be pulled down.
    m_noItemFound = new QLabel(QStringLiteral("No Item Found"));
    m_noItemFound->setObjectName(QStringLiteral("noItemFound"));
    m_noItemFound->setAlignment(Qt::AlignCenter);
    m_noItemFound->setFont(KitFonts::poppins(20, 600));
    m_noItemFound->setStyleSheet(QStringLiteral("color: %1;").arg(colors.mutedGreyColor.name()));
    m_noItemFound->setMinimumHeight(240);
    holderLayout->addWidget(m_noItemFound, 1);
    // Takes up spare height so that a short grid stays at the top instead of being spread over the
    // page.
    holderLayout->addStretch(1);
    m_itemScroll->setWidget(holder);
    column->addWidget(m_itemScroll, 1);

    m_pull = new PullToRefresh(m_itemScroll);
    connect(m_pull, &PullToRefresh::refreshRequested, this,
            [this] { [[maybe_unused]] auto refresh = refreshMenu(); });
    return pane;
}

// ---- Drawing ----

void MenuScreenM::redraw() {
    if (!m_isScreenLoading) {
        redrawCategories();
        redrawItems();
        const auto codeType = AppPref::getShortCodeSearchType();
        // The preference is read on every full redraw, so a change applies without rebuilding the
        // page. The hint only guides the on-screen keyboard; it does not filter what is entered.
        // With no stored value the pointer test falls through to the normal keyboard.
        m_itemCode->setInputMethodHints(codeType && *codeType == u"0" ? Qt::ImhDigitsOnly
                                                                      : Qt::ImhNone);
    }
    m_stack->setCurrentWidget(m_isScreenLoading ? m_placeholder : m_content);
}

void MenuScreenM::redrawCategories() {
    const bool downloading = generalProvider->isMenuLoading();
    // Null in the strip layout, where the category area is never swapped for a spinner.
    if (m_categorySpinner) {
        m_categorySpinner->setVisible(downloading);
        m_categoryScroll->setVisible(!downloading);
    }

    const CustomColors colors;
    // The first callback runs only for newly made tiles, so each gets a single click connection;
    // the second recolours every tile on each call.
    menuScreenSyncCategoryTiles(
        m_categoryList, m_categoryTiles, m_shownCategoryNames, *generalProvider,
        [this](MenuScreenButton* tile, int index) {
            tile->setTextPixelSize(12);
            // In the strip a tile keeps its preferred size, so a long row scrolls instead of
            // squeezing the names.
            if (m_isVerticalMenu) tile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // Capturing the index is sound because any change in the names or their order replaces
            // all tiles. The page redraws when the provider reports the change, not from here.
            connect(tile, &QAbstractButton::clicked, this, [this, index] {
                generalProvider->getCategoryItemsList(index);
                askNewOrders();
            });
        },
        [&colors](MenuScreenButton* tile, bool selected) {
            if (selected)
                tile->setColors(colors.paleTealColor, colors.primaryColor, colors.primaryColor);
            else
                tile->setColors(Qt::white, colors.slateColor, colors.paleBorderColor);
        });
}

void MenuScreenM::redrawItems() {
    const int count = int(generalProvider->shownItemList().size());
    // The grid is told only how many tiles to show. Exactly one of the grid and the message is
    // visible, depending on whether the count is zero.
    m_itemGrid->setCount(count);
    m_itemGrid->setVisible(count > 0);
    m_noItemFound->setVisible(count == 0);
}

// ---- Events ----

void MenuScreenM::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restored window, and do not ask
    // again.
    if (!event->spontaneous()) askNewOrders();
}

void MenuScreenM::mousePressEvent(QMouseEvent* event) {
    // Presses that a child widget ignores travel up to here, so tapping a label or a gap also
    // takes the focus from the text fields.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

} // namespace kv
