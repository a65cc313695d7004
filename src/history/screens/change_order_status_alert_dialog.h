// The kitchen states of one KOT: a small dialog offering its next states, which writes the one
// chosen and closes a settled order whose KOT reached its final state.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

class QWidget;

namespace kv {

class ChangeOrderStatusAlertDialog {
public:
    // Each opens its dialog over `context` for the KOT of the entry at `position` of the
    // displayed active list, and returns at once. `key` is the table number (dine-in) or the
    // order number (take-away, home delivery).
    static void showCookingAlertDialogDineIn(QWidget* context, const QString& key,
                                             const QString& kotNumber, int position);
    static void showReadyToServedAlertDialogDineIn(QWidget* context, const QString& key,
                                                   const QString& kotNumber, int position);
    static void showCookingAlertDialogTakeAway(QWidget* context, const QString& key,
                                               const QString& kotNumber, int position);
    static void showReadyToServedAlertDialogTakeAway(QWidget* context, const QString& key,
                                                     const QString& kotNumber, int position);
    static void showCookingAlertDialog27(QWidget* context, const QString& key,
                                         const QString& kotNumber, int position);
    static void showReadyToDeliveryAlertDialog27(QWidget* context, const QString& key,
                                                 const QString& kotNumber, int position);

    // The dialog an open KOT's status button opens: its opener and the number it is given. No
    // opener when the entry's status offers no next step.
    using StatusOpener = void (*)(QWidget* context, const QString& key, const QString& kotNumber,
                                  int position);
    struct StatusDialog {
        StatusOpener open = nullptr;
        QString key;
    };
    static StatusDialog statusDialogFor(const nlohmann::ordered_json& entry);
};

} // namespace kv
