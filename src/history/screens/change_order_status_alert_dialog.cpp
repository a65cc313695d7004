/*
 * Runs the dialogs that move one KOT to a later kitchen state. Each public show function gives its
 * list of button choices to statusOpen, which looks up the entry, copies what it needs into a
 * StatusTarget and wires every button to the coroutine statusChoose. That coroutine stores the
 * status first, then closes the order if the step is final and the order settled, and last leaves
 * the dialog. statusDialogFor opens nothing: it picks the show function that fits an entry. The
 * orders themselves live in providers shared through AppRegistry, so nothing is kept here between
 * dialogs.
 */
#include "history/screens/change_order_status_alert_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/json_text.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "history/card_kot_logic.h"
#include "history/kot_reopen.h"
#include "history/order_details_provider.h"
#include "menu/menu_records.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_write_failure.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

// Decides which provider update stores the status and which way a settled order is closed.
enum class StatusOrderKind { DineIn, TakeAway, Delivery };
// Set per button, not per status: "Pick-Up" dismisses from the cooking dialog but goes home from
// the ready one.
enum class StatusAfterwards { GoHome, Dismiss };

// One button of a dialog: the status it writes, whether reaching it closes a settled order, and
// where the cashier is left.
struct StatusChoice {
    QString status;
    // Not enough by itself to close the order: the target must be settled too.
    bool isFinal = false;
    StatusAfterwards afterwards = StatusAfterwards::Dismiss;
};

// The KOT a dialog was opened for, taken when it opened: later rebuilds of the lists do not
// change which order it works on.
struct StatusTarget {
    StatusOrderKind kind = StatusOrderKind::TakeAway;
    QString key; // table number (dine-in) or order number
    QString kotNumber;
    // Falls back to the key when the entry has no order_id. Closing a table does not use it.
    QString orderNumber; // the entry's order number (take-away, home delivery)
    // True only for a JSON boolean true; a missing or differently typed value counts as not
    // settled.
    bool isSettled = false;
};

// Keeps letters and digits only, so "Ready to Pick-Up" gives
// "changeOrderStatusButtonReadytoPickUp". Changing a status text therefore changes its button's
// object name as well.
QString statusObjectName(const QString& status) {
    QString name = QStringLiteral("changeOrderStatusButton");
    for (const QChar c : status)
        if (c.isLetterOrNumber()) name += c;
    return name;
}

QIcon statusCloseIcon() {
    constexpr qreal ratio = 2.0;
    const QSize size(24, 24);
    // Twice the logical size, 48 by 48 device pixels, for sharp lines on dense screens. Once the
    // ratio is set, the drawing below uses 24 by 24 coordinates.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CustomColors().darkGreyColor, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 6), QPointF(18, 18));
    painter.drawLine(QPointF(18, 6), QPointF(6, 18));
    // The painter has to let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(pixmap);
}

// Created without a parent; the layout it is added to brings it into the panel. The disabled
// colour shows while statusChoose has the panel switched off during a write.
QPushButton* statusButton(const QString& status) {
    const CustomColors colors;
    auto* button = new QPushButton(status);
    button->setObjectName(statusObjectName(status));
    button->setFont(KitFonts::poppins(15, 500));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(46);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid %2;"
                       " border-radius: 4px; padding: 8px 12px; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:disabled { color: %4; }")
            .arg(colors.darkGreyColor.name(), colors.primaryColor.name(),
                 colors.paleTealColor.name(), colors.mutedGreyColor.name()));
    return button;
}

// The home frame in place of the dialog: on the phone the dialog alone gives way, on the desktop
// the new frame is the only page left. Without a home frame to open, the dialog just closes.
void statusGoHome(QWidget* panel) {
    const bool phone = Responsive::isMobile(panel);
    Navigator* navigator = Navigator::of(panel);
    Route* own = Navigator::routeOf(panel);
    // The page is made only when there is a navigator and a route to put it in, so no ownerless
    // page is left behind.
    QWidget* home =
        navigator && own ? SharedPages::make(SharedPages::Page::CashierHome, phone) : nullptr;
    // Covers all three gaps: no navigator, no route of its own, or no page made.
    if (!home) {
        Navigator::closeOwnRoute(panel);
        return;
    }
    if (phone)
        navigator->replace(own, home);
    else
        navigator->pushAndRemoveUntil(home, removeAllRoutes);
}

void statusLeave(QWidget* panel, StatusAfterwards afterwards) {
    if (afterwards == StatusAfterwards::GoHome)
        statusGoHome(panel);
    else
        Navigator::closeOwnRoute(panel);
}

// A KOT of a settled order reached its final state: the whole order becomes a settled-order
// record, its upload starts and its table, if any, is freed.
Status statusCloseOrder(const StatusTarget& target) {
    // Each step up to storing the record returns its error at once, so a table is not freed, nor
    // an upload started, for an order that was not stored.
    auto& hub = AppRegistry::get<MenuScreenProvider>();
    auto& history = AppRegistry::get<OrderDetailsProvider>();
    const QString userName = AppPref::textOrNull(AppPref::getUserName());
    if (target.kind == StatusOrderKind::DineIn) {
        auto& tables = AppRegistry::get<TablesProvider>();
        // The settle form takes the table's customer first, then the order takes it from there.
        const Result<Json> order = tables.getFinalOrderObj(target.key, true, true);
        if (!order) return order.error();
        // A table's own order number is not the settled order's: a fresh one is drawn.
        const Result<int> drawn = hub.getOrderId();
        if (!drawn) return drawn.error();
        const QString number = QString::number(drawn.value());
        const Status stored = hub.insertIntoPastOrderDatabase(
            number, QString::fromStdString(jsonText(order.value())), userName, false);
        if (!stored) return stored;
        // No dialog of its own to close: the upload runs on after this dialog has gone.
        hub.startSyncPosPastOrders();
        // The settled record is already stored here, so a table that could not be freed is logged
        // and the close still counts as a success. Returning the error would tell the cashier that
        // the order had not been closed.
        if (const Status freed = tables.updateTableInfo(target.key); !freed)
            qDebug() << "ChangeOrderStatusAlertDialog: the table was not freed:"
                     << freed.errorMessage();
        history.initActiveOrdersList();
        return {};
    }
    // A take-away or delivery order keeps its own number, so none is drawn and there is no table
    // to free.
    const Result<Json> order = hub.getFinalTakeAwayOrderObj(target.orderNumber, true);
    if (!order) return order.error();
    const Status stored = hub.insertIntoPastOrderDatabase(
        target.orderNumber, QString::fromStdString(jsonText(order.value())), userName, false);
    if (!stored) return stored;
    hub.startSyncPosPastOrders();
    history.initActiveOrdersList();
    return {};
}

// A plain function handing on the provider's task, not a coroutine: its reference arguments must
// stay alive until the caller has awaited that task.
QCoro::Task<Status> statusWrite(const StatusTarget& target, const QString& status) {
    auto& history = AppRegistry::get<OrderDetailsProvider>();
    switch (target.kind) {
    case StatusOrderKind::DineIn:
        return history.updateDineInKotStatus(target.key, target.kotNumber, status);
    case StatusOrderKind::Delivery:
        return history.updateDeliveryKotStatus(target.key, target.kotNumber, status);
    case StatusOrderKind::TakeAway:
        // Take-away leaves the switch for the return below, which also gives the function a result
        // on every path.
        break;
    }
    return history.updateTakeAwayKotStatus(target.key, target.kotNumber, status);
}

// The arguments are taken by value because this runs on after the click handler has returned. The
// panel may be deleted during the wait, so it is checked again before each use after it.
QCoro::Task<void> statusChoose(QPointer<AlertDialogPanel> panel, StatusTarget target,
                               StatusChoice choice) {
    // One write at a time: a second tap while this one is stored would write twice.
    panel->setEnabled(false);
    // Looked up before the wait, while the panel surely exists, so that a failure can still be
    // shown when the dialog has gone.
    QPointer<Navigator> navigator = Navigator::of(panel);
    // The references passed here point into this coroutine's own copies, which last until the
    // write has finished.
    auto write = statusWrite(target, choice.status);
    const Status written = co_await std::move(write);
    if (!written) {
        qDebug() << "ChangeOrderStatusAlertDialog: the status was not stored:"
                 << written.errorMessage();
        if (navigator)
            CustomToast().showFailedCustomToast(
                navigator, OrderWriteFailure::text(written, OrderWriteFailure::OrderStays::AsItWas,
                                                   written.errorMessage()));
        // The toast above does not need the dialog, but what follows does.
        if (!panel) co_return;
        // The order has gone meanwhile: there is nothing left to change here.
        if (OrderDetailsProvider::isRecordGone(written))
            Navigator::closeOwnRoute(panel);
        else
            panel->setEnabled(true);
        // A failed write neither closes the order nor goes home; with the panel enabled again the
        // cashier can retry.
        co_return;
    }
    // "Served" on an unsettled table just stores the status and leaves the order open. This step
    // works from the target alone, so it runs even if the dialog has gone.
    if (choice.isFinal && target.isSettled) {
        if (const Status closed = statusCloseOrder(target); !closed) {
            qDebug() << "ChangeOrderStatusAlertDialog: the order was not closed:"
                     << closed.errorMessage();
            // Tells the toast where the order can still be found after the failed close.
            const auto stays = target.kind == StatusOrderKind::DineIn
                                   ? OrderWriteFailure::OrderStays::OnTable
                                   : OrderWriteFailure::OrderStays::InActiveOrders;
            if (navigator)
                CustomToast().showFailedCustomToast(
                    navigator, OrderWriteFailure::text(closed, stays, closed.errorMessage()));
        }
    }
    // Also reached when closing the order failed: the status itself is stored, so the dialog has
    // done its work.
    if (panel) statusLeave(panel, choice.afterwards);
}

// Returns null, after a toast, when the position holds no entry. The choices become buttons from
// top to bottom in the order given.
Route* statusOpen(QWidget* context, StatusOrderKind kind, const QString& key,
                  const QString& kotNumber, int position, const QList<StatusChoice>& choices,
                  bool dismissible) {
    // The ordering page shows the history whenever the home frame is shown next.
    selectOrderingView(AppRegistry::get<MenuScreenProvider>(), OrderingView::OrderHistory);

    const Json& list = AppRegistry::get<OrderDetailsProvider>().displayedActiveOrdersList();
    // The position comes from the caller and the list may have changed since: with three entries,
    // 3 is refused and 2 is the last accepted.
    if (position < 0 || !list.is_array() || std::size_t(position) >= list.size() ||
        !list[std::size_t(position)].is_object()) {
        qDebug() << "ChangeOrderStatusAlertDialog: no open KOT at" << position;
        if (Navigator* navigator = Navigator::of(context))
            CustomToast().showFailedCustomToast(navigator,
                                                OrderDetailsProvider::noOrderFoundText());
        return nullptr;
    }
    // A reference into the provider's list, good only while this function runs. What the buttons
    // need later is copied into the target.
    const Json& entry = list[std::size_t(position)];
    StatusTarget target;
    target.kind = kind;
    target.key = key;
    target.kotNumber = kotNumber;
    // The type is tested before get, which throws on a value that is not a boolean.
    const auto settled = entry.find("isSettled");
    target.isSettled = settled != entry.end() && settled->is_boolean() && settled->get<bool>();
    const auto orderId = entry.find("order_id");
    target.orderNumber = orderId != entry.end() ? jsonTextForm(*orderId) : key;

    const bool phone = Responsive::isMobile(context);
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("changeOrderStatusAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(20, 12, 20, 24);
    layout->setSpacing(12);

    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("changeOrderStatusClose"));
    close->setAccessibleName(l10n(u"Close"));
    close->setIcon(statusCloseIcon());
    close->setIconSize(QSize(24, 24));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    auto* top = new QHBoxLayout;
    // Moves the close button 8 pixels into the card's right margin of 20, leaving 12 to the edge.
    top->setContentsMargins(0, 0, -8, 0);
    top->addStretch(1);
    top->addWidget(close);
    layout->addLayout(top);

    QPointer<AlertDialogPanel> guarded(panel);
    // The card is as wide as its widest row: the buttons give it its width.
    const int buttonWidth = (phone ? 280 : 360) - 40;
    for (const StatusChoice& choice : choices) {
        QPushButton* button = statusButton(choice.status);
        // 240 on a phone and 320 elsewhere; the 40 taken off is the card's left and right margins
        // of 20 each.
        button->setMinimumWidth(buttonWidth);
        layout->addWidget(button);
        // Target and choice are captured by copy, since the click comes long after this loop and
        // function have ended.
        QObject::connect(button, &QPushButton::clicked, panel, [guarded, target, choice] {
            if (!guarded) return;
            // Letting the task object go does not stop the coroutine; it carries on by itself. The
            // variable only keeps the compiler from warning about an ignored result.
            [[maybe_unused]] auto task = statusChoose(guarded, target, choice);
        });
    }
    panel->setContentLayout(layout);
    // The cross stores no status, yet it leads to the home frame, unlike the Dismiss buttons,
    // which just close.
    QObject::connect(close, &QToolButton::clicked, panel, [panel] { statusGoHome(panel); });
    return AlertDialogPanel::open(context, panel, dismissible);
}

// The text serves both as the button's label and as the status stored, so rewording or translating
// it changes the stored data.
StatusChoice statusStep(const char* status, bool isFinal, StatusAfterwards afterwards) {
    return {QString::fromUtf8(status), isFinal, afterwards};
}

} // namespace

// The cashier may skip the ready state: "Served" is offered directly and, on a settled table,
// closes the order.
void ChangeOrderStatusAlertDialog::showCookingAlertDialogDineIn(QWidget* context,
                                                                const QString& key,
                                                                const QString& kotNumber,
                                                                int position) {
    statusOpen(context, StatusOrderKind::DineIn, key, kotNumber, position,
               {statusStep("Ready to Served", false, StatusAfterwards::GoHome),
                statusStep("Served", true, StatusAfterwards::Dismiss)},
               false);
}

// The one step left is final, and the dialog cannot be dismissed from outside.
void ChangeOrderStatusAlertDialog::showReadyToServedAlertDialogDineIn(QWidget* context,
                                                                      const QString& key,
                                                                      const QString& kotNumber,
                                                                      int position) {
    statusOpen(context, StatusOrderKind::DineIn, key, kotNumber, position,
               {statusStep("Served", true, StatusAfterwards::Dismiss)}, false);
}

void ChangeOrderStatusAlertDialog::showCookingAlertDialogTakeAway(QWidget* context,
                                                                  const QString& key,
                                                                  const QString& kotNumber,
                                                                  int position) {
    statusOpen(context, StatusOrderKind::TakeAway, key, kotNumber, position,
               {statusStep("Ready to Pick-Up", false, StatusAfterwards::Dismiss),
                statusStep("Pick-Up", true, StatusAfterwards::Dismiss)},
               false);
}

void ChangeOrderStatusAlertDialog::showReadyToServedAlertDialogTakeAway(QWidget* context,
                                                                        const QString& key,
                                                                        const QString& kotNumber,
                                                                        int position) {
    statusOpen(context, StatusOrderKind::TakeAway, key, kotNumber, position,
               {statusStep("Pick-Up", true, StatusAfterwards::GoHome)}, false);
}

// The delivery dialogs are opened as dismissible, and each of their buttons goes home.
void ChangeOrderStatusAlertDialog::showCookingAlertDialog27(QWidget* context, const QString& key,
                                                            const QString& kotNumber,
                                                            int position) {
    statusOpen(context, StatusOrderKind::Delivery, key, kotNumber, position,
               {statusStep("Ready to Delivery", false, StatusAfterwards::GoHome),
                statusStep("Delivery", true, StatusAfterwards::GoHome)},
               true);
}

void ChangeOrderStatusAlertDialog::showReadyToDeliveryAlertDialog27(QWidget* context,
                                                                    const QString& key,
                                                                    const QString& kotNumber,
                                                                    int position) {
    statusOpen(context, StatusOrderKind::Delivery, key, kotNumber, position,
               {statusStep("Delivery", true, StatusAfterwards::GoHome)}, true);
}

ChangeOrderStatusAlertDialog::StatusDialog
ChangeOrderStatusAlertDialog::statusDialogFor(const nlohmann::ordered_json& entry) {
    using Step = CardKotLogic::StatusStep;
    // Which step fits the entry is decided there; the switch below just turns that step into an
    // opener.
    const CardKotLogic::StatusChange change = CardKotLogic::statusChangeFor(entry);
    // The key is filled in even when no step is offered, so callers must test the opener before
    // calling it.
    StatusDialog dialog{nullptr, change.key};
    switch (change.step) {
    case Step::DineInCooking:
        dialog.open = &showCookingAlertDialogDineIn;
        break;
    case Step::DineInReadyToServe:
        dialog.open = &showReadyToServedAlertDialogDineIn;
        break;
    case Step::TakeAwayCooking:
        dialog.open = &showCookingAlertDialogTakeAway;
        break;
    case Step::TakeAwayReadyToPickUp:
        dialog.open = &showReadyToServedAlertDialogTakeAway;
        break;
    case Step::DeliveryCooking:
        dialog.open = &showCookingAlertDialog27;
        break;
    case Step::DeliveryReadyToDeliver:
        dialog.open = &showReadyToDeliveryAlertDialog27;
        break;
    // The opener stays null.
    case Step::None:
        break;
    }
    return dialog;
}

} // namespace kv
