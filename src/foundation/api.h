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

    QString shopId() const { return m_shopId; }
    // The shop id as stored; nullopt when no shop is signed in (a JSON null in staff bodies).
    std::optional<QString> storedShopId() const {
        return m_hasShopId ? std::optional<QString>(m_shopId) : std::nullopt;
    }

    // Filled by the tax settings' item list request.
    const nlohmann::ordered_json& itemList() const { return m_itemList; }
    void setItemList(nlohmann::ordered_json list);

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

signals:
    void changed();

private:
    QString m_shopId;
    bool m_hasShopId = false;
    nlohmann::ordered_json m_itemList = nlohmann::ordered_json::array();
};

} // namespace kv
