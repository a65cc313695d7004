// The small pieces the desktop inventory views share: the rounded tiles of the left column, the
// category list and the item list, the item search field, the centred empty text and the cards.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace kv {

// A rounded tile whose caption is cut to fit, with a mark at its trailing edge. The selected tile
// is teal with white text; the others rest on their own colour.
class InventoryDesktopTile : public QAbstractButton {
    Q_OBJECT
public:
    enum class Mark { None, Forward, Expand, Collapse };

    InventoryDesktopTile(const QString& objectName, const QString& caption, Mark mark,
                         QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    Mark mark() const { return m_mark; }
    void setRestingColor(const QColor& color);
    void setCaptionWeight(int weight);
    void setTileHeight(int height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Mark m_mark;
    bool m_selected = false;
    bool m_hovered = false;
    QColor m_resting;
    int m_height = 48;
};

namespace inventoryparts {

QString searchHint();  // "Search item here.."
QString noItemFound(); // "No Item Found"

// The search field of both views, with the search mark before the text.
QLineEdit* searchField(const QString& objectName);
// "No Item Found", centred in the space it is given.
QLabel* emptyText(const QString& objectName);
// English texts start at the leading edge of the page, also in Arabic.
void alignLeading(QLabel* label);
QLabel* heading(const QString& objectName, const QString& text, int pixelSize);
// A white card with a thin border and rounded corners, holding one view's panes.
QFrame* card(const QString& objectName);
// A slim rounded bar whose track shows beside the thumb.
void styleScrollBar(QScrollBar* bar);
// A text field of the item tables ("Add" until something is typed).
QLineEdit* entryField(const QString& objectName);

} // namespace inventoryparts
} // namespace kv
