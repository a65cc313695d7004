// The dialogs that ask for an online order's ready time (accept) and decline reason, in the
// desktop layout (content at half the width) and the phone layout (full width).
#pragma once

#include "foundation/async_task.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace kv {

namespace desktop {
class AcceptOrderDialog {
public:
    // Opens the dismissible dialog over the context's page. Answers the ready-time text
    // ("14%3A5+3+Mar+2024") after "Accept & Confirm"; empty when dismissed.
    static QCoro::Task<QString> open(QWidget* context);
};
class DeclineOrderDialog {
public:
    // Answers the reason exactly as typed after "Decline Order"; empty when dismissed.
    static QCoro::Task<QString> open(QWidget* context);
};
} // namespace desktop

namespace phone {
class AcceptOrderDialog {
public:
    static QCoro::Task<QString> open(QWidget* context);
};
class DeclineOrderDialog {
public:
    static QCoro::Task<QString> open(QWidget* context);
};
} // namespace phone

} // namespace kv
