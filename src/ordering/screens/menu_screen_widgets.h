// The painted parts of the order screen: its buttons (with badge and pulse), the item grid that
// keeps tiles at most 150 wide, and the bordered, tagged boxes of the earlier and new lines.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QList>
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
// of columns at a chosen ratio and gap; its height follows from its width, so it sits in a scroll
// area as a column of rows. The tiles are made by the maker for each position and kept while the
// count stays.
class MenuScreenItemGrid : public QWidget {
    Q_OBJECT
public:
    using TileMaker = std::function<QWidget*(int position, QWidget* parent)>;
    static constexpr int maxTileWidth = 150;
    static constexpr int spacing = 10;

    MenuScreenItemGrid(TileMaker maker, QWidget* parent = nullptr);
    // Makes or drops tiles so there is one per position; dropped tiles are deleted later, since
    // one of them may be the sender of the change being handled.
    void setCount(int count);
    int count() const { return int(m_tiles.size()); }
    QList<QWidget*> tiles() const { return m_tiles; }
    // Always that many columns, tiles of that width to height ratio, gap apart both ways.
    void setFixedColumns(int columns, QSize ratio, int gap);
    // Columns and tile size at a width.
    int columnsFor(int width) const;
    QSize tileSizeFor(int width) const;
    int heightFor(int width) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    TileMaker m_maker;
    QList<QWidget*> m_tiles;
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
