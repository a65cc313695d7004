// Stand-in until the dialogs are built: both answer as if dismissed.
#include "online/screens/online_order_dialogs.h"

namespace kv {
namespace desktop {
QCoro::Task<QString> AcceptOrderDialog::open(QWidget*) {
    co_return QString();
}
QCoro::Task<QString> DeclineOrderDialog::open(QWidget*) {
    co_return QString();
}
} // namespace desktop
namespace phone {
QCoro::Task<QString> AcceptOrderDialog::open(QWidget*) {
    co_return QString();
}
QCoro::Task<QString> DeclineOrderDialog::open(QWidget*) {
    co_return QString();
}
} // namespace phone
} // namespace kv
