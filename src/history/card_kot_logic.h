// What the open-KOT card makes of its entry: the header's colour and time, which controls it
// shows, the reprint order, the voided KOT's new total and the status change it offers.
#pragma once

#include <QColor>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

class CartLine;

class CardKotLogic {
public:
    // The header's ground by kitchen status; invalid (no ground) for a status outside the seven.
    static QColor statusGround(const QString& status);
    // "06:30 PM" for "15 Dec 2026 06:30 PM"; a time stored in another form is shown as stored.
    static QString kotTimeText(const QString& dateTime);
    // Only the boolean true counts as settled.
    static bool isSettled(const nlohmann::ordered_json& entry);
    // A line may be voided while the order is open, or settled and still cooking.
    static bool showsVoidItem(const nlohmann::ordered_json& entry);
    // Take-away and delivery orders are kept by order number, dine-in ones by table.
    static bool isOrderNumbered(const QString& method);
    // "#41" for a take-away or delivery order, "#TableNo: 07" otherwise.
    static QString orderNumberText(const nlohmann::ordered_json& entry);
    // The order handed to the KOT print when a KOT is printed again: this KOT's own lines,
    // number and time, in the fixed 31-key form. settleMobile: the settle form's mobile field.
    static nlohmann::ordered_json reprintKotOrder(const nlohmann::ordered_json& entry,
                                                  const QString& settleMobile);
    // The KOT's stored total less the voided line (its unit price with add-ons times its
    // quantity), in the form a placed KOT's total is written ("200.0"). None when the stored
    // total or the line's amounts are not numbers.
    static std::optional<QString> voidedKotTotal(const nlohmann::ordered_json& storedTotal,
                                                 const CartLine& line);

    // The kitchen step an entry's status button offers, by order type and status. None for a
    // final status or an order type outside the three.
    enum class StatusStep {
        None,
        DineInCooking,
        DineInReadyToServe,
        TakeAwayCooking,
        TakeAwayReadyToPickUp,
        DeliveryCooking,
        DeliveryReadyToDeliver,
    };
    // The step and the number its dialog is given: the table number for dine-in, else the order
    // number (empty for an order type outside the three).
    struct StatusChange {
        StatusStep step = StatusStep::None;
        QString key;
    };
    static StatusChange statusChangeFor(const nlohmann::ordered_json& entry);

    // The entry's value as text: a text as itself, a missing key as "null".
    static QString text(const nlohmann::ordered_json& entry, const char* key);
};

} // namespace kv
