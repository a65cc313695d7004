// Pull-down refresh of a scrolling page: drag it down from its top to start the page's refresh
// steps.
#pragma once

#include <QObject>

class QAbstractScrollArea;
class QWidget;
class BusySpinner;

// Watches the scroll area; the indicator shows while pulling and stays from refreshRequested()
// until the page calls finishRefresh(). A pull during a refresh starts nothing.
class PullToRefresh : public QObject {
    Q_OBJECT
public:
    explicit PullToRefresh(QAbstractScrollArea* area);

    bool isRefreshing() const { return m_refreshing; }
    void finishRefresh();
    // Starts a refresh as if the user had pulled (a page's own refresh button, a test).
    void refresh();
    QWidget* indicator() const;

    static constexpr int triggerDistance = 80; // pointer travel that starts the refresh

signals:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeIndicator(qreal progress);

    // This object is the area's child, so both outlive it.
    QAbstractScrollArea* m_area;
    QWidget* m_viewport;
    QWidget* m_indicator;
    BusySpinner* m_spinner;
    bool m_tracking = false;
    bool m_refreshing = false;
    int m_pressY = 0;
    qreal m_pull = 0;
};
