/*
 * Forwards back handling and the top-route test to Navigator, keeping no state.
 */
#include "shell/screens/system_back.h"

#include "foundation/screens/navigator.h"

#include <QWidget>

namespace kv {

void SystemBack::install(QWidget* page, std::function<void()> onBack) {
    Navigator::setBackHandler(page, std::move(onBack));
}

// A page that lies in no navigator counts as not on top.
bool SystemBack::isTopRoute(const QWidget* page) {
    Navigator* navigator = Navigator::of(page);
    return navigator && Navigator::routeOf(page) == navigator->topRoute();
}

} // namespace kv
