#include "ordering/settle_mobile.h"

namespace kv {
namespace {

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits;
}

} // namespace

SettleMobile SettleMobile::split(const QString& storedMobile) {
    SettleMobile mobile;
    if (storedMobile.isEmpty()) return mobile;
    const QStringList parts = storedMobile.split(QLatin1Char('-'));
    if (parts.size() == 3) {
        mobile.parts = parts;
        mobile.nationalNumber = parts.at(1);
        mobile.withDialCode = parts.at(0) + parts.at(1);
        mobile.countryCode = parts.at(2);
        return mobile;
    }
    // Not the counter's form: the digits are all that can be trusted, in the field and in the
    // order alike, so nothing is invented (no dial code is added to them).
    mobile.nationalNumber = digitsOf(storedMobile);
    mobile.withDialCode = mobile.nationalNumber;
    return mobile;
}

QString SettleMobile::edited(const QString& dialCode, const QString& nationalNumber) {
    QString code = dialCode;
    if (code.startsWith(QLatin1Char('+'))) code.remove(0, 1);
    return code + nationalNumber;
}

} // namespace kv
