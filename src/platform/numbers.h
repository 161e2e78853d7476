// The game's number rules: Int is the floor, whole-number conversions round
// halves to even, and numbers typed or stored as text are read leniently.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace verdano {

// Int(x): the largest whole number not above x (Int(-0.5) is -1).
inline int Int(float x) { return static_cast<int>(std::floor(x)); }
inline int Int(double x) { return static_cast<int>(std::floor(x)); }
inline std::int64_t Int64(double x) { return static_cast<std::int64_t>(std::floor(x)); }

// Conversion to a whole number: nearest, halves to even (2.5 -> 2, 3.5 -> 4).
inline std::int64_t Nearest(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }
inline std::int32_t Nearest32(double x) { return static_cast<std::int32_t>(std::nearbyint(x)); }

// Reads a number from text: leading blanks skipped, optional sign, digits and
// one decimal point; stops at the first character that cannot continue the
// number. No number gives 0 ("12abc" is 12, "abc" is 0, "2.9" is 2.9).
double ParseNumber(std::string_view text);

// The whole-number value of a numeric column, rounded as stored numbers are.
std::int32_t ParseInt(std::string_view text);

}  // namespace verdano
