/*
 * Draws the three tabs of the phone's online-orders page on one shared frame: a head row, a legend
 * row and a list area whose single content widget is replaced when the state changes. The
 * new-order tab draws the list held by the service and redraws on its changed signal, with a
 * single-shot timer asking for fresh data. The other two fetch on construction and again on
 * changed, show the busy animation meanwhile, and draw the answer unless a later fetch has begun.
 * Coroutines are started here without being awaited, so code after a co_await has to allow for the
 * tab being gone.
 */
#include "online/screens/online_order_tabs_m.h"

#include "foundation/custom_colors.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/not_found.h"
#include "online/orders_api_service.h"
#include "online/screens/order_list_card_m.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// The label has no parent until a layout takes it in. Of the palette only WindowText changes, the
// role QLabel paints its text with.
QLabel* onlineTabsLabel(const QString& name, const QString& text, int size, int weight,
                        const QColor& color) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(KitFonts::poppins(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A coloured dot and its word, as the cards mark paid and unpaid orders.
void onlineTabsLegend(QHBoxLayout* row, const QString& name, const QString& word, QRgb colour) {
    auto* dot = new QWidget;
    dot->setFixedSize(10, 10);
    // The radius is half the 10-pixel side, so the square is painted as a circle.
    dot->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 5px;").arg(QColor(colour).name()));
    row->addWidget(dot);
    row->addWidget(onlineTabsLabel(name, word, 13, 500, CustomColors().slateColor));
    row->addSpacing(12);
}

QPushButton* onlineTabsOutlined(const QString& name, const QString& text, const QString& icon) {
    const CustomColors colors;
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(18, 18));
    button->setFont(KitFonts::poppins(13, 500));
    button->setCursor(Qt::PointingHandCursor);
    // Both colours go in through a single arg() call: %1 serves text and border alike, %2 fills
    // the button while it is pressed.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white;"
                                         " border: 1.5px solid %1; border-radius: 8px;"
                                         " padding: 5px 10px; }"
                                         "QPushButton:pressed { background: %2; }")
                              .arg(colors.primaryColor.name(), colors.paleTealColor.name()));
    return button;
}

// One format serves both the request date and the date box: 5 March 2024 becomes 2024-03-05.
QString onlineTabsDayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

OnlineOrderTabM::OnlineOrderTabM(OrdersApiService& service, const QString& name, QWidget* parent)
    : QWidget(parent), m_service(service) {
    setObjectName(name);
    const CustomColors colors;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->addWidget(onlineTabsLabel(QStringLiteral("onlineTabManage"),
                                    QStringLiteral("Manage Online Order"), 15, 600,
                                    colors.darkGreyColor),
                    1);
    QPushButton* mute = onlineTabsOutlined(QStringLiteral("onlineTabMute"), QStringLiteral("Mute"),
                                           QStringLiteral(":/assets/online_page_m_mute.svg"));
    // Mute announces nothing: the next drawing of the page works with the acknowledged orders.
    connect(mute, &QPushButton::clicked, this, [this] { m_service.muteSound(); });
    head->addWidget(mute);
    column->addLayout(head);

    m_legendRow = new QHBoxLayout;
    m_legendRow->setSpacing(6);
    onlineTabsLegend(m_legendRow, QStringLiteral("onlineTabPaid"), QStringLiteral("Paid"),
                     MaterialColors::green500);
    onlineTabsLegend(m_legendRow, QStringLiteral("onlineTabUnpaid"), QStringLiteral("Unpaid"),
                     MaterialColors::red500);
    // The stretch pushes whatever a tab adds later through legendRow() to the far end, as the
    // delivered tab does with its date box.
    m_legendRow->addStretch(1);
    column->addLayout(m_legendRow);

    m_listHost = new QVBoxLayout;
    m_listHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_listHost, 1);
}

// deleteLater() keeps the old content alive until control is back in the event loop, which matters
// when a signal from inside it led here. The pointer is reset at once, so a second call does
// nothing.
void OnlineOrderTabM::clearList() {
    if (!m_listContent) return;
    m_listHost->removeWidget(m_listContent);
    m_listContent->deleteLater();
    m_listContent = nullptr;
}

// m_loading stays true until showOrders() runs. A fetch that was overtaken never gets there; the
// newer one clears the flag.
void OnlineOrderTabM::showLoading() {
    clearList();
    m_loading = true;
    m_listContent = CommonLoader::commonLoader();
    m_listHost->addWidget(m_listContent);
}

void OnlineOrderTabM::showOrders(const Json& orders, OrderDetail section) {
    clearList();
    m_loading = false;
    // Anything that is not an array, null included, is treated like an empty list.
    if (!orders.is_array() || orders.empty()) {
        m_listContent = new NotFound(QStringLiteral("Order"));
        m_listHost->addWidget(m_listContent);
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("onlineTabList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("onlineTabCards"));
    cards->setAutoFillBackground(true);
    QPalette white = cards->palette();
    white.setColor(QPalette::Window, Qt::white);
    cards->setPalette(white);
    auto* rows = new QVBoxLayout(cards);
    rows->setContentsMargins(0, 0, 0, 12);
    rows->setSpacing(10);
    for (const Json& order : orders)
        rows->addWidget(new OrderListCardM(section, order,
                                           QStringLiteral(":/assets/menu_screen_take_away.svg")));
    // Takes up the spare height, so a short list stays at the top.
    rows->addStretch(1);
    scroll->setWidget(cards);
    m_listContent = scroll;
    m_listHost->addWidget(scroll);
}

// The search starts at the current content, so cards of a replaced list that still await deletion
// are not counted.
int OnlineOrderTabM::shownCardCount() const {
    return m_listContent ? int(m_listContent->findChildren<OrderListCardM*>().size()) : 0;
}

// m_todayText is derived from m_createdAt, so that member has to stay declared first in the class.
// The first redraw() shows what the service already holds while start() asks for newer data.
NewOrderPageM::NewOrderPageM(OrdersApiService& service, std::chrono::milliseconds refreshInterval,
                             QWidget* parent)
    : OnlineOrderTabM(service, QStringLiteral("NewOrderPageM"), parent),
      m_createdAt(QDateTime::currentDateTime()),
      m_todayText(onlineTabsDayText(m_createdAt.date())) {
    // After firing, the timer rests until redraw() or a failed refresh() starts it again.
    makePrecise(m_refresh).setSingleShot(true);
    m_refresh.setInterval(refreshInterval);
    connect(&m_refresh, &QTimer::timeout, this, [this] { [[maybe_unused]] auto task = refresh(); });
    // Every change of the orders draws the list again and starts the 60 seconds anew.
    connect(&m_service, &OrdersApiService::changed, this, &NewOrderPageM::redraw);
    redraw();
    [[maybe_unused]] auto task = start();
}

// The service reference and the day are copied into locals because the tab may be deleted during a
// wait. After the first co_await nothing here touches a member, so no PageGuard is needed as long
// as the service itself lives on.
QCoro::Task<void> NewOrderPageM::start() {
    OrdersApiService& service = m_service;
    const QString today = m_todayText;
    auto fetching = service.setNewOrderData();
    const Status fetched = co_await std::move(fetching);
    // A failed fetch of the new orders ends the start here and shows nothing.
    if (!fetched) co_return;
    // These two requests are started but not awaited, so the delivery lookup does not wait for
    // them and their results are not checked here.
    [[maybe_unused]] auto pending = service.setPendingOrderData();
    [[maybe_unused]] auto delivered = service.setDeliveredOrderData(today);
    auto lookup = service.getOrderFromDoorDash();
    const Status looked = co_await std::move(lookup);
    if (!looked) qDebug().noquote() << "Delivery status:" << looked.errorMessage();
}

// On success the timer is left to redraw(), which starts it when the service reports a change. The
// guard is tested before m_refresh is touched, since the tab may have gone during the wait.
QCoro::Task<void> NewOrderPageM::refresh() {
    const PageGuard page(this);
    auto fetching = m_service.setNewOrderData();
    const Status fetched = co_await std::move(fetching);
    // A fetch that changed nothing draws nothing: the next try is counted from now.
    if (!fetched && page) m_refresh.start();
}

void NewOrderPageM::redraw() {
    showOrders(m_service.newOrderList(), OrderDetail::newOrder);
    // Starting a running timer begins its interval again: with 60 seconds set, a change after 50
    // moves the next fetch to 60 seconds after that change.
    m_refresh.start();
}

InProgressPageM::InProgressPageM(OrdersApiService& service, QWidget* parent)
    : OnlineOrderTabM(service, QStringLiteral("InProgressPageM"), parent) {
    connect(&m_service, &OrdersApiService::changed, this,
            [this] { [[maybe_unused]] auto task = fetch(); });
    [[maybe_unused]] auto task = fetch();
}

// nextFetch() makes an older waiting fetch lose its guard, so of two fetches in quick succession
// the second alone is drawn. A failed request is shown as an empty list.
QCoro::Task<void> InProgressPageM::fetch() {
    const PageGuard page = nextFetch();
    showLoading();
    // The date is not used for this section.
    auto fetching = m_service.getOrderData(OrderDetail::inProgress, QString());
    const Result<Json> orders = co_await std::move(fetching);
    if (!page) co_return;
    showOrders(orders ? *orders : Json::array(), OrderDetail::inProgress);
}

DeliveredPageM::DeliveredPageM(OrdersApiService& service, QWidget* parent)
    : OnlineOrderTabM(service, QStringLiteral("DeliveredPageM"), parent),
      m_selectedDate(QDateTime::currentDateTime()), m_lastSelectableDate(m_selectedDate) {
    m_dateBox = onlineTabsOutlined(QStringLiteral("deliveredDateFilter"), QString(),
                                   QStringLiteral(":/assets/online_page_m_date.svg"));
    legendRow()->addWidget(m_dateBox);
    showDateText();
    connect(m_dateBox, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto task = selectDate(); });
    connect(&m_service, &OrdersApiService::changed, this,
            [this] { [[maybe_unused]] auto task = fetch(); });
    [[maybe_unused]] auto task = fetch();
}

void DeliveredPageM::resizeEvent(QResizeEvent* event) {
    OnlineOrderTabM::resizeEvent(event);
    // A third of the tab's width but at least 120 pixels: 480 gives 160, while 300 would give 100
    // and is raised to 120.
    m_dateBox->setFixedWidth(std::max(event->size().width() / 3, 120));
}

void DeliveredPageM::showDateText() {
    m_dateBox->setText(m_dateText.isEmpty() ? QStringLiteral("Date Filter") : m_dateText);
}

// Offers the days from 1 January 2000 to the day the tab was built. Cancelling the picker, or
// losing the tab while it is open, leaves the former choice as it was.
QCoro::Task<void> DeliveredPageM::selectDate() {
    const PageGuard page(this);
    const QDate initial = m_selectedDate.date();
    const QDate first(2000, 1, 1);
    const QDate last = m_lastSelectableDate.date();
    auto picking = DateTimePickers::pickDate(this, initial, first, last);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!page || !picked) co_return;
    m_selectedDate = QDateTime(*picked, m_selectedDate.time());
    // Must be set before fetch(), which reads the day from this member.
    m_dateText = onlineTabsDayText(*picked);
    showDateText();
    auto fetching = fetch();
    co_await std::move(fetching);
}

// The service is held by the coroutine's frame, so it lasts until the answer is in even if the tab
// closes. Its changed signal is not connected to this tab, so the request cannot set off another
// fetch.
QCoro::Task<void> DeliveredPageM::fetch() {
    const PageGuard page = nextFetch();
    showLoading();
    // A service of its own for this one request: the page's counts stay those of today.
    auto service = std::make_shared<OrdersApiService>();
    const QString date = m_dateText;
    auto fetching = service->getOrderData(OrderDetail::delivered, date);
    const Result<Json> orders = co_await std::move(fetching);
    if (!page) co_return;
    showOrders(orders ? *orders : Json::array(), OrderDetail::delivered);
}

} // namespace kv
