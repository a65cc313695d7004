/*
 * Draws the status control and runs one choice from the tap to the service's answer. A tap or key
 * starts a coroutine that shows the stages in a dialog, updates the control at once when a row is
 * tapped, and sends the change after the dialog has closed. An empty answer restores the earlier
 * display; otherwise the page is replaced or the lists are fetched again, and the message is
 * shown. The control, page, screen and lists may each disappear during a wait, so they are held by
 * guarded pointers and tested again before use.
 */
#include "online/screens/custom_drop_down_button.h"

#include "foundation/app_registry.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/route_result.h"
#include "foundation/screens/svg_picture.h"
#include "online/online_ordering_provider.h"
#include "online/orders_api_service.h"
#include "online/screens/online_action_progress.h"
#include "online/screens/online_view_details_page_m.h"
#include "online/screens/orders_service_scope.h"
#include "printing/printer_provider.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int kDropDownInset = 20;
const QColor kDropDownPlainFill = QColor::fromRgba(0xFFF0ECEB);

// The list of stages: square corners, 20 clear of the window on every side.
class DropDownOptionsPanel : public QWidget {
public:
    explicit DropDownOptionsPanel(QSize area) : m_area(area) {
        setObjectName(QStringLiteral("orderStatusOptions"));
    }
    QSize sizeHint() const override {
        // A 400 by 600 window gives a width of 360 and a height of at most 560. The lower limits
        // of 120 and 80 keep the panel usable in a tiny window, at the cost of the margin.
        const int width = qMax(120, m_area.width() - 2 * kDropDownInset);
        const int content = layout() ? layout()->sizeHint().height() : 100;
        return {width, qMin(content, qMax(80, m_area.height() - 2 * kDropDownInset))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }

private:
    QSize m_area;
};

// A style sheet's alignment is not mirrored, so a right-to-left list names its own edge.
QPushButton* dropDownOptionRow(const QString& text, bool rightToLeft) {
    auto* row = new QPushButton(text);
    row->setObjectName(QStringLiteral("orderStatusOption"));
    row->setFont(KitFonts::poppins(16));
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(48);
    row->setStyleSheet(
        QStringLiteral(
            "QPushButton { text-align: %1; border: none; padding: 0 24px; background: white;"
            " color: black; } QPushButton:pressed { background: #EDF7F6; }")
            .arg(rightToLeft ? QStringLiteral("right") : QStringLiteral("left")));
    return row;
}

// Starts a task nobody waits for. A QCoro task begins at the call and runs on after its Task
// object is destroyed, so dropping it here does not cancel the work; its Status goes unread.
void dropDownStart(QCoro::Task<Status>&& task) {
    [[maybe_unused]] auto running = std::move(task);
}

} // namespace

// The sequence of one choice; it outlives the control when the lists are drawn again meanwhile,
// so it reaches the control only through a guarded pointer and addresses the screen.
struct OrderStatusDropDownRun {
    static QCoro::Task<void> choose(QPointer<OrderStatusDropDown> control);
};

// m_state is built from m_order, not from the moved-from parameter, which relies on m_order being
// declared before m_state in the class. The label and arrow get their parent when the layout takes
// them.
OrderStatusDropDown::OrderStatusDropDown(OnlineOrder order, bool phone, bool details,
                                         QWidget* parent)
    : QWidget(parent), m_order(std::move(order)), m_state(m_order), m_phone(phone),
      m_details(details), m_label(new QLabel),
      m_arrow(new SvgPicture(QStringLiteral(":/assets/online_status_arrow.svg"), QSize(22, 22))) {
    setObjectName(QStringLiteral("customDropDownButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    KitAccessible::setTappable(this, QAccessible::ComboBox);
    m_label->setObjectName(QStringLiteral("customDropDownButtonLabel"));
    m_label->setFont(KitFonts::poppins(m_phone ? 13 : 14, 500));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(2);
    row->addWidget(m_label);
    row->addWidget(m_arrow);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    refresh();
}

QColor OrderStatusDropDown::highlightColour() const {
    return m_state.orange() ? orangeHighlight() : greenHighlight();
}

// derive() has to come first, since the text and colours below are read from the state it updates.
// Label and arrow share one ink: white on the coloured highlight, black on the plain fill.
void OrderStatusDropDown::refresh() {
    m_state.derive();
    m_label->setText(m_state.label());
    const QColor ink = m_state.highlighted() ? QColor(Qt::white) : QColor(Qt::black);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, ink);
    m_label->setPalette(palette);
    m_arrow->setTint(ink);
    update();
}

OnlineOrderLists* OrderStatusDropDown::stateObject() const {
    if (m_phone) return &phoneOrdersService(this);
    return &AppRegistry::get<OnlineOrderingProvider>();
}

void OrderStatusDropDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset is half the 0.8 pen width, so the outline is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
    if (m_state.highlighted()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlightColour());
    } else {
        painter.setPen(QPen(Qt::black, 0.8));
        painter.setBrush(kDropDownPlainFill);
    }
    painter.drawRoundedRect(box, 4, 4);
}

void OrderStatusDropDown::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the button outside the control cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openOptions();
}

void OrderStatusDropDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
        openOptions();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OrderStatusDropDown::openOptions() {
    // The coroutine goes on after this returns; the Task object is not needed to keep it alive.
    [[maybe_unused]] auto running = OrderStatusDropDownRun::choose(QPointer(this));
}

QCoro::Task<void> OrderStatusDropDownRun::choose(QPointer<OrderStatusDropDown> control) {
    if (!control) co_return;
    QPointer<Navigator> screen = Navigator::of(control);
    if (!screen) co_return;
    QPointer<Route> page = Navigator::routeOf(control);
    QPointer<OnlineOrderLists> lists = control->stateObject();
    // Copied now, while the control certainly exists: the steps after the waits need these values
    // even if a redraw has deleted it.
    const OnlineOrder order = control->m_order;
    const QString orderId = control->m_state.orderId();
    const bool replacesPage = control->m_phone && control->m_details;
    // What the control shows now, put back when the service does not take the change.
    const OrderStatusOptions shownBefore = control->m_state;

    auto* panel = new DropDownOptionsPanel(screen->size());
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 8, 0, 8);
    rows->setSpacing(0);
    for (const QString& option : control->m_state.options()) {
        QPushButton* row = dropDownOptionRow(option, screen->isRightToLeft());
        rows->addWidget(row);
        QObject::connect(
            row, &QPushButton::clicked, panel, [panel, control, screen, option, order] {
                const std::optional<StatusOption> stage = statusOptionFor(option);
                if (!stage) return;
                // The bill goes out at the tap, whatever the service answers later.
                if (stage->printsBill) {
                    [[maybe_unused]] auto printing =
                        AppRegistry::get<PrinterProvider>().printWithDevicePOS(screen, order);
                }
                if (control) {
                    // The new stage shows before anything is sent. refresh() derives again, so an
                    // order read as ready returns to its ready label even after "Order Preparing"
                    // is tapped.
                    control->m_state.choose(option);
                    control->refresh();
                }
                Navigator::closeOwnRoute(panel, QVariant(int(stage->status)));
            });
    }
    Route* route = screen->push(panel, RouteKind::Dialog, true);
    KitAccessible::setExpanded(control, true);
    // Covers every way the panel can go away, a tapped row or a dismissal alike. With the control
    // as context object, the lambda is not called once the control is gone, so the raw pointer it
    // holds is not used after that.
    QObject::connect(panel, &QObject::destroyed, control,
                     [shown = control.data()] { KitAccessible::setExpanded(shown, false); });
    // Going back answers "Order Preparing", and a tap outside counts the same: nothing is sent.
    route->setBackResult(int(OrderStatus::orderPreparing));
    auto answering = awaitRouteResult(route);
    const QVariant result = co_await std::move(answering);
    if (!result.isValid()) co_return;
    const auto status = OrderStatus(result.toInt());
    // Tapping the "Order Preparing" row gives the same result as going back, so it changes the
    // display but sends nothing.
    if (status == OrderStatus::orderPreparing || !screen || !lists) co_return;

    auto change = lists->changeOrderStatus(orderId, status);
    auto running = runOnlineOrderAction(screen, lists, std::move(change));
    const QString message = co_await std::move(running);
    // An empty message means the change was not taken, so the state saved before the dialog opened
    // is put back and no dialog follows.
    if (message.isEmpty()) {
        if (control) {
            control->m_state = shownBefore;
            control->refresh();
        }
        co_return;
    }
    // On the phone's details page a delivered order gets a fresh page in place of the present one.
    // In the other cases the delivered and pending lists are fetched again without waiting, so the
    // message below does not depend on their answers.
    if (replacesPage && status == OrderStatus::orderIsDelivered) {
        if (screen && page)
            screen->replace(page, new OnlineViewDetailsPageM(OrderDetail::delivered, order));
    } else if (lists) {
        dropDownStart(lists->setDeliveredOrderData(QString()));
        dropDownStart(lists->setPendingOrderData());
    }
    if (screen)
        CustomAlertDialog().showCustomAlertDialog(
            screen, QStringLiteral("Kavrello Restaurant Manager"), message);
}

// With both flags false the control uses the larger label font, and a delivered order leads to a
// new fetch of the lists instead of a page change.
CustomDropDownButton::CustomDropDownButton(OnlineOrder order, QWidget* parent)
    : OrderStatusDropDown(std::move(order), false, false, parent) {}

} // namespace kv
