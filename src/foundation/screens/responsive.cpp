/*
 * Both functions measure the context's top-level window, or the primary screen without a context;
 * with no screen either, the answers are false and an invalid size.
 */
#include "foundation/screens/responsive.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool Responsive::isMobile(const QWidget* context) {
    if (context && context->window()) return isMobileWidth(context->window()->width());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? isMobileWidth(screen->geometry().width()) : false;
}

QSizeF Responsive::screenSize(const QWidget* context) {
    if (context && context->window()) return QSizeF(context->window()->size());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? QSizeF(screen->geometry().size()) : QSizeF();
}
