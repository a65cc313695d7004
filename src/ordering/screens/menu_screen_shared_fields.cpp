#include "ordering/screens/menu_screen_shared_fields.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"

#include <QLineEdit>
#include <QScrollArea>

namespace kv {

QLineEdit* menuScreenSearchField(const QString& name, const QString& hint) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setClearButtonEnabled(true);
    field->setFont(KitFonts::poppins(14));
    field->setMinimumHeight(40);
    const CustomColors colors;
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px;"
                                        " padding: 0 10px; background: white; }"
                                        " QLineEdit:focus { border: 1.5px solid %2; }")
                             .arg(colors.cardBorderColor.name(), colors.primaryColor.name()));
    return field;
}

QScrollArea* menuScreenScrollColumn(const QString& name) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace kv
