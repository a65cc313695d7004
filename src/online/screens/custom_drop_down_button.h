// The status control of an in-progress web order: the stage as a coloured label; a tap offers
// the stages of the order's delivery method and sends the one chosen.
#pragma once

#include "online/online_order.h"

#include <QWidget>

namespace kv {

namespace desktop {
// Works on the application-wide OnlineOrderingProvider.
class CustomDropDownButton : public QWidget {
    Q_OBJECT
public:
    explicit CustomDropDownButton(OnlineOrder order, QWidget* parent = nullptr);
};
} // namespace desktop

namespace phone {
// Works on the nearest OrdersApiService (phoneOrdersService). With `details` set (placed by the
// phone details page) a delivered change replaces that page by its delivered view.
class CustomDropDownButton : public QWidget {
    Q_OBJECT
public:
    CustomDropDownButton(OnlineOrder order, bool details, QWidget* parent = nullptr);
};
} // namespace phone

} // namespace kv
