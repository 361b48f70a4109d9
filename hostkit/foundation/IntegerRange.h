#ifndef HOSTKIT_FOUNDATION_INTEGERRANGE_H
#define HOSTKIT_FOUNDATION_INTEGERRANGE_H

#include <cmath>
#include <limits>
#include <optional>

namespace hostkit {

// Numbers from scripts, replies and files held to an integer type's range:
// a float outside it would be undefined behaviour, an integer would wrap.

// Truncated toward zero; NaN reads 0.
template <typename Int>
Int clampedFromDouble(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

// A JSON number (nlohmann's value types) held to the range; nullopt for a
// value of another kind.
template <typename Int, typename Json>
std::optional<Int> clampedJsonInteger(const Json& value) {
  using Limits = std::numeric_limits<Int>;
  if (value.is_number_unsigned()) {
    const auto n = value.template get<unsigned long long>();
    return n > static_cast<unsigned long long>(Limits::max()) ? Limits::max() : static_cast<Int>(n);
  }
  if (value.is_number_integer()) {
    const auto n = value.template get<long long>();
    if (n < 0) {
      if constexpr (!Limits::is_signed) return Int{0};
      return n < static_cast<long long>(Limits::min()) ? Limits::min() : static_cast<Int>(n);
    }
    return static_cast<unsigned long long>(n) > static_cast<unsigned long long>(Limits::max()) ? Limits::max()
                                                                                               : static_cast<Int>(n);
  }
  if (value.is_number()) return clampedFromDouble<Int>(value.template get<double>());
  return std::nullopt;
}

}  // namespace hostkit

#endif
