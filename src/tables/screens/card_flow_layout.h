// Lays equal tiles out in reading order, wrapping onto further rows, each row centred; right to
// left the rows start at the right edge.
#pragma once

#include <QLayout>
#include <QList>

namespace kv {

class CardFlowLayout : public QLayout {
public:
    explicit CardFlowLayout(int spacing, QWidget* parent = nullptr);
    ~CardFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items (when place is set) and answers the height they take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_gap;
};

} // namespace kv
