// A sideways swipe over an area of tab pages: a press and release within the area that travel
// mostly sideways and far enough turn to the next or the previous tab.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kv {

class TabSwipe : public QObject {
    Q_OBJECT
public:
    // step is +1 for the next tab (a swipe towards the reading start), -1 for the previous one.
    using Turn = std::function<void(int step)>;
    // How far a swipe must travel sideways, in logical pixels.
    static constexpr int distance = 60;

    // Watches the presses of the area and of everything inside it for the area's life.
    TabSwipe(QWidget* area, Turn turn);
    ~TabSwipe() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inArea(QObject* watched) const;

    QPointer<QWidget> m_area;
    Turn m_turn;
    bool m_tracking = false;
    QPoint m_start;
};

} // namespace kv
