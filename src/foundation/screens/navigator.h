// The route stack of the application's window: pages, dialogs and bottom sheets, each one route.
#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace kv {

enum class RouteKind { Page, Dialog, BottomSheet };

class Navigator;

// One entry of the stack. A caller keeps the route it pushed (as a QPointer: a closed route is
// deleted soon after) to close exactly that route later, whatever lies above it by then.
class Route : public QObject {
    Q_OBJECT
public:
    RouteKind kind() const { return m_kind; }
    QWidget* widget() const { return m_widget; }
    bool isActive() const { return m_active; }
    bool isDismissible() const { return m_dismissible; }
    // Whether another route lies under this one: a page with a way back.
    bool hasRouteUnder() const;
    // Closes this route, wherever it is in the stack. False when it is no longer on the stack
    // or is the only route left.
    bool close(const QVariant& result = {});
    // The dimming under a dialog or sheet (black at 54 % unless set); pages have none.
    void setBarrierColor(const QColor& color);

    // The back action (a phone's back gesture, Escape on the desktop) on this route. An open
    // drawer of the page closes first. Then a page that took the action over (setBackHandler)
    // decides. Otherwise a dialog or sheet that a tap beside it dismisses closes with
    // backResult(), and one that it does not dismiss (a busy dialog) stays; a page closes when
    // a route lies under it, as its back arrow does, unless it is a frame (a page with a
    // drawer). Answers whether anything happened.
    bool back();
    // What a dialog or sheet answers when the back action dismisses it (empty unless set, as
    // for a tap beside it).
    void setBackResult(const QVariant& result) { m_backResult = result; }
    QVariant backResult() const { return m_backResult; }

signals:
    // Once, when the route leaves the stack (closed, popped, replaced or removed).
    void closed(const QVariant& result);

private:
    friend class Navigator;
    Route(Navigator* navigator, QWidget* widget, RouteKind kind, bool dismissible);

    Navigator* m_navigator;
    QPointer<QWidget> m_widget;
    QWidget* m_host = nullptr; // the widget the navigator places: the page, or an overlay's barrier
    RouteKind m_kind;
    bool m_dismissible;
    bool m_active = true;
    QVariant m_backResult;
};

// Answers whether a route stays under a page pushed with pushAndRemoveUntil.
using RoutePredicate = std::function<bool(const Route&)>;

// Keeps no route: the pushed page becomes the only one on the stack.
bool removeAllRoutes(const Route& route);

// Pages fill the navigator; dialogs sit centred and bottom sheets at the bottom, over a barrier
// that keeps the routes below from being touched. Only the top page and what lies above it are
// shown. The navigator owns every pushed widget and deletes it when its route leaves.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // A dismissible overlay closes when its barrier is clicked. A QDialog pushed here is shown
    // inside the window and its route closes when the dialog finishes, with its result code.
    Route* push(QWidget* widget, RouteKind kind = RouteKind::Page, bool dismissible = false);
    // Pushes the widget in place of the top route.
    Route* pushReplacement(QWidget* widget, RouteKind kind = RouteKind::Page);
    // Pushes the widget, then removes every route below it, from the top down, until one for
    // which keep answers true.
    Route* pushAndRemoveUntil(QWidget* widget, const RoutePredicate& keep,
                              RouteKind kind = RouteKind::Page);
    // Puts the widget in the place of an existing route; the routes above it stay.
    Route* replace(Route* oldRoute, QWidget* widget, RouteKind kind = RouteKind::Page);
    // Closes the top route. The last route is never popped (the window would be empty).
    bool pop(const QVariant& result = {});
    bool canPop() const { return m_routes.size() > 1; }

    int depth() const { return int(m_routes.size()); }
    Route* topRoute() const { return m_routes.isEmpty() ? nullptr : m_routes.last(); }
    QList<Route*> routes() const { return m_routes; }

    // The nearest navigator holding the context widget, and the route the context lies in.
    static Navigator* of(const QWidget* context);
    static Route* routeOf(const QWidget* context);
    // "Close what I opened": closes the route the context widget lies in, never another one.
    static bool closeOwnRoute(const QWidget* context, const QVariant& result = {});

    // The back action on the top route (Route::back).
    bool back();
    // A page that answers the back action itself (asks before the application ends, replaces
    // itself, goes home): onBack runs in place of the default whenever the action reaches the
    // route that holds the page. An empty function makes the page ignore the action.
    static void setBackHandler(QWidget* page, std::function<void()> onBack);
    // Escape in that window closes the top-most thing only: an open popup (a drop-down list, a
    // menu, a completer) takes the key itself before this runs, then a tooltip closes; then an
    // open kit overlay (OverlayRoute) over the window; otherwise the top route of the window's
    // navigator, or of the navigator that its top page holds (a root built anew inside a route).
    // Every navigator wires its window to this once.
    static bool backInWindow(QWidget* window);

signals:
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class Route;
    Route* makeRoute(QWidget* widget, RouteKind kind, bool dismissible);
    bool remove(Route* route, const QVariant& result, bool allowEmpty);
    void discard(Route* route, const QVariant& result);
    void arrange();
    void placeOverlay(Route* route);

    QList<Route*> m_routes;
};

} // namespace kv
