// What the placing and checkout-button tests share: the order store set up with a menu whose
// totals give the amounts the checkout must write exactly, and helpers that store open orders and
// table KOTs the way placing does.
#pragma once

#include "foundation/app_pref.h"
#include "foundation/number_text.h"
#include "harness/task_wait.h"
#include "menu/menu_fixture.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_records.h"
#include "order_store_fixture.h"
#include "tables/tables_provider.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace placetest {

using Json = nlohmann::ordered_json;
using kv::AppPref;

// Item positions in the one category.
enum ItemAt { Tea = 0, Bun = 1, Thali = 2, Meal = 3, Platter = 4, Soup = 5 };

// Tea 0.1 and Bun 0.2 sum to the double 0.30000000000000004; Thali 99.999 rounds to 100.00; Meal
// 100 with 4.5 % GST totals 104.50; Platter 120 totals 120.00; Soup 50 carries 5 % GST.
inline Json placeMenu() {
    const Json gst45 = Json::array({kvtest::taxRate("GST", 4.5)});
    const Json gst5 = Json::array({kvtest::taxRate("GST", 5)});
    return Json::array({kvtest::menuCategory(
        1, "Counter",
        Json::array({kvtest::plainItem(1, "Tea", 0.1), kvtest::plainItem(2, "Bun", 0.2),
                     kvtest::plainItem(3, "Thali", 99.999),
                     kvtest::plainItem(4, "Meal", 100, gst45), kvtest::plainItem(5, "Platter", 120),
                     kvtest::plainItem(6, "Soup", 50, gst5)}))});
}

// "0,1" -> {Tea, Bun}; "" -> none.
inline QList<int> positions(const QString& list) {
    QList<int> out;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << part.toInt();
    return out;
}

struct Run : ordertest::OrderStoreRun {
    Run() : OrderStoreRun(placeMenu()) {
        AppPref::setShopCountryCode(QStringLiteral("IN"));
        hub().getCategoryItemsList(0);
    }

    void addItems(const QList<int>& at) {
        for (int position : at)
            QVERIFY(hub().addPlainItem(hub().categoryItemList().at(position)));
    }
    void addItems(const QString& list) { addItems(positions(list)); }

    void setCustomer(const QString& name, const QString& mobile, const QString& email,
                     const QString& fullMobile) {
        hub().customerNameController().setText(name);
        hub().customerMobileController().setText(mobile);
        hub().customerEmailController().setText(email);
        hub().setCustomerMobileWithCode(fullMobile);
    }

    // A free table of this shop, as the table download stores it.
    void addTable(const QString& number) {
        auto record = std::make_shared<kv::OfflineTableListModel>();
        record->tableStatus = QStringLiteral("Available");
        record->tableNumber = number;
        record->tableShopId = QStringLiteral("42");
        QVERIFY(hub().tableBox().put(kv::BoxKey(number), record));
    }
    void removeTable(const QString& number) {
        QVERIFY(hub().tableBox().deleteKey(kv::BoxKey(number)));
    }

    // A table KOT of these items for this customer, as an earlier placing left it.
    void storeTableKot(const QString& number, const QString& items, const QString& orderNumber,
                       const QString& guestName, const QString& guestMobile) {
        addItems(items);
        const auto kot = tables().updateOrderListIntoOfflineTableList(
            number, QString::fromStdString(toJsonList(hub().cartItemList()).dump()),
            kv::numberQText(hub().cartTotalAmount()),
            QString::fromStdString(toJsonList(hub().cartTaxList()).dump()), guestName, orderNumber,
            guestMobile, QString(), false);
        QVERIFY2(kot, qPrintable(kot.errorMessage()));
        hub().clearCartItems();
    }

    // An open take-away order with one KOT of these items and this customer.
    void storeOpenOrder(const QString& number, const QString& items, const QString& name,
                        const QString& mobile, const QString& email = QString()) {
        addItems(items);
        setCustomer(name, QString(), email, mobile);
        const auto kot = kvtest::waitForTask(
            hub().insertIntoOfflineOrderList(number, hub().getOrderObj(), false));
        QVERIFY(kot);
        hub().clearCartItems();
        setCustomer(QString(), QString(), QString(), QString());
    }

    // Selects the order type, table and open order as the order screen leaves them, and loads
    // the earlier KOTs when asked to.
    void select(const QString& method, const QString& table, const QString& orderId,
                bool loadOldKots) {
        hub().updateSelectedOrderMethod(method);
        hub().updateSelectedTableNumber(table);
        AppPref::setSelectedOrderId(orderId);
        hub().oldKotList().clear();
        if (loadOldKots) hub().initOldKotList();
    }
};

inline QString text(const Json& json) {
    return json.is_string() ? QString::fromStdString(json.get<std::string>())
                            : QString::fromStdString(json.dump());
}

} // namespace placetest
