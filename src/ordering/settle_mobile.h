// A stored customer mobile taken apart for the settle form: the national number for the field,
// the dial-code digits and number the order carries, and the country the field starts on.
#pragma once

#include <QString>
#include <QStringList>

namespace kv {

struct SettleMobile {
    // The parts split at "-" when the mobile had the stored form "91-9876543210-IN"; empty
    // otherwise, which starts the field on the shop's country.
    QStringList parts;
    QString nationalNumber; // what the mobile field shows
    QString withDialCode;   // what the order carries until the cashier edits the number
    QString countryCode;    // the field's country; empty: the shop's

    // Orders placed at the counter keep dial code, number and country joined by "-". Any other
    // form (a bare number, a delivery order's dial code and number run together, a text with
    // more or fewer hyphens) keeps its digits, both in the field and in the order, and the field
    // starts on the shop's country. An empty mobile gives an empty form.
    static SettleMobile split(const QString& storedMobile);

    // What an edit of the field stores: the dial code without "+" followed by the number.
    static QString edited(const QString& dialCode, const QString& nationalNumber);
};

} // namespace kv
