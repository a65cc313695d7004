/*
 * Builds one fixed table of countries and answers lookups, searches and length checks for a
 * phone-number field from it. The table is made on the first call that needs it and then shared,
 * so byCode, fallback and search all walk the same rows in the same order. The check of a typed
 * number does not look at the table: it works on the country the caller passes in, usually one
 * that came from a lookup here. Nothing changes the table after it is built, so the calls may come
 * in any order.
 */
#include "foundation/phone_countries.h"

namespace {

// National significant number lengths (without trunk prefix) as dialled from abroad.
QList<PhoneCountry> makeCountries() {
    using namespace Qt::StringLiterals;
    // Each row gives code, name, dial code with its plus sign, then the shortest and longest
    // national number, both bounds included: Austria takes 4 to 13 digits, India exactly 10.
    // Search results keep the row order, so a new row belongs at its place by name; an accented
    // letter sorts after plain ones here, which puts Côte d'Ivoire behind Czechia. Dial codes are
    // not unique (Canada and the United States share +1, Kazakhstan and Russia +7), so the
    // two-letter code is what tells rows apart.
    return {
        {u"AF"_s, u"Afghanistan"_s, u"+93"_s, 9, 9},
        {u"AL"_s, u"Albania"_s, u"+355"_s, 9, 9},
        {u"DZ"_s, u"Algeria"_s, u"+213"_s, 9, 9},
        {u"AR"_s, u"Argentina"_s, u"+54"_s, 10, 11},
        {u"AM"_s, u"Armenia"_s, u"+374"_s, 8, 8},
        {u"AU"_s, u"Australia"_s, u"+61"_s, 9, 9},
        {u"AT"_s, u"Austria"_s, u"+43"_s, 4, 13},
        {u"AZ"_s, u"Azerbaijan"_s, u"+994"_s, 9, 9},
        {u"BH"_s, u"Bahrain"_s, u"+973"_s, 8, 8},
        {u"BD"_s, u"Bangladesh"_s, u"+880"_s, 10, 10},
        {u"BY"_s, u"Belarus"_s, u"+375"_s, 9, 9},
        {u"BE"_s, u"Belgium"_s, u"+32"_s, 8, 9},
        {u"BT"_s, u"Bhutan"_s, u"+975"_s, 8, 8},
        {u"BR"_s, u"Brazil"_s, u"+55"_s, 10, 11},
        {u"BN"_s, u"Brunei"_s, u"+673"_s, 7, 7},
        {u"BG"_s, u"Bulgaria"_s, u"+359"_s, 8, 9},
        {u"KH"_s, u"Cambodia"_s, u"+855"_s, 8, 9},
        {u"CM"_s, u"Cameroon"_s, u"+237"_s, 9, 9},
        {u"CA"_s, u"Canada"_s, u"+1"_s, 10, 10},
        {u"CL"_s, u"Chile"_s, u"+56"_s, 9, 9},
        {u"CN"_s, u"China"_s, u"+86"_s, 11, 11},
        {u"CO"_s, u"Colombia"_s, u"+57"_s, 10, 10},
        {u"HR"_s, u"Croatia"_s, u"+385"_s, 8, 9},
        {u"CY"_s, u"Cyprus"_s, u"+357"_s, 8, 8},
        {u"CZ"_s, u"Czechia"_s, u"+420"_s, 9, 9},
        {u"CI"_s, u"C\u00F4te d'Ivoire"_s, u"+225"_s, 10, 10},
        {u"DK"_s, u"Denmark"_s, u"+45"_s, 8, 8},
        {u"EG"_s, u"Egypt"_s, u"+20"_s, 10, 10},
        {u"EE"_s, u"Estonia"_s, u"+372"_s, 7, 8},
        {u"ET"_s, u"Ethiopia"_s, u"+251"_s, 9, 9},
        {u"FJ"_s, u"Fiji"_s, u"+679"_s, 7, 7},
        {u"FI"_s, u"Finland"_s, u"+358"_s, 5, 12},
        {u"FR"_s, u"France"_s, u"+33"_s, 9, 9},
        {u"GE"_s, u"Georgia"_s, u"+995"_s, 9, 9},
        {u"DE"_s, u"Germany"_s, u"+49"_s, 6, 13},
        {u"GH"_s, u"Ghana"_s, u"+233"_s, 9, 9},
        {u"GR"_s, u"Greece"_s, u"+30"_s, 10, 10},
        {u"HK"_s, u"Hong Kong"_s, u"+852"_s, 8, 8},
        {u"HU"_s, u"Hungary"_s, u"+36"_s, 8, 9},
        {u"IS"_s, u"Iceland"_s, u"+354"_s, 7, 9},
        {u"IN"_s, u"India"_s, u"+91"_s, 10, 10},
        {u"ID"_s, u"Indonesia"_s, u"+62"_s, 9, 12},
        {u"IR"_s, u"Iran"_s, u"+98"_s, 10, 10},
        {u"IQ"_s, u"Iraq"_s, u"+964"_s, 10, 10},
        {u"IE"_s, u"Ireland"_s, u"+353"_s, 7, 9},
        {u"IL"_s, u"Israel"_s, u"+972"_s, 8, 9},
        {u"IT"_s, u"Italy"_s, u"+39"_s, 6, 11},
        {u"JM"_s, u"Jamaica"_s, u"+1876"_s, 7, 7},
        {u"JP"_s, u"Japan"_s, u"+81"_s, 9, 10},
        {u"JO"_s, u"Jordan"_s, u"+962"_s, 8, 9},
        {u"KZ"_s, u"Kazakhstan"_s, u"+7"_s, 10, 10},
        {u"KE"_s, u"Kenya"_s, u"+254"_s, 9, 9},
        {u"KW"_s, u"Kuwait"_s, u"+965"_s, 8, 8},
        {u"KG"_s, u"Kyrgyzstan"_s, u"+996"_s, 9, 9},
        {u"LA"_s, u"Laos"_s, u"+856"_s, 8, 10},
        {u"LV"_s, u"Latvia"_s, u"+371"_s, 8, 8},
        {u"LB"_s, u"Lebanon"_s, u"+961"_s, 7, 8},
        {u"LY"_s, u"Libya"_s, u"+218"_s, 9, 9},
        {u"LT"_s, u"Lithuania"_s, u"+370"_s, 8, 8},
        {u"LU"_s, u"Luxembourg"_s, u"+352"_s, 4, 11},
        {u"MO"_s, u"Macau"_s, u"+853"_s, 8, 8},
        {u"MY"_s, u"Malaysia"_s, u"+60"_s, 9, 10},
        {u"MV"_s, u"Maldives"_s, u"+960"_s, 7, 7},
        {u"MT"_s, u"Malta"_s, u"+356"_s, 8, 8},
        {u"MU"_s, u"Mauritius"_s, u"+230"_s, 7, 8},
        {u"MX"_s, u"Mexico"_s, u"+52"_s, 10, 10},
        {u"MD"_s, u"Moldova"_s, u"+373"_s, 8, 8},
        {u"MN"_s, u"Mongolia"_s, u"+976"_s, 8, 8},
        {u"ME"_s, u"Montenegro"_s, u"+382"_s, 8, 9},
        {u"MA"_s, u"Morocco"_s, u"+212"_s, 9, 9},
        {u"MM"_s, u"Myanmar"_s, u"+95"_s, 8, 10},
        {u"NP"_s, u"Nepal"_s, u"+977"_s, 8, 10},
        {u"NL"_s, u"Netherlands"_s, u"+31"_s, 9, 9},
        {u"NZ"_s, u"New Zealand"_s, u"+64"_s, 8, 10},
        {u"NG"_s, u"Nigeria"_s, u"+234"_s, 8, 10},
        {u"MK"_s, u"North Macedonia"_s, u"+389"_s, 8, 8},
        {u"NO"_s, u"Norway"_s, u"+47"_s, 8, 8},
        {u"OM"_s, u"Oman"_s, u"+968"_s, 8, 8},
        {u"PK"_s, u"Pakistan"_s, u"+92"_s, 10, 10},
        {u"PS"_s, u"Palestine"_s, u"+970"_s, 9, 9},
        {u"PA"_s, u"Panama"_s, u"+507"_s, 7, 8},
        {u"PE"_s, u"Peru"_s, u"+51"_s, 9, 9},
        {u"PH"_s, u"Philippines"_s, u"+63"_s, 10, 10},
        {u"PL"_s, u"Poland"_s, u"+48"_s, 9, 9},
        {u"PT"_s, u"Portugal"_s, u"+351"_s, 9, 9},
        {u"QA"_s, u"Qatar"_s, u"+974"_s, 8, 8},
        {u"RO"_s, u"Romania"_s, u"+40"_s, 9, 9},
        {u"RU"_s, u"Russia"_s, u"+7"_s, 10, 10},
        {u"RW"_s, u"Rwanda"_s, u"+250"_s, 9, 9},
        {u"SA"_s, u"Saudi Arabia"_s, u"+966"_s, 9, 9},
        {u"SN"_s, u"Senegal"_s, u"+221"_s, 9, 9},
        {u"RS"_s, u"Serbia"_s, u"+381"_s, 8, 10},
        {u"SG"_s, u"Singapore"_s, u"+65"_s, 8, 8},
        {u"SK"_s, u"Slovakia"_s, u"+421"_s, 9, 9},
        {u"SI"_s, u"Slovenia"_s, u"+386"_s, 8, 8},
        {u"ZA"_s, u"South Africa"_s, u"+27"_s, 9, 9},
        {u"KR"_s, u"South Korea"_s, u"+82"_s, 8, 11},
        {u"ES"_s, u"Spain"_s, u"+34"_s, 9, 9},
        {u"LK"_s, u"Sri Lanka"_s, u"+94"_s, 9, 9},
        {u"SD"_s, u"Sudan"_s, u"+249"_s, 9, 9},
        {u"SE"_s, u"Sweden"_s, u"+46"_s, 7, 10},
        {u"CH"_s, u"Switzerland"_s, u"+41"_s, 9, 9},
        {u"SY"_s, u"Syria"_s, u"+963"_s, 9, 9},
        {u"TW"_s, u"Taiwan"_s, u"+886"_s, 8, 9},
        {u"TJ"_s, u"Tajikistan"_s, u"+992"_s, 9, 9},
        {u"TZ"_s, u"Tanzania"_s, u"+255"_s, 9, 9},
        {u"TH"_s, u"Thailand"_s, u"+66"_s, 8, 9},
        {u"TN"_s, u"Tunisia"_s, u"+216"_s, 8, 8},
        {u"TR"_s, u"Turkey"_s, u"+90"_s, 10, 10},
        {u"TM"_s, u"Turkmenistan"_s, u"+993"_s, 8, 8},
        {u"UG"_s, u"Uganda"_s, u"+256"_s, 9, 9},
        {u"UA"_s, u"Ukraine"_s, u"+380"_s, 9, 9},
        {u"AE"_s, u"United Arab Emirates"_s, u"+971"_s, 8, 9},
        {u"GB"_s, u"United Kingdom"_s, u"+44"_s, 10, 10},
        {u"US"_s, u"United States"_s, u"+1"_s, 10, 10},
        {u"UY"_s, u"Uruguay"_s, u"+598"_s, 8, 8},
        {u"UZ"_s, u"Uzbekistan"_s, u"+998"_s, 9, 9},
        {u"VE"_s, u"Venezuela"_s, u"+58"_s, 10, 10},
        {u"VN"_s, u"Vietnam"_s, u"+84"_s, 9, 10},
        {u"YE"_s, u"Yemen"_s, u"+967"_s, 9, 9},
        {u"ZM"_s, u"Zambia"_s, u"+260"_s, 9, 9},
        {u"ZW"_s, u"Zimbabwe"_s, u"+263"_s, 9, 9},
    };
}

// Accepts the ASCII digits 0 to 9 alone, so spaces, dashes, a plus sign and digits of other
// scripts fail. An empty text passes because the loop finds nothing to object to; both callers
// therefore test for emptiness themselves.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

const QList<PhoneCountry>& PhoneCountries::all() {
    // A function-local static is built once, on first use, and the language makes that safe across
    // threads. The returned reference stays valid until the program shuts down.
    static const QList<PhoneCountry> countries = makeCountries();
    return countries;
}

// Goes through the rows in order and returns a copy of the first match, so "in" and "IN" both give
// India. An unknown or empty code gives nullopt, since no row has an empty code.
std::optional<PhoneCountry> PhoneCountries::byCode(const QString& countryCode) {
    for (const auto& country : all())
        if (country.code.compare(countryCode, Qt::CaseInsensitive) == 0) return country;
    return std::nullopt;
}

const PhoneCountry& PhoneCountries::fallback() {
    // The lookup returns a temporary, so its country is copied into a static that the returned
    // reference can safely point to. The result is dereferenced without a check: the IN row has to
    // stay in the table.
    static const PhoneCountry india = *byCode(QStringLiteral("IN"));
    return india;
}

QList<PhoneCountry> PhoneCountries::search(const QString& text) {
    const QString needle = text.trimmed();
    // A blank search lists the whole table, which is what a picker shows before anything is typed.
    if (needle.isEmpty()) return all();
    // One leading plus sign is dropped because the dial codes are compared without theirs: "+44"
    // and "44" both find the United Kingdom. The name and the code are still compared with the
    // text as typed.
    const QString digits = needle.startsWith(u'+') ? needle.mid(1) : needle;
    QList<PhoneCountry> found;
    for (const auto& country : all()) {
        // Names match anywhere, codes only as a whole, dial codes from their start. Typing "1"
        // thus finds Canada, Jamaica (+1876) and the United States. The emptiness test matters for
        // a lone "+": without it the empty rest would count as all digits and as the start of
        // every dial code, and the whole table would match.
        if (country.name.contains(needle, Qt::CaseInsensitive) ||
            country.code.compare(needle, Qt::CaseInsensitive) == 0 ||
            (!digits.isEmpty() && allDigits(digits) && country.dialCode.mid(1).startsWith(digits)))
            found.append(country);
    }
    return found;
}

// Returns the message to show, or nullopt when there is nothing to say. That covers a valid number
// and also a bad one whose message the caller left empty, so nullopt alone proves validity only
// when both messages have text.
std::optional<QString> PhoneCountries::validate(const PhoneCountry& country, const QString& number,
                                                const QString& emptyMessage,
                                                const QString& lengthMessage) {
    // Characters are judged before length, so for India "98765 43210" gets emptyMessage because of
    // its space, although it has ten digits.
    if (number.isEmpty() || !allDigits(number)) {
        if (emptyMessage.isEmpty()) return std::nullopt;
        return emptyMessage;
    }
    // By now the text is plain digits, so its size is the digit count. For India "98765" has 5,
    // below the minimum of 10, and gets lengthMessage.
    if (number.size() < country.minLength || number.size() > country.maxLength) {
        if (lengthMessage.isEmpty()) return std::nullopt;
        return lengthMessage;
    }
    return std::nullopt;
}
