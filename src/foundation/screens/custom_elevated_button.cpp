/*
 * Builds a push button whose look is set once in the constructor: a style sheet gives the fill for
 * the normal, pressed and disabled states, and a graphics effect gives the shadow.
 */
#include "foundation/screens/custom_elevated_button.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"

#include <QGraphicsDropShadowEffect>

CustomElevatedButton::CustomElevatedButton(const QString& label, std::function<void()> onTap,
                                           QWidget* parent)
    : QPushButton(kv::KitAccessible::literal(label), parent) {
    setObjectName(QStringLiteral("customElevatedButton"));
    setFont(KitFonts::poppins(18));
    setCursor(Qt::PointingHandCursor);
    const CustomColors colors;
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                 " border-radius: 10px; padding: 10px 20px; }"
                                 "QPushButton:pressed { background: %2; }"
                                 "QPushButton:disabled { background: %3; }")
                      .arg(colors.primaryColor.name(), colors.placeOrderColor.name(),
                           colors.disabledPrimaryColor.name()));
    // Qt style sheets have no box shadow, so an effect draws it; the button owns the effect.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 70));
    setGraphicsEffect(shadow);
    // An empty action is left unconnected, because calling an empty std::function throws. The
    // button still emits clicked() for other listeners.
    if (onTap)
        connect(this, &QPushButton::clicked, this, [action = std::move(onTap)] { action(); });
}
