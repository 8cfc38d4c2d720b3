#pragma once

#include "engine/render/FontAtlas.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

/// A TrueType font and the atlases rasterised from it. Atlases are made on first use at sizes from a
/// fixed ladder, so text that pulses in size reuses a handful of them.
class Font {
public:
    /// The game's UI font, DejaVu Sans; null when the font file is missing (logged once).
    static Font* Default();
    /// Reads a font file; null (logged) when it cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// An atlas that draws text `pixelHeight` pixels tall without blur: the smallest size of the
    /// ladder at or above it (the largest for anything beyond).
    const FontAtlas& AtlasFor(float pixelHeight);
    /// Extra pen movement between two characters, in pixels at `pixelHeight`.
    float Kerning(char32_t left, char32_t right, float pixelHeight) const;

private:
    struct Face;
    explicit Font(std::vector<unsigned char> data);
    std::unique_ptr<FontAtlas> Bake(float pixelHeight) const;

    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

} // namespace engine
