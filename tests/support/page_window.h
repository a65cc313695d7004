// The window a page test shows its pages in: a route stack (kv::Navigator) filling a plain
// window, staged at a size and reading direction, and the toast overlay on a clock that moves only
// when the test says so. What came on top of the stack and every toast shown are recorded.
#pragma once

#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_overlay.h"
#include "support/manual_toast_scheduler.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace kvtest {

class PageWindow {
public:
    PageWindow() = default;
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;
    ~PageWindow() { close(); }

    // A new window with an empty route stack; the one before, if any, goes first.
    kv::Navigator* build() {
        close();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new kv::Navigator;
        layout->addWidget(m_navigator);
        QObject::connect(m_navigator, &kv::Navigator::routesChanged, m_navigator, [this] {
            const kv::Route* top = m_navigator->topRoute();
            if (top && top->widget()) m_tops << top->widget()->objectName();
        });
        return m_navigator;
    }
    // Shows the window at that size, in that reading direction.
    void stage(QSize size, Qt::LayoutDirection direction = Qt::LeftToRight) {
        kvtest::stage(m_window.get(), size, direction);
    }
    // Puts the toast overlay on the window; its timings run on toastClock().
    ToastOverlay* addToasts() {
        if (m_overlay) return m_overlay;
        m_overlay = ToastOverlay::install(m_window.get(),
                                          std::unique_ptr<ToastScheduler>(m_toastClock.release()));
        QObject::connect(&m_overlay->queue(), &ToastQueue::shown, m_overlay,
                         [this](const ToastRequest& request) { m_toasts << request; });
        return m_overlay;
    }
    // Lets every toast asked for so far show, in order, and hands them over.
    QList<ToastRequest> takeToasts() {
        toastClock().advance(60000);
        QList<ToastRequest> out = m_toasts;
        m_toasts.clear();
        return out;
    }
    // How a toast reads in a test's list: its message alone, or "S:" for the success style and
    // "F:" for failures before it.
    enum class Text { Message, WithKind };
    static QString textOf(const ToastRequest& request, Text form = Text::Message) {
        if (form == Text::Message) return request.message;
        return QString::fromUtf8(request.kind == ToastKind::Success ? "S:" : "F:") +
               request.message;
    }
    static QStringList textsOf(const QList<ToastRequest>& toasts, Text form = Text::Message) {
        QStringList out;
        for (const ToastRequest& request : toasts)
            out << textOf(request, form);
        return out;
    }
    // takeToasts() as texts.
    QStringList takeMessages(Text form = Text::Message) { return textsOf(takeToasts(), form); }
    // The toasts that have shown since the last take, without letting the clock run: a test may
    // wait on them.
    const QList<ToastRequest>& shownToasts() const { return m_toasts; }
    QStringList shownMessages(Text form = Text::Message) const { return textsOf(m_toasts, form); }
    // The window goes, with its pages and its overlay; the toast clock the overlay owned goes with
    // it, and the next window's toasts run on a new one. Toasts shown and not taken are kept.
    void close() {
        m_window.reset();
        m_navigator = nullptr;
        m_overlay = nullptr;
        if (!m_toastClock) {
            m_toastClock = std::make_unique<ManualToastScheduler>();
            m_clock = m_toastClock.get();
        }
    }

    QWidget* widget() const { return m_window.get(); }
    kv::Navigator* navigator() const { return m_navigator; }
    ToastOverlay* overlay() const { return m_overlay; }
    // The clock the toasts of this window run on.
    ManualToastScheduler& toastClock() { return *m_clock; }

    // The object name of the route on top after each change of the stack.
    const QStringList& tops() const { return m_tops; }
    // The same without a name repeated by a change that left the same route on top.
    QStringList cameOnTop() const {
        QStringList out;
        for (const QString& name : m_tops)
            if (out.isEmpty() || out.last() != name) out << name;
        return out;
    }
    QString topName() const {
        const kv::Route* top = m_navigator ? m_navigator->topRoute() : nullptr;
        return top && top->widget() ? top->widget()->objectName() : QString();
    }
    // The first visible widget of that object name in the window.
    template <typename T = QWidget> T* shown(const QString& name) const {
        if (!m_window) return nullptr;
        for (T* widget : m_window->findChildren<T*>(name))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    template <typename T = QWidget> T* shown(const char* name) const {
        return shown<T>(QString::fromUtf8(name));
    }
    // The visible button with that text.
    QAbstractButton* buttonLabelled(const QString& label) const {
        if (!m_window) return nullptr;
        for (auto* button : m_window->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == label) return button;
        return nullptr;
    }
    // A tap on the dim barrier beside the top dialog; the test fails when none shows.
    void tapBarrier() const {
        QWidget* barrier = nullptr;
        if (m_navigator)
            for (auto* widget : m_navigator->findChildren<QWidget*>(QStringLiteral("routeBarrier")))
                if (widget->isVisible()) barrier = widget;
        QVERIFY2(barrier, "no barrier shows");
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(4, 4));
    }
    // The object name of each route's widget, bottom first ("<gone>" for one without a widget).
    QStringList routeNames() const {
        QStringList names;
        if (!m_navigator) return names;
        for (kv::Route* route : m_navigator->routes()) {
            QWidget* page = route->widget();
            names << (page ? page->objectName() : QStringLiteral("<gone>"));
        }
        return names;
    }

private:
    std::unique_ptr<QWidget> m_window;
    kv::Navigator* m_navigator = nullptr;
    std::unique_ptr<ManualToastScheduler> m_toastClock = std::make_unique<ManualToastScheduler>();
    ManualToastScheduler* m_clock = m_toastClock.get();
    ToastOverlay* m_overlay = nullptr;
    QList<ToastRequest> m_toasts;
    QStringList m_tops;
};

} // namespace kvtest
