// The dialogs that ask for an online order's ready time (accept) and decline reason, in the
// desktop layout (content at half the width); the phone's are in online_order_dialogs_m.h.
#pragma once

#include "foundation/async_task.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace kv {

// The clock the accept dialogs take their opening time from; an empty function is the system's
// local clock. Tests open the dialog at a time of their choosing.
void setAcceptOrderDialogClock(std::function<QDateTime()> clock);

// What a test or a screen finds inside the open dialogs, by object name: "acceptOrderDialog"
// (its "acceptOrderDialogTitle", "acceptOrderDialogReadyTime", "acceptOrderDialogMinus",
// "acceptOrderDialogPlus", "acceptOrderDialogConfirm") and "declineOrderDialog" (its
// "declineOrderDialogReason" field and "declineOrderDialogConfirm").

// The content takes half the area below the context's page (the desktop) or all but a margin
// of it (the phone).
enum class OnlineDialogWidth { half, full };
// Answers the ready-time text ("14%3A5+3+Mar+2024") after "Accept & Confirm"; empty when
// dismissed.
QCoro::Task<QString> openAcceptOrderDialog(QWidget* context, OnlineDialogWidth width);
// Answers the reason exactly as typed after "Decline Order"; empty when dismissed.
QCoro::Task<QString> openDeclineOrderDialog(QWidget* context, OnlineDialogWidth width);

class AcceptOrderDialog {
public:
    // Opens the dismissible dialog over the context's page.
    static QCoro::Task<QString> open(QWidget* context);
    static void setClock(std::function<QDateTime()> clock) {
        setAcceptOrderDialogClock(std::move(clock));
    }
};
class DeclineOrderDialog {
public:
    static QCoro::Task<QString> open(QWidget* context);
};

} // namespace kv
