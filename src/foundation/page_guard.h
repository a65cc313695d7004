// How a page's pending step learns, after each co_await, that it may no longer touch its page.
//
// A page, dialog or sheet that awaits a request lives on while the request is in flight only if
// nobody closes, rebuilds or replaces it; an answer that arrives late must then be dropped, not
// drawn into widgets that are gone. And when a page asks the same thing twice (a reload while a
// load runs, a second date picked), the answers may arrive in either order: only the newest
// request's answer may be shown. Every step of a screen that awaits follows one rule:
//
//   Take a guard before the first co_await, and after every co_await return at once when the
//   guard is gone; touch the page, its children or anything captured from it only after that.
//
//       const PageGuard page(this);
//       auto loading = helper().getItemData();
//       const Status loaded = co_await std::move(loading);
//       if (!page) co_return;
//
// A guard watches the page and, when asked, the children the step drew into (a cover it opened,
// the card it started from). A guard drawn from a page's RequestTurns is also gone once a later
// request of the same kind started or the page retired the turns (it was rebuilt, or its data
// came in another way), so an older answer never overwrites a newer one.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace kv {

class PageGuard {
public:
    // A guard that stands for nothing: gone from the start.
    PageGuard() = default;
    explicit PageGuard(const QObject* page) { watch(page); }

    // The same guard, also gone once this child is. A null child makes the guard gone at once:
    // a step whose child was never there has nothing to draw into.
    PageGuard& watch(const QObject* child) {
        // QPointer needs a mutable object; the guard only ever asks whether it still exists.
        m_watched.append(QPointer<QObject>(const_cast<QObject*>(child)));
        return *this;
    }

    bool gone() const {
        if (m_watched.isEmpty()) return true;
        if (std::any_of(m_watched.cbegin(), m_watched.cend(),
                        [](const QPointer<QObject>& watched) { return watched.isNull(); }))
            return true;
        if (!m_counted) return false;
        const std::shared_ptr<const quint64> latest = m_turns.lock();
        return !latest || *latest != m_turn;
    }
    explicit operator bool() const { return !gone(); }

private:
    friend class RequestTurns;

    QList<QPointer<QObject>> m_watched;
    std::weak_ptr<const quint64> m_turns; // set: drawn from RequestTurns
    quint64 m_turn = 0;
    bool m_counted = false;
};

// The turns of one kind of request of one page: a member of the page, so every turn ends with the
// page even when the page's QObject part is torn down last.
class RequestTurns {
public:
    RequestTurns() = default;
    RequestTurns(const RequestTurns&) = delete;
    RequestTurns& operator=(const RequestTurns&) = delete;

    // A guard for a new request of this kind; from now on every guard drawn before it is gone.
    PageGuard next(const QObject* page) {
        PageGuard guard(page);
        guard.m_turns = m_latest;
        guard.m_turn = ++*m_latest;
        guard.m_counted = true;
        return guard;
    }
    // Every guard drawn so far is gone: the page was rebuilt or closed, or its data came otherwise.
    void retire() { ++*m_latest; }

private:
    std::shared_ptr<quint64> m_latest = std::make_shared<quint64>(0);
};

} // namespace kv
