#include "foundation/screens/route_result.h"

#include "foundation/screens/navigator.h"

#include <QCoro/QCoroSignal>

namespace kv {

// Hears the route leave the stack, closed or taken down with its window, so the waiting caller
// always gets its answer.
class RouteResultWait : public QObject {
    Q_OBJECT
public:
    explicit RouteResultWait(Route* route) {
        connect(route, &Route::closed, this, &RouteResultWait::finished);
        connect(route, &QObject::destroyed, this, [this] { emit finished(QVariant()); });
    }

signals:
    void finished(const QVariant& result);
};

QCoro::Task<QVariant> awaitRouteResult(Route* route) {
    if (!route) co_return QVariant();
    RouteResultWait wait(route);
    RouteResultWait* waiting = &wait;
    auto finished = qCoro(waiting, &RouteResultWait::finished);
    const QVariant result = co_await std::move(finished);
    co_return result;
}

} // namespace kv

#include "route_result.moc"
