/*
 * Filters the viewport's mouse events without consuming them, and turns a left drag begun at the
 * top of the scroll range into an indicator that slides in from above the area. A press decides
 * whether to track, moves measure the pull, and the release either calls refresh() or hides the
 * indicator. While m_refreshing is set, a new press is not tracked; finishRefresh() clears it.
 */
#include "foundation/screens/pull_to_refresh.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/busy_spinner.h"

#include <QAbstractScrollArea>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

constexpr int indicatorSide = 40;
constexpr int restingOffset = 16; // where the indicator waits while the refresh runs

} // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea* area)
    : QObject(area), m_area(area), m_viewport(area->viewport()), m_indicator(new QWidget(area)),
      m_spinner(new BusySpinner(24, CustomColors().primaryColor)) {
    setObjectName(QStringLiteral("pullToRefresh"));
    m_indicator->setObjectName(QStringLiteral("pullToRefreshIndicator"));
    m_indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_indicator->setFixedSize(indicatorSide, indicatorSide);
    m_indicator->setStyleSheet(QStringLiteral("QWidget#pullToRefreshIndicator { background: white;"
                                              " border-radius: %1px; }")
                                   .arg(indicatorSide / 2));
    auto* shadow = new QGraphicsDropShadowEffect(m_indicator);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 80));
    m_indicator->setGraphicsEffect(shadow);
    auto* layout = new QGridLayout(m_indicator);
    layout->setContentsMargins(0, 0, 0, 0);
    // The spinner was created without a parent; adding it to the layout makes it a child of the
    // indicator, which then owns it.
    layout->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
    m_indicator->hide();
    m_viewport->installEventFilter(this);
}

QWidget* PullToRefresh::indicator() const {
    return m_indicator;
}

void PullToRefresh::refresh() {
    if (m_refreshing) return;
    m_refreshing = true;
    // Full progress puts the indicator at its resting place even when no drag came before.
    placeIndicator(1.0);
    emit refreshRequested();
}

void PullToRefresh::finishRefresh() {
    m_refreshing = false;
    m_indicator->hide();
}

// Slides from y = -40, just out of sight above the area, at progress 0 through -12 at 0.5 to 16 at
// 1.0; pulling further leaves it there.
void PullToRefresh::placeIndicator(qreal progress) {
    const int x = (m_area->width() - indicatorSide) / 2;
    const int y =
        int(-indicatorSide + (indicatorSide + restingOffset) * qMin<qreal>(progress, 1.0));
    m_indicator->move(x, y);
    m_indicator->show();
    m_indicator->raise();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_viewport) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QScrollBar* bar = m_area->verticalScrollBar();
        // Decided only at the press, so a drag that starts further down and scrolls to the top
        // does not become a pull.
        m_tracking =
            !m_refreshing && mouse->button() == Qt::LeftButton && bar->value() == bar->minimum();
        m_pressY = int(mouse->position().y());
        m_pull = 0;
        break;
    }
    case QEvent::MouseMove: {
        if (!m_tracking) break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pull = qMax<qreal>(0, mouse->position().y() - m_pressY);
        if (m_pull > 0) placeIndicator(m_pull / triggerDistance);
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_tracking) break;
        m_tracking = false;
        // A pull of exactly 80 pixels refreshes; one of 79 only hides the indicator.
        if (m_pull >= triggerDistance) {
            refresh();
        } else {
            m_indicator->hide();
        }
        break;
    }
    default:
        break;
    }
    return false;
}
