// The dialogs that ask for an online order's ready time (accept) and decline reason, in the
// desktop layout (content at half the width) and the phone layout (full width).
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

namespace desktop {
class AcceptOrderDialog {
public:
    // Opens the dismissible dialog over the context's page. Answers the ready-time text
    // ("14%3A5+3+Mar+2024") after "Accept & Confirm"; empty when dismissed.
    static QCoro::Task<QString> open(QWidget* context);
    static void setClock(std::function<QDateTime()> clock) {
        setAcceptOrderDialogClock(std::move(clock));
    }
};
class DeclineOrderDialog {
public:
    // Answers the reason exactly as typed after "Decline Order"; empty when dismissed.
    static QCoro::Task<QString> open(QWidget* context);
};
} // namespace desktop

namespace phone {
// The same dialogs at the full width of a phone; the phone card and details page share them.
class AcceptOrderDialog {
public:
    static QCoro::Task<QString> open(QWidget* context);
    static void setClock(std::function<QDateTime()> clock) {
        setAcceptOrderDialogClock(std::move(clock));
    }
};
class DeclineOrderDialog {
public:
    static QCoro::Task<QString> open(QWidget* context);
};
} // namespace phone

} // namespace kv
