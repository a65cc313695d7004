#include "foundation/screens/sheet_drag.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QVariantAnimation>

#include <cstdlib>

namespace kv {
namespace {

// A release this long after the last move ends a drag that had come to rest: no fling.
constexpr quint64 restMs = 100;

bool takesDragItself(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

bool canScroll(const QAbstractScrollArea* area) {
    const QScrollBar* bar = area->verticalScrollBar();
    return bar && bar->maximum() > bar->minimum();
}

} // namespace

SheetDrag::SheetDrag(QWidget* sheet, CanDismiss canDismiss, Dismiss dismiss)
    : QObject(sheet), m_sheet(sheet), m_canDismiss(std::move(canDismiss)),
      m_dismiss(std::move(dismiss)) {
    setObjectName(QStringLiteral("sheetDrag"));
    // The sheet's rows and buttons take the presses themselves, so the sheet alone would never
    // see a drag that starts on one of them.
    qApp->installEventFilter(this);
}

SheetDrag::~SheetDrag() {
    qApp->removeEventFilter(this);
}

SheetDrag* SheetDrag::of(const QWidget* sheet) {
    return sheet ? sheet->findChild<SheetDrag*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

int SheetDrag::offsetOf(const QWidget* sheet) {
    const SheetDrag* drag = of(sheet);
    return drag ? drag->offset() : 0;
}

bool SheetDrag::inSheet(QObject* watched) const {
    if (!m_sheet || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // isAncestorOf stops at window borders: a drop-down's list over the sheet is no part of it.
    return widget == m_sheet || m_sheet->isAncestorOf(widget);
}

SheetDrag::Mode SheetDrag::modeFor(QWidget* pressed, QAbstractScrollArea** area) const {
    for (QWidget* w = pressed; w && w != m_sheet; w = w->parentWidget()) {
        if (takesDragItself(w)) return Mode::None;
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(w); scroll && canScroll(scroll)) {
            *area = scroll;
            return Mode::Scroll;
        }
    }
    return m_canDismiss && m_canDismiss() ? Mode::Sheet : Mode::None;
}

bool SheetDrag::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        // The same press travelling up to a parent that takes it.
        const bool seen = event == m_seenPress && press->timestamp() == m_seenStamp;
        if (seen || press->button() != Qt::LeftButton || m_leaving || !inSheet(watched)) break;
        m_seenPress = event;
        m_seenStamp = press->timestamp();
        if (m_animation && m_animation->state() == QAbstractAnimation::Running) {
            // Caught while springing back: it stays where the finger took it.
            m_animation->stop();
        }
        QAbstractScrollArea* area = nullptr;
        m_mode = modeFor(static_cast<QWidget*>(watched), &area);
        m_area = area;
        m_tracking = m_mode != Mode::None;
        m_dragging = false;
        if (m_mode != Mode::Sheet && m_offset > 0) settle(false);
        m_pressed = static_cast<QWidget*>(watched);
        m_start = press->globalPosition().toPoint();
        m_start.ry() -= m_offset;
        m_startScroll = area ? area->verticalScrollBar()->value() : 0;
        m_lastY = int(press->globalPosition().y());
        m_lastTime = press->timestamp();
        m_speed = 0;
        break;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!m_tracking || !(move->buttons() & Qt::LeftButton)) break;
        const QPoint at = move->globalPosition().toPoint();
        const QPoint travel = at - m_start;
        if (!m_dragging) {
            if (std::abs(travel.y()) >= startDistance &&
                std::abs(travel.y()) > std::abs(travel.x())) {
                // A list already at its top has nothing to show above: pulled down, it hands the
                // drag to the sheet, so a sheet made of one scrolling column still closes.
                const QScrollBar* bar = m_area ? m_area->verticalScrollBar() : nullptr;
                if (m_mode == Mode::Scroll && travel.y() > 0 && bar &&
                    bar->value() == bar->minimum() && m_canDismiss && m_canDismiss())
                    m_mode = Mode::Sheet;
                if (m_mode == Mode::Sheet && travel.y() < 0) {
                    m_tracking = false; // a sheet does not rise above its place
                    break;
                }
                m_dragging = true;
                letGoOfPressed();
            } else if (std::abs(travel.x()) >= startDistance &&
                       std::abs(travel.x()) > std::abs(travel.y())) {
                // Sideways: a strip of chips or a swipe of pages, not this drag.
                m_tracking = false;
                break;
            } else {
                break;
            }
        }
        if (move->timestamp() > m_lastTime) {
            m_speed = (at.y() - m_lastY) * 1000.0 / qreal(move->timestamp() - m_lastTime);
            m_lastY = at.y();
            m_lastTime = move->timestamp();
        }
        if (m_mode == Mode::Sheet) {
            moveTo(qMax(0, travel.y()));
        } else if (m_area) {
            m_area->verticalScrollBar()->setValue(m_startScroll - travel.y());
        }
        return true; // the row under the pointer must not take the drag as its own
    }
    case QEvent::MouseButtonRelease: {
        auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() != Qt::LeftButton) break;
        m_seenPress = nullptr;
        if (!m_tracking) break;
        m_tracking = false;
        if (!m_dragging) {
            if (m_mode == Mode::Sheet && m_offset > 0) settle(false);
            break;
        }
        m_dragging = false;
        if (m_mode == Mode::Sheet && m_sheet) {
            if (release->timestamp() > m_lastTime + restMs) m_speed = 0;
            const bool flung = m_speed >= flingSpeed && m_offset > 0;
            settle(flung || m_offset * 3 > m_sheet->height());
        }
        // The press that began the drag is no tap.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SheetDrag::letGoOfPressed() {
    for (QWidget* w = m_pressed; w && w != m_sheet; w = w->parentWidget()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setDown(false);
            break;
        }
    }
}

void SheetDrag::moveTo(int offset) {
    if (!m_sheet) return;
    m_sheet->move(m_sheet->x(), m_sheet->y() + offset - m_offset);
    m_offset = offset;
}

void SheetDrag::settle(bool dismiss) {
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(settleMs);
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    m_animation->disconnect(this, nullptr);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { moveTo(value.toInt()); });
    m_leaving = dismiss;
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(dismiss && m_sheet ? m_sheet->height() : 0);
    if (dismiss) {
        connect(m_animation, &QVariantAnimation::finished, this, [this] {
            if (m_dismiss) m_dismiss();
            // Still shown: the owner kept it open after all.
            if (m_sheet && m_sheet->isVisible()) {
                m_leaving = false;
                moveTo(0);
            }
        });
    }
    m_animation->start();
}

} // namespace kv
