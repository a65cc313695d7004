#include "shell/screens/system_back.h"

#include "foundation/screens/navigator.h"

#include <QShortcut>
#include <QWidget>

namespace kv {

void SystemBack::install(QWidget* page, std::function<void()> onBack) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    shortcut->setObjectName(QStringLiteral("systemBack"));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, page,
                     [onBack = std::move(onBack)] { onBack(); });
}

bool SystemBack::isTopRoute(const QWidget* page) {
    Navigator* navigator = Navigator::of(page);
    return navigator && Navigator::routeOf(page) == navigator->topRoute();
}

} // namespace kv
