/*
 * Draws a dark message bar over a window and removes it again. show() builds the bar as a child of
 * the window, and the constructor places it, starts the timer for its removal and listens for the
 * window's resizes. The window owns the bar, so no caller has to delete it.
 */
#include "signup/screens/snack_bar.h"

#include "foundation/screens/kit_fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace kv {

SnackBar* SnackBar::show(QWidget* window, const QString& message) {
    auto* bar = new SnackBar(window, message);
    // The static show() hides the inherited one, hence the qualified call.
    bar->QWidget::show();
    bar->raise();
    return bar;
}

SnackBar::SnackBar(QWidget* window, const QString& message) : QWidget(window) {
    setObjectName(QStringLiteral("snackBar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    m_text = new QLabel(message);
    m_text->setObjectName(QStringLiteral("snackBarText"));
    m_text->setFont(KitFonts::poppins(14));
    m_text->setStyleSheet(QStringLiteral("color: white;"));
    m_text->setWordWrap(true);
    layout->addWidget(m_text);
    window->installEventFilter(this);
    place();
    // With the bar as context object, the timer lapses if the window destroys the bar first.
    QTimer::singleShot(4000, Qt::PreciseTimer, this, [this] { deleteLater(); });
}

QString SnackBar::message() const {
    return m_text->text();
}

void SnackBar::place() {
    QWidget* window = parentWidget();
    // A window 400 wide gives a bar of 376, and one 1000 wide gives 560. The 32 and 24 in the
    // height are the layout's side and vertical margins.
    const int width = qMin(window->width() - 24, 560);
    const int height = qMax(48, m_text->heightForWidth(width - 32) + 24);
    setGeometry((window->width() - width) / 2, window->height() - height - 12, width, height);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x32, 0x32, 0x32));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

} // namespace kv
