/*
 * Shows the online orders of one section at a time as cards, two to a row, and keeps them current.
 * The shared base owns the swappable area below the header, merges bursts of change signals into
 * one queued redraw, and runs list requests so that a late answer cannot replace a newer one. The
 * new-orders tab draws straight from the application-wide state object and polls it, while the
 * other two fetch a list of their own on each redraw. Retiring a tab cuts it off from signals,
 * answers and queued redraws.
 */
#include "online/screens/pos_list_tabs.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/not_found.h"
#include "foundation/screens/svg_picture.h"
#include "online/online_ordering_provider.h"
#include "online/screens/order_list_card.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

constexpr int posListPollMs = 60 * 1000;
// The cards set their own height; a row is never lower than this, so a list of stand-in cards
// still reads as rows.
constexpr int posListRowMinimum = 150;

} // namespace

// ---- What the tabs share ----

PosListTab::PosListTab(OrderDetail section, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_section(section),
      m_orderingProvider(&AppRegistry::get<OnlineOrderingProvider>()) {
    setObjectName(objectName);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(8);
    m_header = new QVBoxLayout;
    m_header->setContentsMargins(0, 0, 0, 0);
    page->addLayout(m_header);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the body all the height that the header leaves over.
    page->addLayout(m_body, 1);
}

// The first request sets the flag and queues one call; further ones return at once until that call
// runs. Queuing also lets the derived constructors call this, since redraw() then runs on a
// finished object. Qt drops the queued call if the widget is destroyed first.
void PosListTab::requestRedraw() {
    if (m_redrawPending) return;
    m_redrawPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before redrawing, so a change announced during the redraw queues another one
            // instead of being lost.
            m_redrawPending = false;
            if (!m_retired) redraw();
        },
        Qt::QueuedConnection);
}

// Stops work that is already under way as well as new work: queued redraws and returning fetches
// test the flag, and the state object's signals are disconnected. The state object may already be
// gone, hence the pointer test.
void PosListTab::retire() {
    m_retired = true;
    m_requests.retire();
    if (m_orderingProvider) disconnect(m_orderingProvider, nullptr, this, nullptr);
}

QList<OrderListCard*> PosListTab::cards() const {
    return m_cards;
}

void PosListTab::setContent(QWidget* content) {
    // The old list may hold the card whose tap led here, so it goes from the event loop.
    if (m_content) {
        m_body->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    // The cards belong to the old content, so their pointers must not outlast it.
    m_cards.clear();
    m_content = content;
    m_body->addWidget(content, 1);
    content->show();
}

void PosListTab::showOrders(const Json& orders) {
    m_busy = false;
    // Anything but a non-empty array, a JSON null included, gives the empty state.
    if (!orders.is_array() || orders.empty()) {
        setContent(new NotFound(QStringLiteral("Order")));
        emit listShown();
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("posListOrders"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* grid = new QGridLayout(list);
    grid->setContentsMargins(0, 0, 4, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    QList<OrderListCard*> cards;
    int index = 0;
    for (const Json& order : orders) {
        auto* card = new OrderListCard(m_section, order);
        // Five orders have indexes 0 to 4 and land in rows 0, 0, 1, 1, 2 and columns 0, 1, 0, 1,
        // 0, so the fifth stands alone on the left.
        grid->addWidget(card, index / 2, index % 2);
        grid->setRowMinimumHeight(index / 2, posListRowMinimum);
        cards.append(card);
        ++index;
    }
    // The row after the last cards, row 3 for five orders, takes the spare height, so a short list
    // stays at the top instead of spreading out.
    grid->setRowStretch(grid->rowCount(), 1);
    scroll->setWidget(list);
    setContent(scroll);
    // Set after setContent(), which clears the member, and before the signal, so that its
    // receivers see the new cards.
    m_cards = cards;
    emit listShown();
}

void PosListTab::showBusy() {
    m_busy = true;
    setContent(CommonLoader::commonLoader());
}

void PosListTab::showUnreachable() {
    m_busy = false;
    auto* text = new QLabel(l10n(u"Check Internet Connection") + u'!');
    text->setObjectName(QStringLiteral("posListUnreachable"));
    text->setAlignment(Qt::AlignCenter);
    text->setFont(KitFonts::poppins(16, 500));
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, CustomColors().mutedGreyColor);
    text->setPalette(palette);
    setContent(text);
    emit listShown();
}

// The date is taken by value because the coroutine frame must keep it across the wait.
QCoro::Task<void> PosListTab::fetchList(QString date, bool ownStateObject) {
    // Held in the coroutine frame, so a state object of its own lives until the answer is in and
    // goes when the coroutine ends.
    std::unique_ptr<OnlineOrderingProvider> own;
    if (ownStateObject) own = std::make_unique<OnlineOrderingProvider>();
    OnlineOrderingProvider* provider = own ? own.get() : m_orderingProvider.data();
    if (!provider) co_return;
    // Only the latest request's answer is shown: an earlier one may come in after it.
    const PageGuard page = m_requests.next(this);
    showBusy();
    // The list request asks, it stores nothing, so its answer sets off no further redraw.
    auto task = provider->getOrderData(m_section, date);
    auto orders = co_await std::move(task);
    // The guard comes first, because after the wait the widget may no longer exist and m_retired
    // could not be read. An overtaken request leaves here without clearing the busy state, which
    // the newer request still needs.
    if (!page || m_retired) co_return;
    // A failed request is kept apart from a successful empty list, which showOrders() turns into
    // the empty state.
    if (!orders) {
        qDebug().noquote() << orders.errorMessage();
        showUnreachable();
        co_return;
    }
    showOrders(*orders);
}

// ---- New orders ----

NewOrderPage::NewOrderPage(QWidget* parent)
    : PosListTab(OrderDetail::newOrder, QStringLiteral("NewOrderPage"), parent),
      m_dateText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))) {
    makePrecise(m_poll).setInterval(posListPollMs);
    // The tick draws nothing itself: it asks the state object to fetch, and the list follows
    // through the changed signal. Dropping the task does not cancel the fetch, since a QCoro
    // coroutine runs on without its Task.
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (!orderingProvider()) return;
        [[maybe_unused]] auto refresh = orderingProvider()->setNewOrderData();
    });
    if (orderingProvider())
        connect(orderingProvider(), &OnlineOrderingProvider::changed, this,
                &NewOrderPage::requestRedraw);
    requestRedraw();
    // Started after the connection is made, because the coroutine runs at once up to its first
    // wait and its changes must reach this tab.
    [[maybe_unused]] auto setUpRun = setUp();
}

void NewOrderPage::setPollInterval(int milliseconds) {
    m_poll.setInterval(milliseconds);
    // Only a running timer is restarted, counting the new interval from now. An idle one waits for
    // the first redraw, and a retired tab's stays idle.
    if (m_poll.isActive()) m_poll.start();
}

QCoro::Task<void> NewOrderPage::setUp() {
    QPointer<OnlineOrderingProvider> provider(orderingProvider());
    if (!provider) co_return;
    // Copied before the wait: from there on the coroutine uses only its locals, so it can finish
    // even if the page has been deleted meanwhile.
    const QString date = m_dateText;
    auto fresh = provider->setNewOrderData();
    const Status fetched = co_await std::move(fresh);
    // A failure is only logged; the two requests for the labels still go out.
    if (!fetched) qDebug().noquote() << fetched.errorMessage();
    // The other two sections only fill their tab labels; nobody waits for them.
    if (!provider) co_return;
    [[maybe_unused]] auto pending = provider->setPendingOrderData();
    [[maybe_unused]] auto delivered = provider->setDeliveredOrderData(date);
}

void NewOrderPage::retire() {
    PosListTab::retire();
    // The timer stays stopped, because redraw() is the one place that starts an idle timer and it
    // no longer runs once the retired flag is set.
    m_poll.stop();
}

// Starting a running QTimer resets it: with the one-minute interval, a change 40 seconds in puts
// the next refresh 100 seconds after the previous start. The list comes from what the state object
// holds, without a request.
void NewOrderPage::redraw() {
    // Every change of the state object starts the minute anew; the refresh's own change too.
    m_poll.start();
    if (orderingProvider()) showOrders(orderingProvider()->newOrderList());
}

// ---- In progress ----

InProgressPage::InProgressPage(QWidget* parent)
    : PosListTab(OrderDetail::inProgress, QStringLiteral("InProgressPage"), parent) {
    if (orderingProvider())
        connect(orderingProvider(), &OnlineOrderingProvider::changed, this,
                &InProgressPage::requestRedraw);
    requestRedraw();
}

// Each redraw is a new request, so the cards give way to the busy animation until its answer is
// in.
void InProgressPage::redraw() {
    [[maybe_unused]] auto run = fetchList(QString(), false);
}

// ---- Delivered ----

DeliveredPage::DeliveredPage(QWidget* parent)
    : PosListTab(OrderDetail::delivered, QStringLiteral("DeliveredPage"), parent),
      m_selectedDate(QDate::currentDate()), m_lastDate(m_selectedDate) {
    const CustomColors colors;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    m_dateBox = new QPushButton;
    m_dateBox->setObjectName(QStringLiteral("deliveredDateBox"));
    m_dateBox->setCursor(Qt::PointingHandCursor);
    m_dateBox->setStyleSheet(
        QStringLiteral("QPushButton#deliveredDateBox { background: white; border: 1px solid %1;"
                       " border-radius: 8px; }"
                       "QPushButton#deliveredDateBox:pressed { background: %2; }")
            .arg(colors.cardBorderColor.name(), colors.paleTealColor.name()));
    auto* boxRow = new QHBoxLayout(m_dateBox);
    boxRow->setContentsMargins(12, 6, 12, 6);
    boxRow->setSpacing(8);
    auto* caption = new QLabel(l10n(u"Select Date") + u':');
    caption->setFont(KitFonts::poppins(14, 500));
    // The caption, icon and date lie on top of the button and let the mouse through, so the whole
    // box acts as one click target.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    boxRow->addWidget(caption);
    auto* calendar = new SvgPicture(QStringLiteral(":/assets/pos_list_calendar.svg"), {20, 20});
    calendar->setAttribute(Qt::WA_TransparentForMouseEvents);
    boxRow->addWidget(calendar);
    m_dateLabel = new QLabel;
    m_dateLabel->setObjectName(QStringLiteral("deliveredDateText"));
    m_dateLabel->setFont(KitFonts::poppins(14, 600));
    m_dateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // By style sheet: the box's own style sheet would override a palette.
    m_dateLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colors.primaryColor.name()));
    boxRow->addWidget(m_dateLabel);
    connect(m_dateBox, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto run = chooseDate(); });
    row->addWidget(m_dateBox);
    header()->addLayout(row);

    if (orderingProvider())
        connect(orderingProvider(), &OnlineOrderingProvider::changed, this,
                &DeliveredPage::requestRedraw);
    showDateText();
    requestRedraw();
}

QString DeliveredPage::dateBoxText() const {
    return m_dateText.isEmpty() ? QStringLiteral("Date Filter") : m_dateText;
}

// The picker opens at the current choice. A pick that returns no date leaves the selection and the
// list as they were; otherwise day and text change together before the redraw that fetches that
// day.
QCoro::Task<void> DeliveredPage::chooseDate() {
    // The tab may go while the picker is open, so this is tested before any member is touched
    // after the wait.
    const PageGuard page(this);
    const QDate first(2000, 1, 1);
    auto pick = DateTimePickers::pickDate(this, m_selectedDate, first, m_lastDate);
    const std::optional<QDate> picked = co_await std::move(pick);
    if (!page || !picked) co_return;
    m_selectedDate = *picked;
    m_dateText = picked->toString(QStringLiteral("yyyy-MM-dd"));
    qDebug().noquote() << QStringLiteral("selected date : ") + m_dateText;
    showDateText();
    requestRedraw();
}

void DeliveredPage::showDateText() {
    m_dateLabel->setText(dateBoxText());
    // A button does not size itself by the row inside it.
    m_dateBox->setMinimumSize(m_dateBox->layout()->sizeHint());
}

// Runs on changes of the application-wide state object as well as after a new choice, repeating
// the request with the same date text.
void DeliveredPage::redraw() {
    showDateText();
    // A state object of its own: the application-wide delivered list and count stay as they are.
    [[maybe_unused]] auto run = fetchList(m_dateText, true);
}

} // namespace kv
