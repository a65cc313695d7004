/*
 * Makes small styled widgets from static functions that keep no state between calls. Each widget
 * is created without a parent, so the caller has to place it in a layout or otherwise take
 * ownership. The empty state builds its caption through text, so it shares that font and colour
 * handling.
 */
#include "history/screens/order_details_parts.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace kv {

QLabel* OrderDetailsParts::text(const QString& text, int pixelSize, int weight,
                                const QColor& color) {
    auto* label = new QLabel(text);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// Only the thickness is fixed; the length comes from the layout the line is put in.
QFrame* OrderDetailsParts::rule(Qt::Orientation orientation) {
    auto* line = new QFrame;
    if (orientation == Qt::Vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #D7E1E1;"));
    return line;
}

// The picture of an empty list, with a line under it when there is one.
QWidget* OrderDetailsParts::emptyState(const QString& name, const QString& picture,
                                       const QString& caption) {
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    // One part of the spare height goes above the picture and two parts below it: with 300 pixels
    // to spare, 100 and 200, which holds the content above the middle.
    layout->addStretch();
    layout->addWidget(new SvgPicture(picture, QSize(260, 220)), 0, Qt::AlignCenter);
    if (!caption.isEmpty()) {
        auto* line = text(caption, 18, 600, mutedText());
        line->setObjectName(name + QStringLiteral("Text"));
        layout->addWidget(line, 0, Qt::AlignCenter);
    }
    layout->addStretch(2);
    return box;
}

// The captain's name stays on one line; the other cells wrap to the two lines a row has, and
// what does not fit ends in an ellipsis.
QLineEdit* OrderDetailsParts::searchBox(const QString& name, const QString& hint) {
    const CustomColors colors;
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint + QStringLiteral(".."));
    field->setFont(KitFonts::poppins(14));
    field->setMinimumHeight(42);
    // The pixmap has 40 by 40 real pixels but counts as 20 by 20 once its ratio is 2, so the
    // picture is drawn in a 20 by 20 rectangle and stays sharp on dense screens.
    QPixmap icon(QSize(20, 20) * 2);
    icon.setDevicePixelRatio(2);
    // A new pixmap holds undefined pixels, so it is cleared before the picture is painted over it.
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        SvgPicture::paint(painter, QStringLiteral(":/assets/order_details_search.svg"),
                          QRectF(0, 0, 20, 20), colors.mutedGreyColor);
    }
    field->addAction(QIcon(icon), QLineEdit::LeadingPosition);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px;"
                                        " padding: 0 8px; background: white; }"
                                        " QLineEdit:focus { border: 1.5px solid %2; }")
                             .arg(colors.cardBorderColor.name(), colors.primaryColor.name()));
    return field;
}

} // namespace kv
