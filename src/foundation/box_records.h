// The nine record types kept in the boxes: offline menu, staff details, open orders, settled
// orders, tables, remembered owner and staff logins, shop logos and view details.
#pragma once

#include "foundation/box.h"
#include "foundation/box_value.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

namespace kv {

// Types 0 to 4 are plain holders: a record read from its box is the box's own object, so a
// changed field reaches the file only when the record is stored again under its key. Fields that
// hold what came from or goes to a back end are JSON, kept with key order and 120 apart from 120.0.

// The downloaded menu, one record under "offlineMenu".
class OfflineMenuDataModel : public BoxRecord {
public:
    static constexpr int kTypeId = 0;
    int typeId() const override { return kTypeId; }

    // 0: the list of MenuCategory maps, as the last successful download left it.
    nlohmann::ordered_json menuCategoryList = nlohmann::ordered_json::array();
};

// Seven fields of any kind; nothing stores or reads such records, the box is only opened.
class OfflineStaffDetails : public BoxRecord {
public:
    static constexpr int kTypeId = 1;
    int typeId() const override { return kTypeId; }

    std::array<BoxValue, 7> fields;
};

// One open take-away or home-delivery order, keyed by its order number.
class OfflineActiveOrderListModel : public BoxRecord {
public:
    static constexpr int kTypeId = 2;
    int typeId() const override { return kTypeId; }

    nlohmann::ordered_json kotList = nlohmann::ordered_json::array(); // 0: OrderKot text maps
    nlohmann::ordered_json customerDetails = nlohmann::ordered_json::object(); // 1: text map
    nlohmann::ordered_json orderTaxList = nlohmann::ordered_json::array();  // 2: OrderTaxLine list
    nlohmann::ordered_json orderDetails = nlohmann::ordered_json::object(); // 3: OrderHeader
    QString runningSubtotal;                                                // 4
    bool isSettled = false;                                                 // 5
    QString orderNumber;                                                    // 6: the key
    QString firstKotId;                                                     // 7
    QString orderShopId;                                                    // 8
    QString orderUserName;                                                  // 9
};

// One settled order, keyed by its order number.
class OfflinePastOrdersListModel : public BoxRecord {
public:
    static constexpr int kTypeId = 3;
    int typeId() const override { return kTypeId; }

    nlohmann::ordered_json orderObject = nlohmann::ordered_json::object(); // 0: the OrderObject
    bool isSynced = false;                                                 // 1
    std::optional<QString> serverOrderId = QString();                      // 2: text or null
    QString orderNumber;                                                   // 3: the key
    QString closedByUserName;                                              // 4
    QString orderShopId;                                                   // 5
    // 6: null, or a text map while an upload may have reached the back end without an answer
    // that could be judged; see the upload for its keys. Older files have no field 6 and read
    // it as null.
    nlohmann::ordered_json uploadInDoubt = nullptr;
};

// One dine-in table, keyed by its table number.
class OfflineTableListModel : public BoxRecord {
public:
    static constexpr int kTypeId = 4;
    int typeId() const override { return kTypeId; }

    QString tableStatus;                                              // 0
    QString tableNumber;                                              // 1: the key
    QString spareText1;                                               // 2
    QString spareText2;                                               // 3
    QString guestName;                                                // 4
    QString guestMobile;                                              // 5
    nlohmann::ordered_json kotList = nlohmann::ordered_json::array(); // 6: TableKot text maps
    BoxValue orderNumber = BoxValue(QString());                       // 7: any, text when set
    QString reservationMark;                                          // 8
    nlohmann::ordered_json reservationList = nlohmann::ordered_json::array(); // 9: text maps
    bool isOnServer = false;                                                  // 10
    QString tableShopId;                                                      // 11
    QString guestEmail;                                                       // 12
    QString tableUserName;                                                    // 13
    QString settledMark;                                                      // 14
};

// Types 6 to 9 save themselves: once stored they belong to that box and key (see
// SelfSavingBoxRecord::save).

// A remembered owner login. The password is clear in memory only; the box file holds it
// encrypted for the OS user, and one that cannot be decrypted reads back as the empty text.
class SaveAdminLoginData : public SelfSavingBoxRecord {
public:
    static constexpr int kTypeId = 6;
    int typeId() const override { return kTypeId; }

    BoxValue loginEmail;   // 0: text when stored
    QString loginPassword; // 1
};

// A remembered staff login; the password is kept as for SaveAdminLoginData.
class SaveCashierWaiterLoginData : public SelfSavingBoxRecord {
public:
    static constexpr int kTypeId = 7;
    int typeId() const override { return kTypeId; }

    BoxValue loginUserName; // 0: text when stored
    QString loginPassword;  // 1
};

// A shop logo picture as downloaded.
class ShopLogo : public SelfSavingBoxRecord {
public:
    static constexpr int kTypeId = 8;
    int typeId() const override { return kTypeId; }

    QByteArray logoBytes; // 0
};

// Nothing stores or reads these; the online-order card only looks their box up.
class ViewDetailsData : public SelfSavingBoxRecord {
public:
    static constexpr int kTypeId = 9;
    int typeId() const override { return kTypeId; }

    BoxValue detailsMap = BoxValue(BoxMap()); // 0: a map
    BoxValue detailsValue;                    // 1: any
};

} // namespace kv
