/*
 * Shows the messages its queue announces in a dark pill near the bottom of a window. The queue
 * decides the timing: its shown signal fills, places and raises the widget, and its hidden signal
 * clears and hides it. The toast is a direct child of the window, which is how of() finds it again
 * and why it is destroyed with the window.
 */
#include "foundation/screens/platform_toast.h"

#include "foundation/screens/kit_fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

PlatformToast* PlatformToast::of(QWidget* window) {
    if (!window) return nullptr;
    if (auto* existing = window->findChild<PlatformToast*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new PlatformToast(window, nullptr);
}

PlatformToast* PlatformToast::install(QWidget* window, std::unique_ptr<ToastScheduler> scheduler) {
    // The old toast goes first so that of() finds the new one. Pointers to the old one end here;
    // deleting null does nothing.
    delete window->findChild<PlatformToast*>(QString(), Qt::FindDirectChildrenOnly);
    return new PlatformToast(window, std::move(scheduler));
}

PlatformToast::PlatformToast(QWidget* window, std::unique_ptr<ToastScheduler> scheduler)
    : QWidget(window), m_queue(std::move(scheduler)), m_label(new QLabel(this)) {
    setObjectName(QStringLiteral("platformToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setObjectName(QStringLiteral("platformToastText"));
    m_label->setFont(KitFonts::poppins(16));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->addWidget(m_label);
    hide();
    window->installEventFilter(this);
    connect(&m_queue, &ToastQueue::shown, this, &PlatformToast::showRequest);
    connect(&m_queue, &ToastQueue::hidden, this, [this] {
        m_label->clear();
        hide();
    });
}

QString PlatformToast::currentMessage() const {
    return isVisible() ? m_label->text() : QString();
}

void PlatformToast::showRequest(const ToastRequest& request) {
    m_label->setText(request.message);
    // Needs the new text in the label, since the size is measured from it.
    place();
    show();
    raise();
}

// The 48 and 24 are the layout's margins, both sides added. In a window 400 wide the limit is 320:
// a text of 100 gives width 150 at x = 125, while one of 500 gives 320 and wraps within 272.
// bottom() is the last row inside the rectangle, hence the + 1.
void PlatformToast::place() {
    if (!parentWidget()) return;
    const QRect area = parentWidget()->rect();
    const int maxWidth = qMax(48, area.width() * 4 / 5);
    const int textWidth = m_label->fontMetrics().horizontalAdvance(m_label->text());
    const int width = qMin(maxWidth, textWidth + 48 + 2);
    const int height = qMax(40, m_label->heightForWidth(width - 48) + 24);
    setGeometry(area.left() + (area.width() - width) / 2, area.bottom() + 1 - bottomOffset - height,
                width, height);
}

bool PlatformToast::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    return QWidget::eventFilter(watched, event);
}

void PlatformToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 222));
    // A radius of half the height makes the ends half circles.
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
}
