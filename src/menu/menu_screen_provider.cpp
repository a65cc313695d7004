#include "menu/menu_screen_provider.h"

#include "foundation/app_pref.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"

#include <QCoreApplication>
#include <QDebug>

namespace kv {
namespace {

// Start-up opened the boxes before any state object exists; a box that is not open (a test
// that needs none) leaves the handle empty.
template <typename T> TypedBox<T> openBoxHandle(const QString& name) {
    auto found = BoxStore::instance().box<T>(name);
    if (!found) {
        qDebug() << "MenuScreenProvider: no open box:" << found.errorMessage();
        return {};
    }
    return found.value();
}

} // namespace

MenuScreenProvider::MenuScreenProvider(QObject* parent)
    : QObject(parent), m_menuBox(openBoxHandle<OfflineMenuDataModel>(Boxes::offlineHiveDatabase())),
      m_orderBox(openBoxHandle<OfflineActiveOrderListModel>(Boxes::offlineOrderListDatabase())),
      m_tableBox(openBoxHandle<OfflineTableListModel>(Boxes::offlineTableListDatabase())),
      m_pastOrderBox(
          openBoxHandle<OfflinePastOrdersListModel>(Boxes::offlinePastOrderListDatabase())) {}

void MenuScreenProvider::getAppVersion() {
    AppPref::setStoreVersion(QCoreApplication::applicationVersion());
}

} // namespace kv
