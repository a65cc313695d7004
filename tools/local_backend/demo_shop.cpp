#include "local_backend/demo_shop.h"

#include "local_backend/catalogue_endpoints.h"
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"
#include "local_backend/online_order_endpoints.h"
#include "local_backend/order_endpoints.h"
#include "local_backend/report_endpoints.h"
#include "local_backend/signup_endpoints.h"
#include "local_backend/staff_endpoints.h"
#include "local_backend/stock_endpoints.h"
#include "local_backend/tax_endpoints.h"
#include "local_backend/tone_endpoint.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace kvtest {
namespace {

nlohmann::ordered_json demoShopDetails() {
    return {{"ShopName", "Kavrello Demo Kitchen"},
            {"currency_symbol", "Rs."},
            {"websitename", "demo"},
            {"ShopAddress", "1 Market Road"},
            {"ShopOwenerEmail", "owner@example.com"},
            {"MobileNo", "9800000000"},
            {"item_code_type", "0"},
            {"country_code", "+91"},
            {"ShopLogo", ""},
            {"shop_country", "India"}};
}

} // namespace

nlohmann::ordered_json demoWebOrder(int orderId) {
    return {{"OrderId", std::to_string(orderId)},
            {"UserName", "Meera Shah"},
            {"MobileNo", "9811111111"},
            {"EmailId", "meera@example.com"},
            {"Address", "12 Lake View"},
            {"Delivery_method", "Home Delivery"},
            {"TableNo", ""},
            {"token_no", ""},
            {"Payment_method", "Online"},
            {"placed_order_time", "09:15 AM"},
            {"order_delivery_time", "09:45 AM"},
            {"orderstatus", 0},
            {"Currency", "Rs."},
            {"amount", 240.0},
            {"discount", "0"},
            {"amountN", "240.00"},
            {"paymentfees", 0},
            {"charges", "0"},
            {"chargesN", "0.00"},
            {"totalAmount", 252.0},
            {"totalAmountN", "252.00"},
            {"OrderItemList", nlohmann::ordered_json::array({{{"itemName", "Masala Dosa"},
                                                              {"quantity", 2},
                                                              {"price", 120.0},
                                                              {"amount", 240.0},
                                                              {"note", ""},
                                                              {"preferences", ""},
                                                              {"customdetails", nullptr}}})},
            {"FoodTaxList",
             nlohmann::ordered_json::array({{{"TaxName", "GST"}, {"TaxPercentage", 12.0}}})}};
}

// Demonstration credentials only: this shop exists nowhere but on 127.0.0.1.
OwnerLogin demoOwner() {
    return {"owner@example.com", "DemoOwner#2024", demoShopId()};
}

StaffLogin demoOwnerStaff() {
    return {.userName = "demoowner",
            .password = "9753",
            .shopId = demoShopId(),
            .status = 1,
            .userType = 3,
            .firstName = "Asha",
            .lastName = "Rao",
            .id = 1,
            .email = "owner@example.com",
            .mobile = "9800000001"};
}

StaffLogin demoManager() {
    return {.userName = "demomanager",
            .password = "8642",
            .shopId = demoShopId(),
            .status = 1,
            .userType = 4,
            .firstName = "Vikram",
            .lastName = "Mehta",
            .id = 2,
            .email = "manager@example.com",
            .mobile = "9800000002"};
}

StaffLogin demoCashier() {
    return {.userName = "democashier",
            .password = "2468",
            .shopId = demoShopId(),
            .status = 1,
            .userType = 1,
            .firstName = "Demo",
            .lastName = "Cashier",
            .id = 3,
            .email = "cashier@example.com",
            .mobile = "9800000003"};
}

StaffLogin demoWaiter() {
    return {.userName = "demowaiter",
            .password = "1234",
            .shopId = demoShopId(),
            .status = 1,
            .userType = 2,
            .firstName = "Ravi",
            .lastName = "Kumar",
            .id = 4,
            .email = "waiter@example.com",
            .mobile = "9800000004"};
}

StaffLogin demoDisabledStaff() {
    return {.userName = "formerwaiter",
            .password = "1357",
            .shopId = demoShopId(),
            .status = 0,
            .userType = 2,
            .firstName = "Former",
            .lastName = "Waiter",
            .id = 5,
            .email = "former@example.com",
            .mobile = "9800000005"};
}

QList<StaffLogin> demoStaff() {
    return {demoOwnerStaff(), demoManager(), demoCashier(), demoWaiter(), demoDisabledStaff()};
}

nlohmann::ordered_json demoShopId() {
    return 101;
}

QList<QString> demoTables() {
    return {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
            QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")};
}

void installBigDemoMenu(LocalBackend& backend, int items) {
    auto* catalogue = backend.findChild<CatalogueService*>();
    if (!catalogue || items <= 0) return;
    // The demo's own categories come first; "All Items" needs 50 categories at most.
    const int categories = std::min(bigShopCategories(items), 50 - int(demoMenu().size()));
    catalogue->loadMenu(bigShopMenu(items, categories, true));
    installBigMenuPictures(backend);
}

void installDemoShop(LocalBackend& backend) {
    backend.setAnswer(QStringLiteral("/api/KavrelloWD/GetCountryDetails"),
                      Answer::json(apiEnvelope(nlohmann::ordered_json::array().dump())));
    installDemoMenu(backend);
    // The owner's catalogue holds the demo menu, and the counter's menu is built from it, so an
    // owner's edit reaches the next menu download; findChild<CatalogueService*>() reaches it.
    auto* catalogue = new CatalogueService(backend, demoShopId(), &backend);
    catalogue->loadMenu(demoMenu());
    catalogue->serveCounterMenu();
    // The stock view and the stock inserts work on the catalogue's figures. The tea and the
    // regular pizza are stocked, the biryani has run out, and the coffee and the large pizza
    // were never stocked (-1).
    new StockService(backend, *catalogue, &backend);
    catalogue->setStock(101, std::nullopt, 12);
    catalogue->setStock(102, std::nullopt, -1);
    catalogue->setStock(201, 11, 4);
    catalogue->setStock(201, 12, -1);
    catalogue->setStock(301, std::nullopt, 0);
    // The tax settings read their item sizes from that catalogue. CGST is on the tea and the
    // regular pizza; the biryani carries the inclusive VAT, so the CGST list shows it locked.
    auto* taxes = new TaxService(backend, *catalogue, &backend);
    const QString shop = QString::fromStdString(demoShopId().dump());
    taxes->setRegistration(shop, "GST", "27AABCU9603R1ZM");
    const qint64 cgst = taxes->addTax(shop, "CGST", 2.5, 0);
    const qint64 vat = taxes->addTax(shop, "VAT", 5, 1);
    taxes->applyTax(cgst, 101, 0);
    taxes->applyTax(cgst, 201, 11);
    taxes->applyTax(vat, 301, 0);
    // A stand-in installer, so "Update Now" can be tried end to end.
    backend.setAnswer(QStringLiteral("/windows-pos/kavrello-pos.exe"),
                      Answer::bytes(QByteArrayLiteral("MZ Kavrello POS demo installer\n"),
                                    QByteArrayLiteral("application/octet-stream")));
    // The installed version, so the demo offers no update.
    backend.setAnswer(versionPath(), versionAnswer(buildDesktopVersion()));
    // Tables the counter uploads join the shop's list, as on the real back end.
    auto tables = std::make_shared<QList<QString>>(demoTables());
    backend.setHandler(tableListPath(), [tables](const RecordedRequest&) {
        return tableListAnswer(*tables, demoShopId());
    });
    backend.setHandler(tableSavePath(), [tables](const RecordedRequest& request) {
        const auto body = nlohmann::ordered_json::parse(request.body.toStdString(), nullptr, false);
        const auto number = body.is_object() ? body.find("table_no") : body.end();
        if (!body.is_object() || number == body.end() || !number->is_string())
            return Answer::json(newApiEnvelope(nullptr, false, "table_no is required"), 400);
        const QString table = QString::fromStdString(number->get<std::string>());
        if (!tables->contains(table)) tables->append(table);
        return tableSaved();
    });

    auto* logins = new LoginService(backend, &backend);
    logins->addOwner(demoOwner());
    for (const StaffLogin& staff : demoStaff())
        logins->addStaff(staff);
    // The owner's staff pages change the same accounts the sign-in checks.
    new StaffService(backend, *logins, &backend);
    // Sign-up makes new shops whose owners sign in through the same owner list. The demo shop is
    // one of its shops, so its name and owner's address are taken; its details also answer for
    // any other shop id, as the demo always has (a counter with no shop id yet still gets a
    // shop). The run command gives the mailbox file.
    auto* signup = new SignupService(backend, *logins, QString(), &backend);
    signup->addShop(demoShopId().get<qint64>(), demoShopDetails(), "demo");
    signup->setUnknownShopDetails(demoShopDetails());
    for (const qint64 method : {1, 2, 3}) // take away, dine in, home delivery
        signup->setMethod(demoShopId().get<qint64>(), method, true);
    signup->setProductCheck(
        [catalogue = QPointer<const CatalogueService>(catalogue)](qint64 shopId) {
            if (!catalogue || shopId != demoShopId().get<qint64>()) return false;
            for (const auto& category : catalogue->itemListing())
                if (!category.value("item_list", nlohmann::ordered_json::array()).empty())
                    return true;
            return false;
        });
    new OrderService(backend, 1000, &backend);
    // One web order waits; findChild<OnlineOrderService*>() reaches the service to add more.
    auto* webOrders =
        new OnlineOrderService(backend, QString::fromStdString(demoShopId().dump()), &backend);
    webOrders->addWebOrder(demoWebOrder(5001));
    installToneEndpoint(backend);
    installReportPages(backend);
}

} // namespace kvtest
