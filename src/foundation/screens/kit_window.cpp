/*
 * Climbs from a widget to the window around it, and turns to the application's own windows when
 * there is no widget to start from.
 */
#include "foundation/screens/kit_window.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

QWidget* KitWindow::messengerWindow(QWidget* context) {
    QWidget* window = context ? context->window() : fallbackWindow();
    // Climbs through dialogs opened from other dialogs too; a dialog without a parent ends the
    // climb and is itself the answer.
    while (window && qobject_cast<QDialog*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

QWidget* KitWindow::hostWindow(QWidget* context) {
    return context ? context->window() : fallbackWindow();
}

QWidget* KitWindow::fallbackWindow() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible() && !(window->windowFlags() & Qt::Popup) &&
            !qobject_cast<QDialog*>(window))
            return window;
    for (QWidget* window : windows)
        if (window->isVisible()) return window;
    return nullptr;
}
