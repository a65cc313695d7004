/*
 * Builds list rows in batches as the reader scrolls, and paints four grey boxes with a band of
 * light running across them. A call to showRows drops the old rows and asks for the first batch;
 * after that the scroll bar's signals call grow, which uses the Maker to add rows until the count
 * is reached. The placeholder's timer runs between its show and hide events and moves the phase
 * that paintEvent reads.
 */
#include "history/screens/order_details_m_parts.h"

#include "foundation/custom_colors.h"
#include "foundation/precise_pause.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kv {

OrderDetailsMLazyList::OrderDetailsMLazyList(Maker maker, QWidget* parent)
    : QScrollArea(parent), m_maker(std::move(maker)) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("orderDetailsMListHolder"));
    m_column = new QVBoxLayout(holder);
    m_column->setContentsMargins(10, 6, 10, 10);
    m_column->setSpacing(10);
    m_column->addStretch(1);
    setWidget(holder);
    viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    // More rows once the reader nears the end of what is built, or while the built rows do not
    // fill the view yet.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { grow(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { grow(); });
}

void OrderDetailsMLazyList::showRows(int count, const std::string& signature) {
    if (m_hasSignature && signature == m_signature && count == m_count) return;
    m_signature = signature;
    m_hasSignature = true;
    m_count = count;
    // A row may be the sender of the change that rebuilds the list: it goes once its handler
    // has returned.
    for (QWidget* row : std::as_const(m_rows)) {
        m_column->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    // The new count must be set and the old rows cleared by now, because moving the bar can call
    // grow at once through valueChanged.
    verticalScrollBar()->setValue(0);
    grow();
}

void OrderDetailsMLazyList::grow() {
    const QScrollBar* bar = verticalScrollBar();
    if (m_rows.size() >= m_count) return;
    // With a maximum of 1000 and a page of 400, more rows are made from value 600 on. While the
    // rows fit the view the maximum is 0, so the next batch passes this test. For 30 rows the
    // batches end at 12, 24 and 30.
    if (!m_rows.isEmpty() && bar->value() < bar->maximum() - bar->pageStep()) return;
    const int end = std::min<int>(m_count, int(m_rows.size()) + batch);
    for (int position = int(m_rows.size()); position < end; ++position) {
        QWidget* row = m_maker(position, widget());
        // The stretch must stay last, so that a short list sits at the top.
        m_column->insertWidget(m_column->count() - 1, row);
        m_rows.push_back(row);
    }
}

OrderDetailsMShimmer::OrderDetailsMShimmer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orderDetailsMShimmer"));
    makePrecise(m_timer).setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % 50;
        update();
    });
}

void OrderDetailsMShimmer::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal boxHeight = 80;
    const qreal gap = 12;
    const QRectF area = QRectF(rect()).adjusted(10, 6, -10, 0);
    // At width 300 and left edge 10 the centre runs from -80 to about 390, so the band, 60 to each
    // side, is clear of the boxes when the phase wraps.
    const qreal shine =
        area.left() + area.width() * (qreal(m_phase) / 50.0) * 1.6 - area.width() * 0.3;
    for (int box = 0; box < 4; ++box) {
        const QRectF cell(area.left(), area.top() + box * (boxHeight + gap), area.width(),
                          boxHeight);
        QPainterPath path;
        path.addRoundedRect(cell, 8, 8);
        painter.fillPath(path, colors.lightGreyColor);
        QLinearGradient band(shine - 60, 0, shine + 60, 0);
        band.setColorAt(0, QColor(255, 255, 255, 0));
        band.setColorAt(0.5, QColor(255, 255, 255, 170));
        band.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillPath(path, band);
    }
}

void OrderDetailsMShimmer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer.start();
}

void OrderDetailsMShimmer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

} // namespace kv
