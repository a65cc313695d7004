/*
 * Stacks the phone page from an app bar and the shared settings column, and floats an "Add
 * Printer" button over them. The button stands outside the layout, so each resize places it again
 * by hand. The settings' refresh button is wired to a plain redraw, and the add button swaps this
 * page's route for PrinterConnectionM.
 */
#include "printing/screens/printer_home_page_m.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "printing/screens/printer_connection_m.h"
#include "printing/screens/printer_home_page.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kv {

// The settings column is made without its title band because the app bar already shows the title.
// It has no parent until the layout takes it.
PrinterHomePageM::PrinterHomePageM(QWidget* parent)
    : QWidget(parent), m_settings(new PrinterSettingsColumn(false)) {
    setObjectName(QStringLiteral("PrinterHomePageM"));
    const AppLocalizations* catalogue = AppLocalizations::of(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(printerSettingAppBar(catalogue->text(u"Printer Setting"),
                                           [this] { Navigator::closeOwnRoute(this); }));
    layout->addWidget(m_settings, 1);
    // The phone refresh only draws again.
    connect(m_settings->refreshButton(), &QPushButton::clicked, m_settings,
            &PrinterSettingsColumn::redraw);

    auto* add = new QPushButton(QIcon(QStringLiteral(":/assets/addCircle.svg")),
                                catalogue->text(u"Add Printer"), this);
    add->setObjectName(QStringLiteral("addPrinter"));
    add->setFont(KitFonts::poppins(14, 600));
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                      " border-radius: 22px; padding: 10px 20px; }")
                           .arg(CustomColors().primaryColor.name()));
    add->adjustSize();
    connect(add, &QPushButton::clicked, this, &PrinterHomePageM::addPrinter);
    m_addPrinter = add;
}

void PrinterHomePageM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_addPrinter->adjustSize();
    // Centred, 16 above the bottom edge: on a page of 400 by 800, a button of 150 by 44 goes to x
    // 125, y 740.
    m_addPrinter->move((width() - m_addPrinter->width()) / 2,
                       height() - m_addPrinter->height() - 16);
    m_addPrinter->raise();
}

// Replaces the route instead of pushing over it, so this page does not stay underneath. Outside a
// navigator's route nothing happens.
void PrinterHomePageM::addPrinter() {
    Navigator* navigator = Navigator::of(this);
    Route* route = Navigator::routeOf(this);
    if (navigator && route) navigator->replace(route, new PrinterConnectionM);
}

} // namespace kv
