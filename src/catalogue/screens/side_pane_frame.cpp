/*
 * Gives a form its white background, heading and thin divider, and returns the vertical layout to
 * which the caller adds its own rows.
 */
#include "catalogue/screens/side_pane_frame.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace kv::sidepane {

// The form must not have a layout yet, since this one is installed on it. The form owns the layout
// and the widgets in it.
QVBoxLayout* paneLayout(QWidget* form, const QString& title, const QString& titleName) {
    const CustomColors colors;
    // A plain child QWidget does not paint its palette's window colour by itself, so the white set
    // below needs this.
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, Qt::white);
    form->setPalette(palette);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    auto* heading = new QLabel(title);
    heading->setObjectName(titleName);
    heading->setFont(KitFonts::poppins(18, 600));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(colors.darkGreyColor.name()));
    layout->addWidget(heading);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(colors.fieldBorderColor.name()));
    layout->addWidget(divider);
    return layout;
}

} // namespace kv::sidepane
