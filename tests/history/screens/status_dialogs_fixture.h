// What the status and payment dialog tests share: the cashier run of the menu tiles (folders,
// preferences, boxes, a window with a route stack and a toast clock), the tables and history state
// objects, a local order service that records every upload, a stand-in home frame, and helpers
// that store open orders, tables and settled orders as the order screens store them.
#pragma once

#include "foundation/screens/shared_pages.h"
#include "foundation/settings.h"
#include "history/order_details_provider.h"
#include "local_backend/order_endpoints.h"
#include "menu/screens/menu_screens_fixture.h"
#include "tables/tables_provider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <memory>

namespace statustest {

using Json = nlohmann::ordered_json;
using menutest::t;

inline Json lines(const char* item, int quantity, double price) {
    return Json::array({{{"order_itemname", item},
                         {"order_item_qty", quantity},
                         {"order_item_price", price},
                         {"subTotal", price},
                         {"order_size", ""},
                         {"item_notes", ""},
                         {"custom_ids", Json::array()},
                         {"custom_desc", Json::array()},
                         {"item_tax_list", Json::array()}}});
}

struct StatusRun : menutest::MenuScreens {
    kvtest::LocalBackend backend;
    std::unique_ptr<kvtest::OrderService> service;

    StatusRun() {
        kv::AppPref::setUserName(t("cashier1"));
        kv::AppPref::setUserCode(t("AB"));
        registry->add<kv::TablesProvider>(t("TablesProvider"));
        registry->add<kv::OrderDetailsProvider>(t("OrderDetailsProvider"));
        QVERIFY(backend.start());
        backend.useAsBackends();
        service = std::make_unique<kvtest::OrderService>(backend, 5000);
        hub().setUploadPause(0);
        // The home frames live in higher areas; a named stand-in shows where the dialog led.
        kv::SharedPages::set(kv::SharedPages::Page::CashierHome, [](bool phone) {
            auto* home = new QWidget;
            home->setObjectName(phone ? t("HomePageM") : t("HomePage"));
            return home;
        });
    }
    ~StatusRun() {
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
    }

    kv::TablesProvider& tables() { return kv::AppRegistry::get<kv::TablesProvider>(); }
    kv::OrderDetailsProvider& history() { return kv::AppRegistry::get<kv::OrderDetailsProvider>(); }

    template <typename T> kv::TypedBox<T> box(const QString& name) {
        return kv::BoxStore::instance().box<T>(name).value();
    }
    kv::TypedBox<kv::OfflineActiveOrderListModel> orderBox() {
        return box<kv::OfflineActiveOrderListModel>(kv::Boxes::offlineOrderListDatabase());
    }
    kv::TypedBox<kv::OfflineTableListModel> tableBox() {
        return box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase());
    }
    kv::TypedBox<kv::OfflinePastOrdersListModel> pastBox() {
        return box<kv::OfflinePastOrdersListModel>(kv::Boxes::offlinePastOrderListDatabase());
    }

    // An open order of two KOTs (tea, then coffee) as order taking stores it; a one-step
    // settled one was paid by card with a discount of 10.
    void storeOpenOrder(const QString& number, const char* method, bool settled, int kots = 2) {
        auto order = std::make_shared<kv::OfflineActiveOrderListModel>();
        order->kotList = Json::array();
        order->kotList.push_back({{"kot_id", "AB-" + number.toStdString() + "1"},
                                  {"item_list", lines("Tea", 2, 20).dump()},
                                  {"status", "Cooking"}});
        if (kots > 1)
            order->kotList.push_back({{"kot_id", "AB-" + number.toStdString() + "2"},
                                      {"item_list", lines("Coffee", 1, 30).dump()},
                                      {"status", "Cooking"}});
        order->customerDetails = {
            {"user_name", "Ravi"},           {"user_id", "1234"}, {"user_mobile", "+91-98765-IN"},
            {"user_email", "r@example.com"}, {"user_type", "G"},  {"user_address", ""}};
        order->orderDetails = {{"currency", "Rs."},
                               {"delivery_method", method},
                               {"payment_method_id", settled ? 222 : 111},
                               {"payment_method", settled ? "Card" : "Cash"},
                               {"shop_id", "42"},
                               {"discounted_amount", settled ? "10.00" : "0"},
                               {"delivery_datetime", "15 Dec 2026 06:00 PM"}};
        order->isSettled = settled;
        order->orderNumber = number;
        order->orderShopId = t("42");
        order->orderUserName = t("cashier1");
        QVERIFY(orderBox().put(kv::BoxKey(number), order));
    }
    void storeTable(const QString& number, bool settled) {
        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->tableStatus = t("Cooking");
        table->tableNumber = number;
        table->guestName = t("Asha");
        table->guestMobile = t("+91-555-IN");
        const auto kot = [](const char* id, const Json& lines) {
            return Json{{"kot", id},
                        {"orderDetail", lines.dump()},
                        {"orderTotalAmount", "40.0"},
                        {"taxList", "[]"},
                        {"dateTime", "15 Dec 2026 06:30 PM"},
                        {"status", "Cooking"}};
        };
        table->kotList =
            Json::array({kot("AB-71", lines("Tea", 2, 20)), kot("AB-72", lines("Coffee", 1, 30))});
        table->orderNumber = kv::BoxValue(t("345"));
        table->tableShopId = t("42");
        table->tableUserName = t("waiter2");
        table->settledMark = settled ? t("true") : QString();
        QVERIFY(tableBox().put(kv::BoxKey(number), table));
    }
    void storeSettled(const QString& key, qint64 payment, bool synced = false) {
        auto record = std::make_shared<kv::OfflinePastOrdersListModel>();
        record->orderObject = {{"delivery_method", "Take Away"},
                               {"payment_method_id", payment},
                               {"payment_method", payment == 222 ? "Card" : "Cash"},
                               {"total_amount", "50.00"},
                               {"user_name", "Ravi"}};
        record->isSynced = synced;
        record->orderNumber = key;
        record->closedByUserName = t("meera");
        record->orderShopId = t("42");
        QVERIFY(pastBox().put(kv::BoxKey(key), record));
    }

    // The position of the entry of that KOT in the displayed active list; -1 when none.
    int activePosition(const QString& kotNumber) {
        const Json& list = history().displayedActiveOrdersList();
        for (std::size_t at = 0; at < list.size(); ++at)
            if (QString::fromStdString(list[at].value("kot_no", std::string())) == kotNumber)
                return int(at);
        return -1;
    }

    template <typename T = QWidget> T* shown(const QString& name) const {
        return pageWindow.shown<T>(name);
    }
    QAbstractButton* buttonLabelled(const QString& label) const {
        return pageWindow.buttonLabelled(label);
    }
    // The visible texts of the dialog's buttons, top to bottom.
    QStringList buttonLabels(QWidget* dialog) const {
        QList<QAbstractButton*> buttons;
        for (auto* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty()) buttons << button;
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        QStringList labels;
        for (auto* button : buttons)
            labels << button->text();
        return labels;
    }
    // The object names of the pages and dialogs on the route stack, bottom first.
    QStringList routeNames() const { return pageWindow.routeNames(); }
    // A tap on the dim barrier beside the top dialog.
    void tapOutside() {
        pageWindow.tapBarrier();
        settle();
    }
    // A heading at the top of the page beneath the dialogs, so a snapshot shows the direction.
    void addHeading(const QString& text) {
        auto* heading = new QLabel(text);
        heading->setFont(KitFonts::poppins(22, 600));
        pageLayout->addWidget(heading);
        pageLayout->addStretch(1);
    }
    // Lets the dialog settle, saves the window as that snapshot and checks that the card named
    // dialogName sits whole inside the window. Puts the application's direction back first.
    void saveDialogSnapshot(const QString& fileName, const QString& dialogName) {
        settle();
        const auto saved = kvtest::saveSnapshot(window(), fileName);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
        QWidget* dialog = shown(dialogName);
        QVERIFY(dialog);
        const QRect card(dialog->mapTo(window(), QPoint()), dialog->size());
        QVERIFY(window()->rect().contains(card));
    }
    void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
};

} // namespace statustest
