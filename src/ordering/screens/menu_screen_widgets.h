// The painted parts of the order screen: its buttons (with badge and pulse), the item grid that
// keeps tiles at most 150 wide, and the bordered, tagged boxes of the earlier and new lines.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace kv {

// One look for every button of the screen: a rounded fill with an optional border, an icon
// before the text, a count badge on the icon and a red border around it that fades in and out.
class MenuScreenButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit MenuScreenButton(QWidget* parent = nullptr);

    void setIconPath(const QString& resourcePath);
    void setColors(const QColor& fill, const QColor& content, const QColor& border = QColor());
    QColor fillColor() const { return m_fill; }
    QColor contentColor() const { return m_content; }
    // 0 hides the badge.
    void setBadgeCount(int count);
    int badgeCount() const { return m_badge; }
    // The red pulse border; its opacity follows the screen's animation while it is on.
    void setPulse(bool on, qreal opacity);
    bool showsPulse() const { return m_pulse; }
    qreal pulseOpacity() const { return m_pulseOpacity; }
    void setTextPixelSize(int pixelSize);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_iconPath;
    QColor m_fill;
    QColor m_content;
    QColor m_border;
    int m_badge = 0;
    bool m_pulse = false;
    qreal m_pulseOpacity = 0;
    int m_textPixelSize = 14;
    // Layouts ask for the size hint many times per pass; it is measured again only when the
    // text it was measured for has changed.
    mutable QString m_hintText;
    mutable QSize m_hint;
};

// Tiles in rows, each at most maxTileWidth wide with width to height 6 : 7, or in a fixed number
// of columns at a chosen ratio and gap. Its height is that of all its rows, so it sits in a scroll
// area as a column of rows; but it holds tiles only for the rows in sight in that area's viewport
// and one row either side. Scrolling hands the tiles of rows that leave on to the rows that come
// (through the binder); a new count points the same tiles at their new positions. So a list of
// 50,000 costs no more widgets, and no more work per change, than one that fills the view.
class MenuScreenItemGrid : public QWidget {
    Q_OBJECT
public:
    // A new tile, for the binder to point at a position.
    using TileMaker = std::function<QWidget*(QWidget* parent)>;
    // Points a tile at a position, where it shows the entry; -1 for a tile put aside.
    using TileBinder = std::function<void(QWidget* tile, int position)>;
    static constexpr int maxTileWidth = 150;
    static constexpr int spacing = 10;
    // Rows made beyond the viewport's edges, so a scroll step never shows an empty row.
    static constexpr int extraRows = 1;

    MenuScreenItemGrid(TileMaker maker, TileBinder binder, QWidget* parent = nullptr);
    // The number of positions. Every tile in sight is pointed at its position again, as the
    // entries behind the positions may have changed.
    void setCount(int count);
    int count() const { return m_count; }
    // The tiles of the rows in sight, in position order.
    QList<QWidget*> tiles() const { return m_tiles; }
    // The position of the first of them (0 when there are none).
    int firstTilePosition() const { return m_first; }
    // Always that many columns, tiles of that width to height ratio, gap apart both ways.
    void setFixedColumns(int columns, QSize ratio, int gap);
    // Columns and tile size at a width.
    int columnsFor(int width) const;
    QSize tileSizeFor(int width) const;
    int heightFor(int width) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The part of the grid the enclosing scroll area shows (the whole grid without one).
    QRect areaInSight();
    void findScrollArea();
    void placeTiles(bool rebindAll);

    TileMaker m_maker;
    TileBinder m_binder;
    int m_count = 0;
    // The tiles of positions m_first, m_first + 1, ...; and hidden ones kept for later.
    QList<QWidget*> m_tiles;
    QList<QWidget*> m_spare;
    int m_first = 0;
    QPointer<QWidget> m_viewport;
    int m_fixedColumns = 0; // 0: as many as keep tiles within maxTileWidth
    QSize m_ratio{6, 7};
    int m_gap = spacing;
};

// A box with a coloured rounded border and a tag of the same colour in its leading top corner
// ("Active", "New"); its rows go into rows().
class MenuScreenTaggedBox : public QFrame {
    Q_OBJECT
public:
    MenuScreenTaggedBox(const QString& tag, const QColor& color, QWidget* parent = nullptr);
    QVBoxLayout* rows() const { return m_rows; }
    QString tag() const { return m_tag; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_tag;
    QColor m_color;
    QVBoxLayout* m_rows;
};

} // namespace kv
