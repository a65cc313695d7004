#include "app/app_objects.h"

#include "app/counter.h"
#include "app/language_provider.h"
#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "foundation/api.h"
#include "foundation/app_registry.h"
#include "foundation/general_provider.h"
#include "foundation/screens/custom_toast.h"
#include "history/order_details_provider.h"
#include "history/screens/history_screen_hooks.h"
#include "menu/menu_screen_provider.h"
#include "online/online_ordering_provider.h"
#include "online/orders_api_service.h"
#include "printing/bluez_ble_client.h"
#include "printing/printer_provider.h"
#include "printing/screens/screen_print_reporter.h"
#include "printing/system_printer_connector.h"
#include "reports/reports_provider.h"
#include "shell/login_provider.h"
#include "signup/dashboard_provider.h"
#include "signup/otp_verification_provider.h"
#include "signup/set_password_provider.h"
#include "signup/signup_provider.h"
#include "staff/admin_provider.h"
#include "tables/tables_provider.h"
#include "tax/bulk_edit_provider.h"

namespace kv {

void registerApplicationObjects(AppRegistry& registry) {
    registry.add<LanguageProvider>(QStringLiteral("LanguageProvider"));
    registry.add<MenuScreenProvider>(QStringLiteral("MenuScreenProvider"));
    registry.add<TablesProvider>(QStringLiteral("TablesProvider"), [] {
        auto tables = std::make_unique<TablesProvider>();
        // A voided table line changes the open KOTs that order history lists.
        tables->setOpenKotsRefresh(
            [] { AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList(); });
        return tables;
    });
    registry.add<OrderDetailsProvider>(QStringLiteral("OrderDetailsProvider"), [] {
        // The settled-order list picks its day on a calendar and reports a day without orders
        // with a toast: both are screens, which the headless state object reaches through hooks.
        installHistoryScreenHooks();
        return std::make_unique<OrderDetailsProvider>();
    });
    registry.add<GeneralProvider>(QStringLiteral("GeneralProvider"));
    registry.add<PrinterProvider>(QStringLiteral("PrinterProvider"), [] {
        auto printing = std::make_unique<PrinterProvider>();
        // USB printers through the spooler, paired ones over RFCOMM, BLE ones through BlueZ.
        printing->adoptPrinterConnector(std::make_unique<SystemPrinterConnector>());
        printing->adoptBleClient(std::make_unique<BluezBleClient>());
        // Printer trouble is told over the screen that printed, or the main window.
        printing->setReporterFactory([](QWidget* context) -> std::unique_ptr<PrintReporter> {
            return std::make_unique<ScreenPrintReporter>(context);
        });
        return printing;
    });
    registry.add<LoginProvider>(QStringLiteral("LoginProvider"));
    registry.add<AdminProvider>(QStringLiteral("AdminProvider"));
    registry.add<GeneralHelper>(QStringLiteral("GeneralHelper"), [] {
        // The catalogue's headless requests report through the interface kit's toasts.
        Service::setToastSink([](const QString& message) { CustomToast().showToast(message); });
        GeneralHelper::setBannerSink([](QPointer<QWidget> context, const QString& message) {
            CustomToast().showCustomToast(context, message);
        });
        return std::make_unique<GeneralHelper>();
    });
    // The registered objects serve whichever shop is signed in now; fresh ones keep the shop
    // they were made for.
    registry.add<BulkEditProvider>(QStringLiteral("BulkEditProvider"), [] {
        auto registration = std::make_unique<BulkEditProvider>();
        registration->setFollowsStoredShopId(true);
        return registration;
    });
    registry.add<Api>(QStringLiteral("Api"), [] {
        auto api = std::make_unique<Api>();
        api->setFollowsStoredShopId(true);
        return api;
    });
    registry.add<Counter>(QStringLiteral("Counter"));
    registry.add<signupProvider>(QStringLiteral("signupProvider"));
    registry.add<otpVerificationProvider>(QStringLiteral("otpVerificationProvider"));
    registry.add<SetPasswordProvider>(QStringLiteral("SetPasswordProvider"));
    registry.add<ManageMenuProvider>(QStringLiteral("ManageMenuProvider"));
    registry.add<DashboardProvider>(QStringLiteral("DashboardProvider"));
    registry.add<ReportsProvider>(QStringLiteral("ReportsProvider"));
    registry.add<OnlineOrderingProvider>(QStringLiteral("OnlineOrderingProvider"));
    registry.add<OrdersApiService>(QStringLiteral("OrdersApiService"));
}

} // namespace kv
