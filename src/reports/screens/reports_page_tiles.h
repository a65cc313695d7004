// The parts both report menus and the phone report page are made of: the teal app bar with its
// back arrow, the report tiles and the grid that lays them out.
#pragma once

#include "reports/report_table.h"

#include <QAbstractButton>
#include <QList>
#include <QToolButton>
#include <QWidget>

class QLabel;

namespace kv {

// A teal bar with a white back arrow at the start and a white title after it. The arrow closes
// the route the page lies in. Object names: barName, backName (the arrow), titleName (the title).
class ReportsAppBar : public QWidget {
    Q_OBJECT
public:
    ReportsAppBar(QWidget* page, const QString& barName, const QString& backName,
                  const QString& titleName, const QString& title);

    QLabel* title() const { return m_title; }
    QAbstractButton* backButton() const { return m_back; }
    void setTitlePixelSize(double pixelSize);

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* m_back;
    QLabel* m_title;
};

// How a menu draws its tiles.
struct ReportTileStyle {
    double labelPixelSize = 14;
    bool shadow = false;
    int maxLabelLines = 0; // 0: as many as the label needs
};

// One report: a white card with a light grey border and round corners, the picture at its
// table height and the label below it, centred. The whole card is the button; its text is the
// tile label. Named "reportTile_<report path>".
class ReportTile : public QAbstractButton {
    Q_OBJECT
public:
    ReportTile(const ReportEntry& entry, QWidget* parent = nullptr);

    const ReportEntry& entry() const { return m_entry; }
    void setTileStyle(const ReportTileStyle& style);
    const ReportTileStyle& tileStyle() const { return m_style; }
    // The label as it is drawn: its lines after wrapping and the line limit.
    QStringList labelLines() const;
    // The card inside the tile's area; the rest is room for the shadow.
    QRect cardRect() const;

    // Room around the card that the shadow may paint on.
    static constexpr int shadowRoom = 6;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QFont labelFont() const;

    ReportEntry m_entry;
    ReportTileStyle m_style;
};

// The grid's measures in logical pixels; aspectRatio is a tile's width over its height.
struct ReportGridMetrics {
    int columns = 2;
    double columnSpacing = 10;
    double rowSpacing = 10;
    double margin = 20;
    double aspectRatio = 1.6;
};

// The fourteen tiles in table order, row by row; the height follows from the width.
class ReportGrid : public QWidget {
    Q_OBJECT
public:
    explicit ReportGrid(QWidget* parent = nullptr);

    void setMetrics(const ReportGridMetrics& metrics, const ReportTileStyle& style);
    const ReportGridMetrics& metrics() const { return m_metrics; }
    const QList<ReportTile*>& tiles() const { return m_tiles; }
    // Where the card of the tile at that index lies for the grid's width.
    QRectF cardGeometry(int index, double width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void tileTapped(int index); // into ReportTable::entries()

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    ReportGridMetrics m_metrics;
    QList<ReportTile*> m_tiles;
};

} // namespace kv
