/*
 * Places items in columns of equal width, in two passes. arrange first measures the shown items
 * and asks columnsFor which column each belongs to, then walks them again, stacking each at the
 * bottom of its column. heightForWidth and setGeometry both go through arrange, so the height
 * asked for matches the height the items then take. The layout owns its items and is invalidated
 * when one is added or taken.
 */
#include "history/screens/masonry_layout.h"

#include <QWidget>

#include <algorithm>

namespace kv {

MasonryLayout::MasonryLayout(int columns, int spacing, QWidget* parent)
    : QLayout(parent), m_columns(std::max(1, columns)), m_gap(std::max(0, spacing)) {}

MasonryLayout::~MasonryLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void MasonryLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
    invalidate();
}

QLayoutItem* MasonryLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

QList<int> MasonryLayout::columnsFor(const QList<int>& heights, int columns, int spacing) {
    QList<int> filled(std::max(1, columns), 0);
    QList<int> placed;
    placed.reserve(heights.size());
    // With three columns, a gap of 12 and heights 100, 40, 50, 30 the columns fill to 112, 52 and
    // 62, so the fourth item goes to column 1: the answer is 0, 1, 2, 1.
    for (const int height : heights) {
        // min_element gives the first of equally short columns.
        const auto shortest = std::min_element(filled.begin(), filled.end());
        const int column = int(shortest - filled.begin());
        *shortest += std::max(0, height) + spacing;
        placed.append(column);
    }
    return placed;
}

int MasonryLayout::columnWidth(int areaWidth) const {
    // An area of 624 with three columns and a gap of 12 leaves (624 - 24) / 3 = 200 for a column;
    // an area narrower than the gaps gives 0.
    return std::max(0, (areaWidth - m_gap * (m_columns - 1)) / m_columns);
}

int MasonryLayout::itemHeight(const QLayoutItem* item, int width) {
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

int MasonryLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize MasonryLayout::sizeHint() const {
    return minimumSize();
}

QSize MasonryLayout::minimumSize() const {
    int width = 0;
    for (const QLayoutItem* item : m_items)
        width = std::max(width, item->minimumSize().width());
    const QMargins margins = contentsMargins();
    // The height holds the margins only, because the items' height depends on the width and comes
    // from heightForWidth.
    return {width * m_columns + m_gap * (m_columns - 1) + margins.left() + margins.right(),
            margins.top() + margins.bottom()};
}

void MasonryLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int MasonryLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int width = columnWidth(area.width());
    // Hidden items take no place.
    QList<QLayoutItem*> shown;
    QList<int> heights;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        shown.append(item);
        heights.append(itemHeight(item, width));
    }
    const QList<int> columns = columnsFor(heights, m_columns, m_gap);

    const bool rightToLeft = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    QList<int> bottoms(m_columns, area.top());
    for (int i = 0; i < shown.size(); ++i) {
        const int column = columns[i];
        if (place) {
            // QRect's right is its last pixel, hence the + 1: in an area from 0 to 623 with
            // columns of 200 and a gap of 12, column 0 starts at 424 and column 1 at 212.
            const int x = rightToLeft ? area.right() + 1 - (column + 1) * width - column * m_gap
                                      : area.left() + column * (width + m_gap);
            shown[i]->setGeometry(QRect(x, bottoms[column], width, heights[i]));
        }
        bottoms[column] += heights[i] + m_gap;
    }
    int tallest = area.top();
    for (int column = 0; column < m_columns; ++column) {
        // A column's last item has no gap under it.
        const bool used = columns.contains(column);
        tallest = std::max(tallest, used ? bottoms[column] - m_gap : area.top());
    }
    return tallest - rect.top() + contentsMargins().bottom();
}

} // namespace kv
