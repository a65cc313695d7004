// The project's two ways of turning a number into text: the shortest round-trip form and two decimals.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace kv {

// Shortest text that reads back to the same double; a whole real keeps ".0" ("120.0"),
// very large or small magnitudes use an exponent ("1e+21", "1.5e-7").
std::string numberText(double value);
std::string numberText(std::int64_t value);
QString numberQText(double value);
QString numberQText(std::int64_t value);

// Two decimals from the exact decimal value of the double, ties away from zero:
// 0.125 -> "0.13", 99.5 -> "99.50", 104.475 -> "104.47" (that double lies just below the tie).
std::string twoDecimals(double value);
QString twoDecimalsQ(double value);

} // namespace kv
