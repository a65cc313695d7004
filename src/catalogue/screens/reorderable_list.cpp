#include "catalogue/screens/reorderable_list.h"

#include "foundation/custom_colors.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int kReorderMarkerHeight = 4;
constexpr qreal kReorderFadedOpacity = 0.35;
// Near the top or foot of the scrolling area a drag scrolls it on by this much per move.
constexpr int kReorderScrollEdge = 40;
constexpr int kReorderScrollStep = 20;

void reorderSendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

ReorderableList::ReorderableList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reorderableList"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);

    m_marker = new QWidget(this);
    m_marker->setObjectName(QStringLiteral("reorderableListGap"));
    m_marker->setAttribute(Qt::WA_StyledBackground);
    m_marker->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                                .arg(CustomColors().primaryColor.name()));
    m_marker->hide();
    m_ghost = new QLabel(this);
    m_ghost->setObjectName(QStringLiteral("reorderableListGhost"));
    m_ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ghost->hide();
}

void ReorderableList::addEntry(QWidget* card, QWidget* handle) {
    m_layout->addWidget(card);
    Entry added;
    added.card = card;
    added.handle = handle;
    m_entries.append(added);
    if (handle) {
        // A handle is usually a picture, and pictures let presses through to what lies under
        // them: this one must take the press itself, or a drag would never start.
        handle->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        handle->installEventFilter(this);
        handle->setCursor(m_dragEnabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
    }
}

QWidget* ReorderableList::entry(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries[index].card.data() : nullptr;
}

QWidget* ReorderableList::handle(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries[index].handle.data() : nullptr;
}

void ReorderableList::setSpacing(int spacing) {
    m_layout->setSpacing(spacing);
}

void ReorderableList::setDragEnabled(bool enabled) {
    m_dragEnabled = enabled;
    if (!enabled && m_dragged >= 0) finishDrag(false);
    if (!enabled) m_pressed = -1;
    for (const Entry& entry : std::as_const(m_entries))
        if (entry.handle) entry.handle->setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

int ReorderableList::indexOfHandle(const QObject* handle) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].handle == handle) return int(i);
    return -1;
}

int ReorderableList::gapAt(int y) const {
    int gap = 0;
    for (const QRect& place : m_places)
        if (place.center().y() < y) ++gap;
    return gap;
}

QPoint ReorderableList::gapPoint(int gap) const {
    const int x = width() / 2;
    if (m_entries.isEmpty()) return {x, 0};
    gap = std::clamp(gap, 0, count());
    if (gap == 0) return {x, entry(0)->geometry().top() + 2};
    if (gap == count()) return {x, entry(count() - 1)->geometry().bottom() - 2};
    return {x, (entry(gap - 1)->geometry().center().y() + entry(gap)->geometry().center().y()) / 2};
}

void ReorderableList::dragEntry(int from, int gap) {
    QWidget* grip = handle(from);
    if (!grip) return;
    const QPoint pressAt = grip->rect().center();
    const QPoint target = grip->mapFrom(this, gapPoint(gap));
    const QPointer<QWidget> alive(grip);
    reorderSendMouse(grip, QEvent::MouseButtonPress, pressAt, Qt::LeftButton);
    // Two steps, as a hand moves: out of the press's dead zone, then onto the gap.
    const QPoint halfway = (pressAt + target) / 2;
    if (alive) reorderSendMouse(grip, QEvent::MouseMove, halfway, Qt::LeftButton);
    if (alive) reorderSendMouse(grip, QEvent::MouseMove, target, Qt::LeftButton);
    if (alive) reorderSendMouse(grip, QEvent::MouseButtonRelease, target, Qt::NoButton);
}

bool ReorderableList::eventFilter(QObject* watched, QEvent* event) {
    const int index = indexOfHandle(watched);
    if (index < 0) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_dragEnabled || mouse->button() != Qt::LeftButton) return true;
        m_pressed = index;
        m_pressAt = mapFromGlobal(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_pressed < 0 || !(mouse->buttons() & Qt::LeftButton)) return true;
        const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
        if (m_dragged < 0) {
            if ((at - m_pressAt).manhattanLength() < QApplication::startDragDistance()) return true;
            startDrag(m_pressed, m_pressAt);
        }
        follow(at);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        m_pressed = -1;
        if (m_dragged >= 0) {
            follow(mapFromGlobal(mouse->globalPosition().toPoint()));
            finishDrag(true);
        }
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void ReorderableList::startDrag(int index, QPoint at) {
    QWidget* card = entry(index);
    if (!card) return;
    m_dragged = index;
    m_places.clear();
    for (const Entry& entry : std::as_const(m_entries))
        m_places.append(entry.card ? entry.card->geometry() : QRect());
    m_grabOffset = at.y() - card->geometry().top();
    m_ghost->setPixmap(card->grab());
    m_ghost->resize(card->size());
    m_ghost->move(card->geometry().topLeft());
    auto* fade = new QGraphicsOpacityEffect(card);
    fade->setOpacity(kReorderFadedOpacity);
    card->setGraphicsEffect(fade);
    m_ghost->show();
    m_ghost->raise();
    m_marker->show();
    m_marker->raise();
    if (QWidget* grip = handle(index)) grip->setCursor(Qt::ClosedHandCursor);
}

void ReorderableList::scrollNear(QPoint at) {
    for (QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(holder);
        if (!area) continue;
        const int y = mapTo(area->viewport(), at).y();
        int step = 0;
        if (y < kReorderScrollEdge)
            step = -kReorderScrollStep;
        else if (y > area->viewport()->height() - kReorderScrollEdge)
            step = kReorderScrollStep;
        if (step) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + step);
        return;
    }
}

void ReorderableList::follow(QPoint at) {
    if (m_dragged < 0 || m_places.isEmpty()) return;
    // A long list scrolls under the pointer, so a card can reach any place.
    scrollNear(at);
    m_gap = gapAt(at.y());
    const int top = std::clamp(at.y() - m_grabOffset, 0, std::max(0, height() - m_ghost->height()));
    m_ghost->move(m_places[m_dragged].left(), top);
    const int spacing = m_layout->spacing();
    int y = 0;
    if (m_gap == 0)
        y = m_places.first().top() - spacing / 2;
    else if (m_gap >= m_places.size())
        y = m_places.last().bottom() + 1 + spacing / 2;
    else
        y = (m_places[m_gap - 1].bottom() + 1 + m_places[m_gap].top()) / 2;
    y = std::clamp(y - kReorderMarkerHeight / 2, 0, std::max(0, height() - kReorderMarkerHeight));
    m_marker->setGeometry(0, y, width(), kReorderMarkerHeight);
    m_marker->raise();
}

void ReorderableList::finishDrag(bool drop) {
    const int from = m_dragged;
    const int gap = m_gap;
    if (QWidget* card = entry(from)) card->setGraphicsEffect(nullptr);
    if (QWidget* grip = handle(from))
        grip->setCursor(m_dragEnabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
    m_ghost->hide();
    m_ghost->clear();
    m_marker->hide();
    m_places.clear();
    m_dragged = -1;
    m_gap = -1;
    // Last: the owner may redraw the list in the new order at once.
    if (drop && from >= 0 && gap >= 0) emit moved(from, gap);
}

} // namespace kv
