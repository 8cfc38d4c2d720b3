/*
 * Cleans, measures and cuts UTF-8 text by code point. Printable is the strict one: it decodes one
 * sequence at a time through Decode and drops what is malformed or a control character. Length,
 * Prefix and PopBack only tell lead bytes from continuation bytes, so their results hold for
 * well-formed text such as Printable returns.
 */
#include "engine/ui/Utf8Text.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

/// Length of the well-formed sequence at the start of `text` and its code point; 0 when malformed
/// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Decode(std::string_view text, char32_t& codePoint) {
    // Reads the first byte unchecked, so `text` must not be empty; the loop condition in Printable
    // ensures that.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80u) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        codePoint = lead & 0x1Fu;
        // Smallest code point that needs this length. The bytes C0 80 decode to 0, below 0x80, and
        // are rejected at the end as overlong.
        minimum = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        // Each continuation byte appends six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

} // namespace

std::string Utf8Text::Printable(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = Decode(text, codePoint);
        if (length == 0) {
            // Drops one byte only, since the next may start a valid sequence: C3 41 loses C3 and
            // keeps the letter A.
            text.remove_prefix(1);
            continue;
        }
        if (!IsControl(codePoint)) {
            kept.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return kept;
}

std::size_t Utf8Text::Length(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        count += IsContinuation(static_cast<unsigned char>(byte)) ? 0 : 1;
    }
    return count;
}

std::string_view Utf8Text::Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // `seen` advances on lead bytes alone, so the cut falls just before code point number
        // `count` + 1.
        if (!IsContinuation(static_cast<unsigned char>(text[i])) && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

void Utf8Text::PopBack(std::string& text) {
    while (!text.empty()) {
        const bool lead = !IsContinuation(static_cast<unsigned char>(text.back()));
        text.pop_back();
        if (lead) {
            return;
        }
    }
}

} // namespace engine
