/*
 * Lays out a spinner and a text on the panel of an OverlayRoute, and draws the panel's white box
 * and shadow itself. The static helper only constructs the dialog, opens it and hands it back to
 * the caller.
 */
#include "foundation/screens/custom_progress_bar.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/busy_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int contentHeight = 100;
constexpr int outerMargin = 10;

} // namespace

CustomProgressDialog::CustomProgressDialog(QWidget* context, const QString& text)
    : OverlayRoute(context), m_text(new QLabel(text)) {
    setObjectName(QStringLiteral("customProgressBar"));
    panel()->setObjectName(QStringLiteral("customProgressBarPanel"));
    auto* layout = new QHBoxLayout(panel());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addWidget(new BusySpinner(36, QColor::fromRgba(MaterialColors::teal500)));
    layout->addSpacing(20);
    m_text->setObjectName(QStringLiteral("customProgressBarText"));
    m_text->setWordWrap(true);
    layout->addWidget(m_text, 1);
}

QString CustomProgressDialog::text() const {
    return m_text->text();
}

void CustomProgressDialog::placePanel() {
    // A window 800 wide gives a panel of 400 at x 200. Below 40 the margins decide instead: 30
    // gives 10, and anything under 20 gives 0 rather than a negative width.
    const int width = qMax(0, qMin(this->width() / 2, this->width() - 2 * outerMargin));
    panel()->setGeometry((this->width() - width) / 2, (height() - contentHeight) / 2, width,
                         contentHeight);
}

void CustomProgressDialog::paintEvent(QPaintEvent* event) {
    // The base paints first, so the shadow and box lie above it. They are drawn here and not by
    // the panel because the shadow spreads beyond the panel's geometry.
    OverlayRoute::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(panel()->geometry());
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= 4; ++i) { // elevation 4
        // The alpha falls through 15, 12, 9 and 6 as the rectangles grow, which fades the edge
        // outwards.
        painter.setBrush(QColor(0, 0, 0, 18 - 3 * i));
        painter.drawRoundedRect(box.adjusted(-i * 0.5, 0, i * 0.5, i), 4 + i, 4 + i);
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 4, 4);
}

CustomProgressDialog* CustomProgressBar::showCustomProgressBar(QWidget* context,
                                                               const QString& text) {
    auto* dialog = new CustomProgressDialog(context, text);
    dialog->open();
    return dialog;
}
