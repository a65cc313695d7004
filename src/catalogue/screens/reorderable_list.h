// A column of cards the owner puts in a new order by dragging each card's handle: a faded card
// stays at its place, a copy follows the pointer and a bar marks the gap it would drop into. The
// list reports a move as the dragged card's place and the gap's place counted before the card is
// taken out (both from 0), and moves nothing itself: its owner redraws it in the new order.
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kv {

class ReorderableList : public QWidget {
    Q_OBJECT
public:
    explicit ReorderableList(QWidget* parent = nullptr);

    // Takes the card over; a press on handle (a widget inside the card) starts its drag.
    void addEntry(QWidget* card, QWidget* handle);
    int count() const { return int(m_entries.size()); }
    QWidget* entry(int index) const;
    QWidget* handle(int index) const;
    void setSpacing(int spacing);

    // Off: a press on a handle does nothing (a search filters the list, say).
    void setDragEnabled(bool enabled);
    bool dragEnabled() const { return m_dragEnabled; }

    // While a drag runs: the dragged card's place and the gap under the pointer (else -1).
    int draggedIndex() const { return m_dragged; }
    int dropGap() const { return m_gap; }
    // The bar that marks the drop gap (shown only while dragging).
    QWidget* gapMarker() const { return m_marker; }

    // A point, in this list's coordinates, where a release drops the card into that gap
    // (0 before the first card, count() after the last).
    QPoint gapPoint(int gap) const;
    // Drags entry `from` into gap `gap` the way a mouse does: a press on its handle, moves of the
    // pointer to the gap, a release there, each a mouse event sent to the handle.
    void dragEntry(int from, int gap);

signals:
    void moved(int oldIndex, int newIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> card;
        QPointer<QWidget> handle;
    };
    int indexOfHandle(const QObject* handle) const;
    int gapAt(int y) const;
    void startDrag(int index, QPoint at);
    void follow(QPoint at);
    void scrollNear(QPoint at);
    void finishDrag(bool drop);

    QVBoxLayout* m_layout;
    QList<Entry> m_entries;
    bool m_dragEnabled = true;
    int m_pressed = -1;
    QPoint m_pressAt;
    int m_dragged = -1;
    int m_gap = -1;
    // The cards' places when the drag began: the gap follows them, not the faded card.
    QList<QRect> m_places;
    QLabel* m_ghost = nullptr;
    int m_grabOffset = 0;
    QWidget* m_marker = nullptr;
};

} // namespace kv
