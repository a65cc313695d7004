// A bottom sheet that follows a downward drag and is dismissed when let go far enough down.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QAbstractScrollArea;
class QVariantAnimation;
class QWidget;

namespace kv {

// Watches the presses of the sheet and of everything inside it, with the mouse or a finger (Qt
// turns an unhandled touch into mouse events). A drag that starts on a control taking the drag
// itself (a text field, a slider) is left to it; one that starts in a list that can scroll
// scrolls the list. Any other drag moves the sheet down with the pointer: let go past a third of
// the sheet's height, or flung down, the sheet slides out and is dismissed; otherwise it springs
// back. A sheet that cannot be dismissed at the moment of the press does not move.
class SheetDrag : public QObject {
    Q_OBJECT
public:
    using CanDismiss = std::function<bool()>;
    using Dismiss = std::function<void()>;

    // Lives as the sheet's child; dismiss runs once the sheet has slid out.
    SheetDrag(QWidget* sheet, CanDismiss canDismiss, Dismiss dismiss);
    ~SheetDrag() override;

    // The drag of that sheet, if it has one.
    static SheetDrag* of(const QWidget* sheet);
    // How far the sheet lies below its resting place now (0 unless dragged or sliding).
    int offset() const { return m_offset; }
    // The offset of that sheet, or 0 for one without a drag: what its placement adds.
    static int offsetOf(const QWidget* sheet);

    // Pointer travel before a press becomes a drag, in logical pixels.
    static constexpr int startDistance = 8;
    // A release moving down at this speed or faster (logical pixels per second) is a fling.
    static constexpr int flingSpeed = 700;
    static constexpr int settleMs = 180;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { None, Sheet, Scroll };

    bool inSheet(QObject* watched) const;
    Mode modeFor(QWidget* pressed, QAbstractScrollArea** area) const;
    void moveTo(int offset);
    void settle(bool dismiss);
    void letGoOfPressed();

    QPointer<QWidget> m_sheet;
    CanDismiss m_canDismiss;
    Dismiss m_dismiss;
    QVariantAnimation* m_animation = nullptr;

    Mode m_mode = Mode::None;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_leaving = false;
    const QEvent* m_seenPress = nullptr; // a press travels up through the parents: seen once
    quint64 m_seenStamp = 0;
    QPointer<QWidget> m_pressed;
    QPointer<QAbstractScrollArea> m_area;
    QPoint m_start;
    int m_startScroll = 0;
    int m_offset = 0;
    // The last two pointer samples, for the speed at release.
    int m_lastY = 0;
    quint64 m_lastTime = 0;
    qreal m_speed = 0; // logical pixels per second, downwards positive
};

} // namespace kv
