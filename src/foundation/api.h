// The web service object: the shop id it serves, its item list, and the shop requests.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace kv {

struct HttpAnswer;

// An order-management list answer (api_online_orders.cpp): the OnlineOrder maps that the
// envelope's "data" text holds, in the order sent; an empty list for any status but 200 and for
// absent or empty data; an error for an undecodable envelope or data that is no list of objects.
Result<nlohmann::ordered_json> onlineOrderListOf(const HttpAnswer& answer);

// A state object, registered once at start-up; most features make a fresh one per use. The
// shop id is copied from the preferences at construction, so an Api made before a change of
// shop keeps serving the old one.
//
// Feature requests (version check, staff, taxes, stock, online orders, business type) are
// declared here with their feature and defined in api_<feature>.cpp beside this file. Each one
// builds its address and copies what it needs from the object before its first co_await, so an
// Api destroyed while a request runs is never touched again.
class Api : public QObject {
    Q_OBJECT
public:
    explicit Api(QObject* parent = nullptr);

    // The shop id of this object's shop-scoped requests: the one read when it was made, or, for
    // the application's registered object, the one stored now (a change of shop reaches it).
    QString shopId() const { return storedShopId().value_or(QString()); }
    // The shop id as stored; nullopt when no shop is signed in (the text null in queries, a JSON
    // null in bodies).
    std::optional<QString> storedShopId() const;
    // Makes the object read "shopId" again for each request (the registered object does so).
    void setFollowsStoredShopId(bool follows) { m_followsStoredShopId = follows; }

    // The item sizes of the last successful GetItemListForTax on this object, and the tax and
    // shop they were read for.
    const nlohmann::ordered_json& taxItemList() const { return m_itemList; }
    std::optional<std::int64_t> taxItemListTaxId() const { return m_itemListTaxId; }
    std::optional<QString> taxItemListShopId() const { return m_itemListShopId; }
    // Whether the stored list is that tax's, read for the shop stored now.
    bool holdsTaxItemListFor(std::int64_t taxId) const;

    // Shop details: the envelope's data text of a 200 answer to GetShopDetailsWDRMS for this
    // object's shop id; " " (one blank) for every failure, including data that is not a text.
    QCoro::Task<QString> Editshop();
    // The country list text of GetCountryDetails, by the same rules.
    QCoro::Task<QString> selectcountry();

    // Online orders (api_online_orders.cpp): the new web orders of this object's shop, as
    // OnlineOrder maps; an empty list for any status but 200 or empty data. A transport failure
    // or an undecodable answer is the error.
    QCoro::Task<Result<nlohmann::ordered_json>> getOrderData();

    // Version check (api_version.cpp): the PosVersionInfo list of GetPOSVersion. Any status but
    // 200 gives the one-text list "Status Code is not 200", a transport failure or data that is
    // not JSON a one-text list of the failure; data that is no list is the error.
    QCoro::Task<Result<nlohmann::ordered_json>> updateWindows();

    // Staff accounts (api_staff.cpp), on the second back end. A refused list answer (status other
    // than 200) is the one-text list "Status Code is not 200" (the roles: "Status code is not
    // 200"); a refused save or removal is the empty text. A transport failure, an answer that is
    // no envelope, list data that is no list and a save message that is no text are errors.
    // Neither the PINs nor the lists or bodies reach a diagnostic line.
    QCoro::Task<Result<nlohmann::ordered_json>> getAllPOSUser();
    QCoro::Task<Result<nlohmann::ordered_json>> getUserType();
    QCoro::Task<Result<QString>> insertStaff(QString userName, QString firstName, QString lastName,
                                             QString pin, QString email, QString mobile,
                                             std::int64_t userTypeId);
    // The member's own role id goes with every update, so an update never changes a role.
    QCoro::Task<Result<QString>> updateStaff(QString userName, QString firstName, QString lastName,
                                             QString pin, QString email, QString mobile,
                                             std::int64_t id, std::int64_t userTypeId);
    QCoro::Task<Result<QString>> deleteStaff(QString id);

    // Taxes (api_tax.cpp), on the second back end under "/api/TaxMaster/". The list requests give
    // a TaxAnswer: the answer's "data", or the fallback one-text list ("Status Code is not 200",
    // or the failure's text after a transport failure or an answer that is no JSON), marked as a
    // fallback. An envelope with members of the wrong kinds, and list data of the wrong shape,
    // are errors; stored lists change only on success.
    struct TaxAnswer {
        nlohmann::ordered_json data;
        bool isFallback = false;
    };
    QCoro::Task<Result<TaxAnswer>> GetAllStoreTax();
    // The save's "message"; the empty text for a refused answer. A transport failure is the error.
    QCoro::Task<Result<QString>> AddNewTax(QString name, std::int64_t taxType, QString percentage);
    QCoro::Task<Result<QString>> UpdateTax(QString name, std::int64_t taxType, double percentage,
                                           std::int64_t taxId);
    // "the Url is not valid" for a refused answer.
    QCoro::Task<Result<QString>> DeleteTax(std::int64_t taxId);
    // Stores the answer's "item_list" as taxItemList (with its tax and shop) and notifies.
    QCoro::Task<Result<TaxAnswer>> GetItemListForTax(std::int64_t taxId,
                                                     nlohmann::ordered_json taxType);
    // The answer's "message"; "Status Code is not 200", or the failure's text after a transport
    // failure.
    QCoro::Task<Result<QString>> AddTaxWithTaxID(QString itemId, QString sizeId, QString taxId);
    // True for a 200 answer; false for a refused or failed one.
    QCoro::Task<Result<bool>> DeleteTaxDetailsWithSize(QString itemId, QString sizeId,
                                                       QString taxId);
    QCoro::Task<Result<TaxAnswer>> ApplyTaxOnAllItems(std::int64_t taxId);
    QCoro::Task<Result<TaxAnswer>> RemoveTaxOnAllItems(std::int64_t taxId);

    // Stock (api_stock.cpp), on the first back end. The stock view: the StockRow maps of
    // DisplayStock for this object's shop, in the order sent; an empty list for any status but
    // 200. A transport failure, an answer that is no envelope and data that is no JSON text of a
    // list of records are errors.
    QCoro::Task<Result<nlohmann::ordered_json>> displayStock();
    // One stock insert: the new total of an item (size id 0) or of one variant. `accepted` tells
    // a 200 answer; the message is the envelope's, or empty for any other status. A transport
    // failure and a 200 answer that is no envelope are errors.
    struct StockInsert {
        bool accepted = false;
        QString message;
    };
    QCoro::Task<Result<StockInsert>> addStock(std::int64_t itemId, std::int64_t sizeId,
                                              std::int64_t stock);

    // Business type (api_signup.cpp), on the second back end: tells it the shop stored now is of
    // type 6. The envelope's "data" of a 200 answer; the empty text for any other status, a
    // transport failure or an answer that is no envelope. Callers start it and ignore the result.
    QCoro::Task<nlohmann::ordered_json> postBusinesstype();

signals:
    void changed();

private:
    QString m_shopId;
    bool m_hasShopId = false;
    bool m_followsStoredShopId = false;
    nlohmann::ordered_json m_itemList = nlohmann::ordered_json::array();
    std::optional<std::int64_t> m_itemListTaxId;
    std::optional<QString> m_itemListShopId;
};

} // namespace kv
