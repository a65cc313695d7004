/*
 * Writes doubles as text in two ways that share only their spelling of NaN and the infinities. The
 * shortest form takes its digits and exponent from to_chars and places the point itself. The
 * two-decimal form prints the exact binary value and rounds the digit string by hand, so no
 * floating-point arithmetic can shift a tie.
 */
#include "foundation/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kv {

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest digits and exponent, then laid out like a decimal literal.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    auto ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    // atoi takes the sign and leading zeros: 120 arrives as "1.2e+02", giving digits "12" and
    // exponent 2.
    int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;

    std::string out;
    if (exponent >= 21 || exponent < -6) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out = "0.";
        // 0.00015 has digits "15" and exponent -4, so three zeros go before them.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        auto intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            // For 120, intLen is 3: "12" is padded with one zero, then ".0" is added.
            out = digits + std::string(intLen - digits.size(), '0') + ".0";
        } else {
            out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    if (negative) out.insert(out.begin(), '-');
    return out;
}

std::string numberText(std::int64_t value) { return std::to_string(value); }
QString numberQText(double value) { return QString::fromStdString(numberText(value)); }
QString numberQText(std::int64_t value) { return QString::number(value); }

std::string twoDecimals(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // glibc prints the exact binary value; 80 places keep every digit that can matter for the
    // third decimal of a double, so truncating there never sees a carry from further down.
    char buf[512];
    // The largest double needs 309 digits before the point, so 512 bytes hold it with its 80
    // decimals. The sign is left for the end.
    std::snprintf(buf, sizeof buf, "%.80f", std::fabs(value));
    std::string exact(buf);
    auto dot = exact.find('.');
    std::string whole = exact.substr(0, dot);
    std::string frac = exact.substr(dot + 1, 2);
    bool roundUp = exact[dot + 3] >= '5';

    std::string digits = whole + frac;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0) {
            if (digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++digits[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran through every digit: 99.999 gives "9999", then "0000", then "10000", which
        // reads "100.00".
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    std::string out = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
    bool allZero = out.find_first_not_of("0.") == std::string::npos;
    // A negative value that rounds to zero loses its sign: -0.001 gives "0.00".
    if (value < 0 && !allZero) out.insert(out.begin(), '-');
    return out;
}

QString twoDecimalsQ(double value) { return QString::fromStdString(twoDecimals(value)); }

} // namespace kv
