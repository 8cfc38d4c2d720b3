#pragma once

#include <string>
#include <type_traits>

namespace game {

/// Numbers as the player reads them, always with "," between thousands and "." before decimals,
/// whatever the machine's locale, so labels and stored texts never change with it. Rounding is half
/// away from zero on the value's shortest exact-looking decimal form (0.25 → "0.3", 0.35f → "0.4").
class NumberFormat {
public:
    /// Whole number with thousands separators: 1234567 → "1,234,567", -1234.5 → "-1,235".
    static std::string N0(double value);
    /// One decimal with thousands separators: 1234.56 → "1,234.6".
    static std::string N1(double value);
    static std::string N1(float value);
    /// One decimal without separators: 1234.56 → "1234.6".
    static std::string F1(double value);
    static std::string F1(float value);
    /// Shortest text that reads back as the same float: 35 → "35", 0.35f → "0.35"; E notation from
    /// 1E+15 up and below 1E-05 ("1E+20", "1.5E-07").
    static std::string General(float value);
    static std::string General(double value);

    /// Whole numbers read as the double they are.
    template <typename I>
    requires std::is_integral_v<I>
    static std::string N1(I value) { return N1(static_cast<double>(value)); }
    template <typename I>
    requires std::is_integral_v<I>
    static std::string F1(I value) { return F1(static_cast<double>(value)); }
    template <typename I>
    requires std::is_integral_v<I>
    static std::string General(I value) { return General(static_cast<double>(value)); }
};

} // namespace game
