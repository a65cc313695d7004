/*
 * Shows one content widget in a panel along the bottom edge, as wide as the route and as high as
 * the content asks within a limit. Changing the content or the scroll mode places the panel again,
 * while a new radius or colour only repaints it. The fill is drawn by an event filter on the panel
 * that reads the sheet's members through pointers, so the setters have nothing to pass on.
 * Dragging is left to a helper that works through two callbacks into the sheet.
 */
#include "foundation/screens/bottom_sheet.h"

#include "foundation/screens/sheet_drag.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Paints the sheet's fill with its top corners rounded.
class SheetPanelPainter : public QObject {
public:
    SheetPanelPainter(QWidget* panel, const int* radius, const QColor* color)
        : QObject(panel), m_panel(panel), m_radius(radius), m_color(color) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_panel && event->type() == QEvent::Paint) {
            QPainter painter(m_panel);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF box(m_panel->rect());
            const qreal r = *m_radius;
            QPainterPath path;
            path.moveTo(box.left(), box.bottom() + 1);
            path.lineTo(box.left(), box.top() + r);
            path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
            path.lineTo(box.right() + 1 - r, box.top());
            path.quadTo(QPointF(box.right() + 1, box.top()),
                        QPointF(box.right() + 1, box.top() + r));
            path.lineTo(box.right() + 1, box.bottom() + 1);
            path.closeSubpath();
            painter.fillPath(path, *m_color);
        }
        // The paint event is let through after the fill is drawn, so whatever the panel paints
        // itself lands on top of the fill.
        return false;
    }

private:
    QWidget* m_panel;
    const int* m_radius;
    const QColor* m_color;
};

} // namespace

BottomSheet::BottomSheet(QWidget* context) : OverlayRoute(context) {
    setObjectName(QStringLiteral("bottomSheet"));
    panel()->setObjectName(QStringLiteral("bottomSheetPanel"));
    panel()->installEventFilter(new SheetPanelPainter(panel(), &m_cornerRadius, &m_panelColor));
    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(0, 0, 0, 0);
    // The first callback is evaluated when it is called, so a later change to whether the barrier
    // dismisses the sheet applies to dragging as well.
    new kv::SheetDrag(
        panel(), [this] { return isOpen() && isBarrierDismissible(); }, [this] { close(); });
}

void BottomSheet::setContent(QWidget* content) {
    // Deleting the old widget also takes it out of the panel's layout, so only the new one is laid
    // out. Null leaves the sheet without content, and its height becomes 0.
    if (m_content) delete m_content;
    m_content = content;
    if (content) panel()->layout()->addWidget(content);
    placePanel();
}

void BottomSheet::setScrollControlled(bool scrollControlled) {
    m_scrollControlled = scrollControlled;
    placePanel();
}

void BottomSheet::setCornerRadius(int radius) {
    m_cornerRadius = radius;
    panel()->update();
}

void BottomSheet::setPanelColor(const QColor& color) {
    m_panelColor = color;
    panel()->update();
}

void BottomSheet::placePanel() {
    const int maxHeight = m_scrollControlled ? height() : height() * 9 / 16;
    int wanted = 0;
    if (m_content) {
        // Content that wraps is measured at the full sheet width, since its plain size hint may
        // assume another width and give the wrong height.
        wanted = m_content->hasHeightForWidth() ? m_content->heightForWidth(width())
                                                : m_content->sizeHint().height();
        wanted = qMax(wanted, m_content->minimumHeight());
    }
    // In a route 800 high the usual limit is 450, so content wanting 600 gets 450, or its full 600
    // when scroll-controlled; content wanting 200 gets 200 either way.
    const int sheetHeight = qBound(0, wanted, maxHeight);
    // The present drag offset is added to the top edge, so placing the panel again during a drag
    // does not throw it back to its resting position.
    panel()->setGeometry(0, height() - sheetHeight + kv::SheetDrag::offsetOf(panel()), width(),
                         sheetHeight);
}
