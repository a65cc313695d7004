// The desktop settings page as a page of its own, for the ways in that push it over another
// page: a back arrow and the title above the settings and the device tabs.
#include "foundation/app_localizations.h"
#include "foundation/screens/navigator.h"
#include "printing/screens/printer_home_page.h"

#include <QVBoxLayout>

namespace kv {

QWidget* PrinterHomePage::ownPage() {
    auto* page = new PrinterHomePage;
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->insertWidget(0,
                         printerSettingAppBar(AppLocalizations::of(page)->text(u"Printer Setting"),
                                              [page] { Navigator::closeOwnRoute(page); }));
    // The bar already names the page.
    page->settings()->setTitleBandShown(false);
    page->setAutoFillBackground(true);
    return page;
}

} // namespace kv
