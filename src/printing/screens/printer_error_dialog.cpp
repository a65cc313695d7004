// The printer-error dialog of the shared dialogs, kept here beside the settings page it opens.
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/rich_paragraph.h"
#include "foundation/screens/svg_picture.h"
#include "printing/screens/printer_home_page.h"
#include "printing/screens/printer_home_page_m.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kv {

Route* CustomAlertDialog::showPrinterErrorAlertDailog(QWidget* context, const QString& printerId) {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("printerErrorAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(0);

    auto* picture = new SvgPicture(QStringLiteral(":/assets/PrinterError.svg"), QSize(120, 120));
    picture->setObjectName(QStringLiteral("printerErrorPicture"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    // The id comes from the saved printer list, so it is drawn as plain text in its own run. The
    // texts read the same in every language.
    auto* message = new RichParagraph({{QStringLiteral("Please Check "), Qt::black},
                                       {printerId, colors.primaryColor},
                                       {QStringLiteral(" Printer!"), Qt::black}},
                                      KitFonts::poppins(16, 600), 320, Qt::AlignCenter);
    message->setObjectName(QStringLiteral("printerErrorMessage"));
    layout->addWidget(message);
    layout->addSpacing(24);

    QPushButton* close = AlertDialogPanel::actionButton(
        QStringLiteral("Close"), QColor::fromRgba(0xFFFF0000), Qt::white, 4, 14, 500);
    close->setObjectName(QStringLiteral("printerErrorClose"));
    QPushButton* settings = AlertDialogPanel::actionButton(
        QStringLiteral("Printer Setting"), colors.primaryColor, Qt::white, 4, 14, 500);
    settings->setObjectName(QStringLiteral("printerErrorSettings"));
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addStretch(1);
    actions->addWidget(close);
    actions->addWidget(settings);
    layout->addLayout(actions);
    panel->setContentLayout(layout);

    QObject::connect(close, &QPushButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });
    // The dialog stays below the page, so it is there again when the cashier comes back.
    QObject::connect(settings, &QPushButton::clicked, panel, [panel] {
        Navigator* navigator = Navigator::of(panel);
        if (!navigator) return;
        QWidget* page = Responsive::isMobile(panel) ? static_cast<QWidget*>(new PrinterHomePageM)
                                                    : PrinterHomePage::ownPage();
        navigator->push(page, RouteKind::Page);
    });
    return AlertDialogPanel::open(context, panel, true);
}

} // namespace kv
