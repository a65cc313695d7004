// The order hub: the menu, the cart and the open orders every cashier screen works on.
#pragma once

#include "foundation/box.h"
#include "foundation/box_records.h"

#include <QObject>

namespace kv {

class MenuScreenProvider : public QObject {
    Q_OBJECT
public:
    explicit MenuScreenProvider(QObject* parent = nullptr);

    // Records the application's own version (the build's version) in the preference storeVersion.
    void getAppVersion();

    const TypedBox<OfflineMenuDataModel>& menuBox() const { return m_menuBox; }
    const TypedBox<OfflineActiveOrderListModel>& orderBox() const { return m_orderBox; }
    const TypedBox<OfflineTableListModel>& tableBox() const { return m_tableBox; }
    const TypedBox<OfflinePastOrdersListModel>& pastOrderBox() const { return m_pastOrderBox; }

signals:
    void changed();

private:
    TypedBox<OfflineMenuDataModel> m_menuBox;
    TypedBox<OfflineActiveOrderListModel> m_orderBox;
    TypedBox<OfflineTableListModel> m_tableBox;
    TypedBox<OfflinePastOrdersListModel> m_pastOrderBox;
};

} // namespace kv
