/*
 * Packs items into rows at their size hints. arrange serves both passes: heightForWidth only
 * measures with it, while setGeometry also places the items, so the height promised and the height
 * used come from the same row breaks.
 */
#include "tables/screens/card_flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace kv {

CardFlowLayout::CardFlowLayout(int spacing, QWidget* parent) : QLayout(parent), m_gap(spacing) {}

// The layout owns its items; takeAt unlinks each one before it is deleted and ends the loop with
// null.
CardFlowLayout::~CardFlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void CardFlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* CardFlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) return nullptr;
    return m_items.takeAt(index);
}

// The largest single item plus margins is enough, since rows can wrap down to one item each.
QSize CardFlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void CardFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int CardFlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rightToLeft = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int y = area.top();
    int index = 0;
    while (index < m_items.size()) {
        // One row: as many items as fit the width, at least one.
        int rowWidth = 0;
        int rowHeight = 0;
        int end = index;
        while (end < m_items.size()) {
            const QSize hint = m_items[end]->sizeHint();
            const int wanted = rowWidth == 0 ? hint.width() : rowWidth + m_gap + hint.width();
            // An item wider than the area still gets its own row, or the outer loop would never
            // advance. With width 400, gap 10 and tiles of 118, the row grows 118, 246, 374 and
            // stops before 502.
            if (end > index && wanted > area.width()) break;
            rowWidth = wanted;
            rowHeight = std::max(rowHeight, hint.height());
            ++end;
        }
        if (place) {
            int x = area.left() + std::max(0, (area.width() - rowWidth) / 2);
            for (int i = index; i < end; ++i) {
                const QSize hint = m_items[i]->sizeHint();
                QRect cell(QPoint(x, y), hint);
                // Mirrors the cell inside the area: in 0 to 399, a cell from 13 to 130 moves to
                // 269 to 386.
                if (rightToLeft) cell.moveLeft(area.left() + area.right() - cell.right());
                m_items[i]->setGeometry(cell);
                x += hint.width() + m_gap;
            }
        }
        y += rowHeight + m_gap;
        index = end;
    }
    // Takes back the gap added after the last row.
    if (!m_items.isEmpty()) y -= m_gap;
    return y - rect.top() + contentsMargins().bottom();
}

} // namespace kv
