/*
 * Builds the picture buttons and styles the card frame that the variant rows and the category
 * cards put on screen.
 */
#include "catalogue/screens/catalogue_row_parts.h"

#include "foundation/custom_colors.h"

#include <QIcon>
#include <QToolButton>

namespace kv {

QToolButton* rowIconButton(const QString& picture, const QString& objectName, int side,
                           const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(side, side));
    // Four more than the picture on each side, so a side of 28 gives a 32 x 32 button.
    button->setFixedSize(side + 4, side + 4);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

void styleRowCard(QFrame* card) {
    card->setAttribute(Qt::WA_StyledBackground);
    // Set before the style sheet, because the selector is matched against the property when the
    // sheet is applied.
    card->setProperty("rowCard", true);
    // Only the card carries the property, so its labels and buttons keep their own look.
    card->setStyleSheet(QStringLiteral("[rowCard=\"true\"] { background: white; border: 1px solid "
                                       "%1; border-radius: 8px; }")
                            .arg(CustomColors().cardBorderColor.name()));
}

} // namespace kv
