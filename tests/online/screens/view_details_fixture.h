// What the details panel and details page tests share: the online-order fixture, the state
// objects of a run, a window with a route stack, toasts that come out on demand, a loopback
// receipt printer and a web order with every entry the pages read.
#pragma once

#include "../online_test_fixture.h"
#include "support/event_turns.h"

#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_overlay.h"
#include "local_backend/online_order_endpoints.h"
#include "online/online_ordering_provider.h"
#include "online/orders_api_service.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/screen_print_reporter.h"
#include "support/page_window.h"
#include "support/printer_listener.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace detailstest {

using Json = nlohmann::ordered_json;

using kvtest::t;

// A delivery order whose figures add up: 240 + fee 5.5 + delivery 30 + GST 12 = 287.5.
inline Json webOrder(const char* method = "Home Delivery") {
    return {{"OrderId", "7001"},
            {"UserName", "Meera Shah"},
            {"MobileNo", "9811111111"},
            {"EmailId", "meera@example.com"},
            {"Address", "12 Lake View, Koregaon Park"},
            {"Delivery_method", method},
            {"TableNo", "5"},
            {"token_no", "14"},
            {"Payment_method", "Online"},
            {"placed_order_time", "09:15 AM"},
            {"order_delivery_time", "09:45 AM"},
            {"orderstatus", 0},
            {"Currency", "Rs."},
            {"amount", 240.0},
            {"discount", "0"},
            {"amountN", "240.00"},
            {"paymentfees", 5.5},
            {"charges", "30"},
            {"chargesN", "30"},
            {"totalAmount", 287.5},
            {"totalAmountN", "287.50"},
            {"FoodTaxList", Json::array({{{"TaxName", "GST"}, {"TaxPercentage", 12.0}}})},
            {"OrderItemList", Json::array({{{"itemName", "Masala Dosa"},
                                            {"quantity", 2},
                                            {"price", 120.0},
                                            {"amount", 240.0},
                                            {"note", ""},
                                            {"preferences", "Spice:Hot"},
                                            {"customdetails", "Chutney : Coconut,Tomato"}}})},
            {"OrderDealList", nullptr}};
}

// The texts a person sees under root, in the order the widgets were made (top to bottom).
inline QStringList visibleTexts(const QWidget* root) {
    QStringList out;
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        if (label->isVisible() && !label->text().isEmpty()) out << label->text();
    return out;
}

template <typename T> T* shownChild(const QWidget* root, const QString& name) {
    const QList<T*> found = root->findChildren<T*>(name);
    for (T* widget : found)
        if (widget->isVisible()) return widget;
    return nullptr;
}

// One run: registry, back end with its order service for the fixture's shop, a window whose
// route stack starts with a plain list page, and a printer on 127.0.0.4.
struct DetailsRun {
    kvtest::OnlineTestFixture fixture;
    std::optional<kv::AppRegistry> registry;
    kvtest::OnlineOrderService* service = nullptr;
    kvtest::PrinterListener printer;
    kvtest::PageWindow window;
    QWidget* listPage = nullptr;

    DetailsRun() {
        QVERIFY(fixture.start());
        kv::AppLocalizations::setCurrentLocale(u"en");
        kv::AppPref::setShopName(t("Kavrello Kitchen"));
        kv::AppPref::setUserName(t("asha"));
        kv::AppPref::setUserType(t("1"));
        kv::AppPref::setDisplayLanMenu();
        service =
            new kvtest::OnlineOrderService(*fixture.backend, t("12 & 3"), fixture.backend.get());
        registry.emplace();
        // Reports reach the screen as in the application: toasts and the printer-error dialog.
        registry->add<kv::PrinterProvider>(t("PrinterProvider"), [] {
            auto provider = std::make_unique<kv::PrinterProvider>();
            provider->setReporterFactory(
                [](QWidget* context) -> std::unique_ptr<kv::PrintReporter> {
                    return std::make_unique<kv::ScreenPrintReporter>(context);
                });
            return provider;
        });
        registry->add<kv::OnlineOrderingProvider>(t("OnlineOrderingProvider"));
        registry->add<kv::OrdersApiService>(t("OrdersApiService"));
    }
    ~DetailsRun() {
        window.close();
        registry.reset();
        kv::AppLocalizations::setCurrentLocale(u"en");
        fixture.stop();
    }

    kv::OnlineOrderingProvider& ordering() {
        return kv::AppRegistry::get<kv::OnlineOrderingProvider>();
    }
    kv::PrinterProvider& printers() { return kv::AppRegistry::get<kv::PrinterProvider>(); }

    // Saves the loopback printer with both roles, as the printer settings page would.
    void savePrinter() {
        printer.setHostNumber(4);
        QVERIFY(printer.listen());
        kv::AppPref::setPrinterList(
            {kv::PrinterRecord(t("127.0.0.4"), kv::PrinterRecord::lanType(), t("9100")).toText()});
        kv::AppPref::setPrinterIPList({t("127.0.0.4")});
        printers().setNetworkSettings({printer.port(), 2000, 20});
    }
    // The printed text of each ticket received so far.
    QStringList tickets() const {
        QStringList out;
        for (const auto& connection : printer.connections())
            out << kvtest::decodeEscPos(connection.bytes).text();
        return out;
    }

    void show(QSize size, Qt::LayoutDirection direction = Qt::LeftToRight) {
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        listPage = new QWidget;
        listPage->setObjectName(t("listPage"));
        window.build()->push(listPage);
        window.stage(size, direction);
        window.addToasts();
    }
    // The message of each toast shown so far.
    QStringList takeToasts() { return window.takeMessages(); }
    QWidget* topWidget() const { return window.navigator()->topRoute()->widget(); }
    void settle() { kvtest::settle(); }
};

} // namespace detailstest
