// The discount of the order being settled: amount or percentage against one order total, kept in
// the preferences where the keypad and the order builders read it.
#pragma once

#include <QList>
#include <QString>

#include <QMetaType>
#include <optional>

namespace kv {

// Every action writes the preferences at once and reads them straight back; nothing is kept
// here but the total the discount is taken from, so a second Apply replaces the first.
class CheckoutDiscount {
public:
    // What "To Be Paid" returns to when a discount is removed: the new-cart checkout rounds the
    // cart's grand total to two decimals, the settle dialog stores the order total it was given.
    enum class TotalReset { RoundedToTwoDecimals, AsGiven };

    enum class Outcome {
        Applied,
        AmountTooHigh,     // the amount is at or above the total: nothing applied
        PercentageTooHigh, // above 99 %: nothing applied
        NothingStored,     // the stored input is not a number: nothing happens at all
    };

    CheckoutDiscount(double orderTotal, TotalReset reset);

    double orderTotal() const { return m_orderTotal; }

    // Apply for "Amount" or "Percentage" (any other type applies the percentage). Reads the
    // stored input, never the field. Applied and the two refusals mean the caller empties both
    // inputs; NothingStored leaves them.
    Outcome apply(const QString& discountType) const;
    Outcome applyAmount() const;
    Outcome applyPercentage() const;

    // The other radio button: the applied discount goes, the typed inputs stay stored.
    void removeApplied() const;
    // "Clear" (and the new-cart checkout's close icon): as removeApplied, and the stored
    // percentage becomes "0.00"; the typed amount stays, so Apply can use it again.
    void clear() const;

    // Entering is storing: each change of an input, each preset tile.
    static void storeTypedAmount(const QString& text);
    static void storeTypedPercentage(const QString& text);
    static void choosePreset(int percent);
    // The tile is lit while the stored percentage reads exactly its number ("5", not "05").
    static bool isPresetChosen(int percent);
    static const QList<int>& presets();
    // "05%", "10%".
    static QString presetLabel(int percent);

    // An amount as the rows and titles show it: two decimals, "0.00" for unset or non-numeric.
    static QString shownAmount(const std::optional<QString>& stored);
    // The number a stored text holds; none for empty, non-numeric or non-finite text.
    static std::optional<double> readNumber(const QString& text);

    static QString noDiscount() { return QStringLiteral("0.00"); }

private:
    void resetTotal() const;

    double m_orderTotal;
    TotalReset m_reset;
};

} // namespace kv

Q_DECLARE_METATYPE(kv::CheckoutDiscount::Outcome)
