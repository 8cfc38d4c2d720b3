#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Helpers for text a player types: UTF-8 measured and cut in code points, never in bytes, so a
/// multi-byte letter is never split.
class Utf8Text {
public:
    /// `text` with malformed bytes and control characters (C0, DEL, C1) removed; what remains is
    /// well-formed UTF-8 meant to be shown as it stands.
    static std::string Printable(std::string_view text);
    /// Code points in well-formed UTF-8 text.
    static std::size_t Length(std::string_view text);
    /// The first `count` code points of well-formed UTF-8 text (all of it when shorter).
    static std::string_view Prefix(std::string_view text, std::size_t count);
    /// Removes the last code point of well-formed UTF-8 text; nothing when it is empty.
    static void PopBack(std::string& text);
};

} // namespace engine
