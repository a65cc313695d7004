// A person's mouse on a real window: presses, clicks and drags at points of the top-level window,
// delivered through the window system's entry, so the window's own hit-testing picks the widget
// that gets them (a picture that lets a press through passes it on, as it would for a person).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <optional>

namespace kvtest {

// The point of the widget's top-level window at that point of the widget (its centre when none
// is given).
inline QPoint windowPointOf(const QWidget* widget, std::optional<QPoint> at = std::nullopt) {
    return widget->mapTo(widget->window(), at.value_or(widget->rect().center()));
}

// The widget a press at that point of the window reaches.
inline const QWidget* widgetAt(const QWidget* window, QPoint point) {
    const QWidget* hit = window->childAt(point);
    return hit ? hit : window;
}

inline void pressAt(const QWidget* window, QPoint point) {
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, point);
}

inline void releaseAt(const QWidget* window, QPoint point) {
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, point);
}

inline void clickAt(const QWidget* window, QPoint point) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}

// A click where the widget is drawn, at its centre or at that point of it.
inline void clickOn(const QWidget* widget, std::optional<QPoint> at = std::nullopt) {
    clickAt(widget->window(), windowPointOf(widget, at));
}

// Press, the pointer moved in steps as a hand moves it, release at the end.
inline void dragAt(const QWidget* window, QPoint from, QPoint to, int steps = 10) {
    const QPointer<const QWidget> alive(window);
    pressAt(window, from);
    for (int step = 1; step <= steps && alive; ++step) {
        const QPoint at = from + (to - from) * step / steps;
        QTest::mouseMove(window->windowHandle(), at, 20);
    }
    if (alive) releaseAt(window, to);
    QApplication::processEvents();
}

// One notch of a mouse wheel (down when `notches` is negative) with the pointer at that point of
// the window, as the window system delivers it: the window's hit-testing picks the widget, and a
// widget that ignores the wheel passes it on to its parent.
inline void wheelAt(const QWidget* window, QPoint point, int notches = -1) {
    QWindow* handle = window->windowHandle();
    const QPointF global = window->mapToGlobal(QPointF(point));
    QWheelEvent wheel(QPointF(point), global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(handle, &wheel);
    QApplication::processEvents();
}

// The wheel turned with the pointer over the centre of the widget.
inline void wheelOn(const QWidget* widget, int notches = -1) {
    wheelAt(widget->window(), windowPointOf(widget), notches);
}

} // namespace kvtest
