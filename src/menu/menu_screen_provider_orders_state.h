// The hub's private order state: the order clock, the order-number source, the upload pause and
// the settled orders being uploaded.
#pragma once

#include "foundation/app_pref.h"
#include "menu/menu_screen_provider.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>

namespace kv {

struct MenuScreenProvider::OrdersState {
    std::function<QDateTime()> clock;
    std::function<int()> orderIdSource;
    int uploadPauseMs = 2000;
    // A number is in here from the moment its upload request is built until its answer is
    // handled, so overlapping runs never send one order twice.
    QSet<QString> uploadsInFlight;
};

// Every order stored offline is listed by number, for the uploads to find.
inline void appendToOfflineOrderIdList(const QString& orderNumber) {
    QStringList list = AppPref::getOfflineOrderIdList();
    list.push_back(orderNumber);
    AppPref::setOfflineOrderIdList(list);
}

} // namespace kv
