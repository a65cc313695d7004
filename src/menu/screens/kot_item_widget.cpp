/*
 * Lays out one ordered line as a fixed tile: the line is copied in the constructor, its texts are
 * set there once, and no method updates them afterwards. LineDetailRows draws the name and detail
 * rows, while this class adds the boxed quantity, the total and a dividing line at the bottom.
 */
#include "menu/screens/kot_item_widget.h"

#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "menu/screens/line_detail_rows.h"
#include "menu/screens/menu_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace kv {

// The three children are created without a parent; the row layout installed on this widget below
// takes them in.
KotItemWidget::KotItemWidget(const CartLine& line, QWidget* parent)
    : QWidget(parent), m_line(line), m_details(new LineDetailRows(QStringLiteral("kotItem"), true)),
      m_quantity(new MenuLabel(QString(), nullptr, Qt::AlignCenter)),
      m_total(new FittingLabel(15, 12, 2)) {
    setObjectName(QStringLiteral("kotItemWidget"));
    const CustomColors colors;
    // Without a stored shop currency the total is composed with an empty one.
    const QString currency = AppPref::getShopCurrency().value_or(QString());
    m_details->show(m_line);

    m_quantity->setObjectName(QStringLiteral("kotItemQty"));
    m_quantity->setText(QString::number(m_line.orderItemQty()));
    m_quantity->setMinimumWidth(34);
    m_quantity->setFixedHeight(26);
    m_quantity->setFont(KitFonts::poppins(14, 600));
    m_quantity->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 6px;"
                                             " color: %1; padding: 0px 4px; }")
                                  .arg(colors.primaryColor.name()));

    m_total->setObjectName(QStringLiteral("kotItemTotal"));
    m_total->setText(m_line.lineTotalText(currency));
    m_total->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_total->setWeight(600);
    m_total->setColor(colors.slateColor);

    auto* row = new QHBoxLayout(this);
    // The bottom margin is one pixel larger than the top one, leaving room for the line drawn in
    // paintEvent().
    row->setContentsMargins(10, 8, 10, 9);
    row->setSpacing(8);
    // Details take the left half; quantity and total share the rest.
    row->addWidget(m_details, 2);
    // The alignment keeps the bordered box at its own size in the middle of its share; without it
    // the border would stretch across the whole share.
    row->addWidget(m_quantity, 1, Qt::AlignCenter);
    row->addWidget(m_total, 1);
}

QString KotItemWidget::quantityText() const {
    return m_quantity->text();
}

QString KotItemWidget::totalText() const {
    return m_total->text();
}

void KotItemWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills just the last pixel row, so stacked tiles are divided by a single line.
    painter.fillRect(QRect(0, height() - 1, width(), 1), CustomColors().paleTealColor);
}

} // namespace kv
