/*
 * Paints a 20 px square centred in a fixed 30 px widget; KitToggle supplies the checked state and
 * the clicks, and paintTick draws the mark.
 */
#include "foundation/screens/custom_square_check_box.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/custom_check_box.h"

#include <QPainter>

CustomSquareCheckBox::CustomSquareCheckBox(bool value, std::function<void(bool)> onChanged,
                                           QWidget* parent)
    : KitToggle(value, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("customSquareCheckBox"));
    setFixedSize(30, 30);
}

void CustomSquareCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColors colors;
    // Drawn before the box, which then covers the middle and leaves a 5 px focus ring around it.
    if (hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.fieldBorderColor);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const QRectF box = QRectF(rect()).adjusted(5, 5, -5, -5);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.primaryColor);
        painter.drawRoundedRect(box, 5, 5);
        paintTick(painter, box, Qt::white, 2.5);
    } else {
        painter.setPen(QPen(QColor(0, 0, 0, 138), 2));
        painter.setBrush(Qt::white);
        // The 2 px pen straddles its path, so insetting by 1 keeps the outer edge the same as the
        // ticked box's.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    }
}
