// The countries a phone-number field offers: dial codes, English names and national number lengths.
#pragma once

#include <QList>
#include <QString>

#include <optional>

struct PhoneCountry {
    QString code;      // two-letter country code, "IN"
    QString name;      // English name, "India"
    QString dialCode;  // with its "+", "+91"
    int minLength = 0; // digits of the national number, without the dial code
    int maxLength = 0;
};

// The typed number and what the field's change hook hands on.
struct PhoneNumber {
    QString dialCode;    // "+91"
    QString number;      // national digits as typed
    QString countryCode; // "IN"
    QString completeNumber() const { return dialCode + number; }
};

class PhoneCountries {
public:
    // Ordered by English name.
    static const QList<PhoneCountry>& all();
    static std::optional<PhoneCountry> byCode(const QString& countryCode);
    // The country a field starts on when it is given no known code.
    static const PhoneCountry& fallback();
    // Case-insensitive match on the name, the two-letter code or the dial code (with or without
    // "+").
    static QList<PhoneCountry> search(const QString& text);

    static QString enterValidNumber() { return QStringLiteral("Enter Valid Number"); }
    static QString invalidMobileNumber() { return QStringLiteral("Invalid Mobile Number"); }
    // Empty or not all digits: emptyMessage; a length outside the country's bounds: lengthMessage.
    // An empty message text means "say nothing" for that case.
    static std::optional<QString> validate(const PhoneCountry& country, const QString& number,
                                           const QString& emptyMessage = enterValidNumber(),
                                           const QString& lengthMessage = invalidMobileNumber());
};
