/*
 * Opens a widget as a dialog by one of two ways and closes it again from anywhere inside. If the
 * context has a Navigator the content becomes a dialog route; otherwise a WindowOverlay is created
 * to carry it. closeOwn() tries the same two in that order, so callers need not know which was
 * used.
 */
#include "menu/screens/menu_dialog.h"

#include "foundation/screens/navigator.h"
#include "foundation/screens/overlay_route.h"

#include <QVBoxLayout>

namespace kv {
namespace {

// Stands in for the route stack in windows that have none (a tile shown on its own).
class WindowOverlay : public OverlayRoute {
public:
    WindowOverlay(QWidget* context, QWidget* content, MenuDialog::Placement placement)
        : OverlayRoute(context), m_content(content), m_placement(placement) {
        setObjectName(QStringLiteral("menuDialogOverlay"));
        setBarrierDismissible(false);
        auto* layout = new QVBoxLayout(panel());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }

protected:
    void placePanel() override {
        if (m_placement == MenuDialog::Placement::FillWindow) {
            panel()->setGeometry(rect());
            return;
        }
        // The window's size is applied last and wins even over the content's minimum. A content
        // wanting 500 x 700 in a window of 400 x 800 gets 400 x 700, placed at (0, 50).
        const QSize wanted = m_content->sizeHint()
                                 .expandedTo(m_content->minimumSizeHint())
                                 .boundedTo(m_content->maximumSize())
                                 .boundedTo(size());
        panel()->setGeometry((width() - wanted.width()) / 2, (height() - wanted.height()) / 2,
                             wanted.width(), wanted.height());
    }

private:
    QWidget* m_content;
    MenuDialog::Placement m_placement;
};

} // namespace

MenuDialog MenuDialog::open(QWidget* context, QWidget* content, Placement placement) {
    MenuDialog dialog;
    dialog.m_content = content;
    // The navigator is not told the placement, so the expanding size policy is what carries the
    // wish to fill the window.
    if (placement == Placement::FillWindow)
        content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (Navigator* navigator = Navigator::of(context)) {
        navigator->push(content, RouteKind::Dialog, false);
        return dialog;
    }
    auto* overlay = new WindowOverlay(context, content, placement);
    overlay->open();
    return dialog;
}

// Returns false for null or when no route or overlay surrounds the widget.
bool MenuDialog::closeOwn(const QWidget* inside) {
    if (!inside) return false;
    if (Navigator::closeOwnRoute(inside)) return true;
    // Starts at the widget itself and climbs its parents, so the innermost overlay is the one
    // closed.
    for (QWidget* w = const_cast<QWidget*>(inside); w; w = w->parentWidget())
        if (auto* overlay = qobject_cast<OverlayRoute*>(w)) return overlay->close();
    return false;
}

bool MenuDialog::close() {
    return closeOwn(m_content);
}

} // namespace kv
