// Packs items of unequal height into equal-width columns: each item, in list order, goes to the
// column that is shortest so far (the first of equally short ones), so the columns end close
// together. Right to left the first column is the rightmost.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace kv {

class MasonryLayout : public QLayout {
public:
    explicit MasonryLayout(int columns, int spacing, QWidget* parent = nullptr);
    ~MasonryLayout() override;

    int columnCount() const { return m_columns; }

    // The column of each item for these heights, in the item order: the packing itself, kept
    // apart from widgets so that a caller can ask where things would go.
    static QList<int> columnsFor(const QList<int>& heights, int columns, int spacing);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items (when place is set) and answers the height the tallest column takes.
    int arrange(const QRect& rect, bool place) const;
    int columnWidth(int areaWidth) const;
    static int itemHeight(const QLayoutItem* item, int width);

    QList<QLayoutItem*> m_items;
    int m_columns;
    int m_gap;
};

} // namespace kv
