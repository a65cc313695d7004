/*
 * Applies, removes and resets the discount of one order, with AppPref as the only store for the
 * typed input, the discount granted and the total to pay. The object holds the undiscounted total,
 * and each apply subtracts from that and not from the stored result, so repeated applies do not
 * add up. Typed text or a preset has to be stored before apply() can see it.
 */
#include "ordering/checkout_discount.h"

#include "foundation/app_pref.h"
#include "foundation/number_text.h"

#include <cmath>

namespace kv {

CheckoutDiscount::CheckoutDiscount(double orderTotal, TotalReset reset)
    : m_orderTotal(orderTotal), m_reset(reset) {}

std::optional<double> CheckoutDiscount::readNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString CheckoutDiscount::shownAmount(const std::optional<QString>& stored) {
    const std::optional<double> value = stored ? readNumber(*stored) : std::nullopt;
    return twoDecimalsQ(value.value_or(0.0));
}

CheckoutDiscount::Outcome CheckoutDiscount::apply(const QString& discountType) const {
    return discountType == QStringLiteral("Amount") ? applyAmount() : applyPercentage();
}

CheckoutDiscount::Outcome CheckoutDiscount::applyAmount() const {
    const std::optional<QString> stored = AppPref::getDiscountAmount();
    const std::optional<double> amount = stored ? readNumber(*stored) : std::nullopt;
    if (!amount) return Outcome::NothingStored;
    // An amount equal to the total is refused too, so a discount cannot bring the total down to
    // zero. With a total of 250, "0249" leaves "1.0" to pay and "250" is refused.
    if (*amount >= m_orderTotal) return Outcome::AmountTooHigh;
    // The amount is kept as typed ("0249" stays "0249"); only the total is computed.
    AppPref::setDiscountedAmount(*stored);
    AppPref::setOrderTotalAmount(numberQText(m_orderTotal - *amount));
    return Outcome::Applied;
}

CheckoutDiscount::Outcome CheckoutDiscount::applyPercentage() const {
    const std::optional<QString> stored = AppPref::getDiscountPercentage();
    const std::optional<double> percent = stored ? readNumber(*stored) : std::nullopt;
    if (!percent) return Outcome::NothingStored;
    // Exactly 99 is still accepted, 99.5 is not. With a total of 200, 15 percent stores a discount
    // of "30.0" and a total of "170.0".
    if (*percent > 99) return Outcome::PercentageTooHigh;
    const QString discount = numberQText(m_orderTotal * *percent / 100);
    AppPref::setDiscountedAmount(discount);
    // The total is taken off by the stored text read back, so both preferences agree exactly.
    const double taken =
        readNumber(AppPref::getDiscountedAmount().value_or(discount)).value_or(0.0);
    AppPref::setOrderTotalAmount(numberQText(m_orderTotal - taken));
    return Outcome::Applied;
}

void CheckoutDiscount::resetTotal() const {
    // For a total of 99.999 the rounded reset stores "100.0", the other one "99.999".
    const double total = m_reset == TotalReset::RoundedToTwoDecimals
                             ? readNumber(twoDecimalsQ(m_orderTotal)).value_or(m_orderTotal)
                             : m_orderTotal;
    AppPref::setOrderTotalAmount(numberQText(total));
}

void CheckoutDiscount::removeApplied() const {
    AppPref::setDiscountedAmount(noDiscount());
    resetTotal();
}

void CheckoutDiscount::clear() const {
    AppPref::setDiscountPercentage(noDiscount());
    AppPref::setDiscountedAmount(noDiscount());
    resetTotal();
}

void CheckoutDiscount::storeTypedAmount(const QString& text) {
    AppPref::setDiscountAmount(text);
}

void CheckoutDiscount::storeTypedPercentage(const QString& text) {
    AppPref::setDiscountPercentage(text);
}

void CheckoutDiscount::choosePreset(int percent) {
    AppPref::setDiscountPercentage(QString::number(percent));
}

bool CheckoutDiscount::isPresetChosen(int percent) {
    // Text is compared, not numbers, so the "0.00" left by clear() lights no tile.
    return AppPref::getDiscountPercentage() == QString::number(percent);
}

const QList<int>& CheckoutDiscount::presets() {
    static const QList<int> all{5, 10, 15, 20, 25};
    return all;
}

QString CheckoutDiscount::presetLabel(int percent) {
    // The second percent sign is not followed by a digit, so arg() leaves it in the label.
    return QStringLiteral("%1%").arg(percent, 2, 10, QLatin1Char('0'));
}

} // namespace kv
