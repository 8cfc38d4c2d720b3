/*
 * Formats numbers by working on their decimal text rather than by arithmetic. Values first become
 * their shortest round-trip digits through to_chars, which ignores the locale; the fixed formats
 * then round and group those digits as characters, while the general format picks positional or E
 * notation by magnitude. Float and double stay separate throughout, because the same number has
 * different shortest digits in each.
 */
#include "game/ui/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

/// The value in plain positional notation with the fewest digits that read back as the same value.
template <typename F> std::string ShortestFixed(F value) {
    // A double needs at most 309 digits before the point or about 324 places after it, so to_chars
    // cannot run out of room and its error code is not read.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string NonFinite(double value) {
    // Tested first, because NaN fails every comparison and would come out as "Infinity".
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string Group(const std::string& digits) {
    std::string grouped;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: "1234567" gets one
        // with six left and one with three left. The input must carry no sign.
        if (i > 0 && (count - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

/// Rounds a plain decimal text ("-1234.5678") to `decimals` places, half away from zero, and joins
/// the result with the fixed separators.
std::string RoundDecimal(const std::string& text, int decimals, bool thousands) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string body = negative ? text.substr(1) : text;
    const std::size_t point = body.find('.');
    std::string whole = body.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : body.substr(point + 1);
    // Read before the resize below cuts that digit off. The first dropped digit alone decides a
    // half-away-from-zero rounding.
    const bool roundUp = fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5';
    fraction.resize(static_cast<std::size_t>(decimals), '0');

    // Joined so that a carry can cross the point: "9.96" to one place becomes "99", rounds up to
    // "100" and splits into "10.0".
    std::string digits = whole + fraction;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i];
        }
    }
    whole = digits.substr(0, digits.size() - decimals);
    fraction = digits.substr(digits.size() - decimals);

    // A negative value that rounds to nothing loses its sign: -0.04 to one place gives "0.0".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out += thousands ? Group(whole) : whole;
    if (decimals > 0) {
        out += '.';
        out += fraction;
    }
    return out;
}

// Keeping the argument's own type matters: 0.35f gives "0.35" and rounds to "0.4", but widened to
// double it would begin 0.3499 and round to "0.3".
template <typename F> std::string Fixed(F value, int decimals, bool thousands) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    return RoundDecimal(ShortestFixed(value), decimals, thousands);
}

/// Rewrites to_chars' scientific form ("1e+20", "1.5e-07") to the displayed one ("1E+20", "1.5E-07"),
/// and chooses positional notation inside the readable range.
template <typename F> std::string GeneralOf(F value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // Zero lies below the positional range and would otherwise come out in E notation.
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        return ShortestFixed(value);
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    // Skips the "e" and the sign, which is put back from text[e + 1]: "1.5e-07" splits into "1.5",
    // "-" and "07".
    std::string exponent = text.substr(e + 2);
    if (exponent.size() < 2) {
        exponent.insert(exponent.begin(), '0');
    }
    return text.substr(0, e) + "E" + text[e + 1] + exponent;
}

} // namespace

std::string NumberFormat::N0(double value) {
    return Fixed(value, 0, true);
}
std::string NumberFormat::N1(double value) {
    return Fixed(value, 1, true);
}
std::string NumberFormat::N1(float value) {
    return Fixed(value, 1, true);
}
std::string NumberFormat::F1(double value) {
    return Fixed(value, 1, false);
}
std::string NumberFormat::F1(float value) {
    return Fixed(value, 1, false);
}
std::string NumberFormat::General(float value) {
    return GeneralOf(value);
}
std::string NumberFormat::General(double value) {
    return GeneralOf(value);
}

} // namespace game
