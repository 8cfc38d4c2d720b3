/*
 * Loads a TrueType file with stb_truetype and rasterises its glyphs into atlases on demand. Load
 * keeps the file's bytes inside the font and sets the parser up on them. AtlasFor rounds the
 * wanted height to a fixed size and calls Bake only when that size has no atlas yet. Kerning reads
 * the same parsed face but scales to the exact height asked for, so its result is not in atlas
 * pixels.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Must stay ascending, because LadderSize takes the first entry that is large enough.
constexpr std::array<int, 12> kLadder{12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160};
constexpr int kMaxAtlasSide = 4096;

// Height 18 gives 20, while 300 gives 160, the last entry.
int LadderSize(float pixelHeight) {
    for (int size : kLadder) {
        if (static_cast<float>(size) >= pixelHeight) {
            return size;
        }
    }
    return kLadder.back();
}

} // namespace

struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font(std::vector<unsigned char> data) : data_(std::move(data)), face_(std::make_unique<Face>()) {}

// Defaulted here, where Face is complete, since unique_ptr cannot delete an incomplete type.
Font::~Font() = default;

Font* Font::Default() {
    // Loaded on the first call; a failed load stays null and is not tried again.
    static const std::unique_ptr<Font> font = Load(kDefaultFontFile);
    return font.get();
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty()) {
        Log::Error("Font {} could not be read; text will not show", file.string());
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. The parser is set up only after
    // the move because it keeps a pointer into data_, which must not change afterwards.
    std::unique_ptr<Font> font(new Font(std::move(data)));
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, font->data_.data(), offset)) {
        Log::Error("Font {} is not a TrueType font; text will not show", file.string());
        return nullptr;
    }
    return font;
}

const FontAtlas& Font::AtlasFor(float pixelHeight) {
    const int size = LadderSize(pixelHeight);
    // Keyed by ladder size, so heights 17 and 20 share one atlas. A new key starts out null, which
    // triggers the bake.
    std::unique_ptr<FontAtlas>& atlas = atlases_[size];
    if (!atlas) {
        atlas = Bake(static_cast<float>(size));
    }
    return *atlas;
}

float Font::Kerning(char32_t left, char32_t right, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    return scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                                                    static_cast<int>(right)));
}

std::unique_ptr<FontAtlas> Font::Bake(float pixelHeight) const {
    struct Range {
        int first;
        int count;
    };
    // Characters 32 to 126 and 160 to 255; the counts must add up to the size of packed.
    constexpr std::array<Range, 2> ranges{Range{32, 95}, Range{160, 96}};
    std::array<stbtt_packedchar, 95 + 96> packed{};

    // Room for every glyph at about three quarters of a square each, with some slack for packing.
    const float cell = pixelHeight + 2.0f;
    // At height 16 the cell is 18 and the area about 49,507, so a width of 128 (16,384 texels) is
    // too small and 256 (65,536) is chosen.
    const float area = cell * cell * 0.8f * static_cast<float>(packed.size());
    int width = 128;
    while (width < kMaxAtlasSide && static_cast<float>(width * width) < area) {
        width *= 2;
    }
    int height = width;
    std::vector<unsigned char> pixels;
    for (;;) {
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, pixels.data(), width, height, 0, 1, nullptr)) {
            break;
        }
        bool fitted = true;
        std::size_t at = 0;
        for (const Range& range : ranges) {
            fitted = fitted && stbtt_PackFontRange(&context, data_.data(), 0, pixelHeight, range.first,
                                                   range.count, &packed[at]) != 0;
            at += static_cast<std::size_t>(range.count);
        }
        stbtt_PackEnd(&context);
        if (fitted || height >= kMaxAtlasSide) {
            break;
        }
        // Only the height grows; the next pass packs both ranges again into a cleared bitmap.
        height *= 2;
    }

    std::array<FontAtlas::Glyph, FontAtlas::kGlyphCount> glyphs{};
    std::size_t at = 0;
    const float invW = 1.0f / static_cast<float>(width), invH = 1.0f / static_cast<float>(height);
    for (const Range& range : ranges) {
        for (int i = 0; i < range.count; ++i, ++at) {
            const stbtt_packedchar& p = packed[at];
            FontAtlas::Glyph& glyph = glyphs[static_cast<std::size_t>(range.first + i)];
            // Row 0 is the top of the bitmap, so the glyph's bottom edge is y1.
            glyph.uvBottomLeft = {static_cast<float>(p.x0) * invW, static_cast<float>(p.y1) * invH};
            glyph.uvTopRight = {static_cast<float>(p.x1) * invW, static_cast<float>(p.y0) * invH};
            // Packed offsets grow downwards from the baseline, so the signs flip: yoff -12 and
            // yoff2 3 give a top of 12 and a bottom of -3.
            glyph.bottomLeft = {p.xoff, -p.yoff2};
            glyph.topRight = {p.xoff2, -p.yoff};
            glyph.advance = p.xadvance;
            glyph.present = true;
        }
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    return std::make_unique<FontAtlas>(
        pixelHeight, width, height, std::move(pixels), glyphs, static_cast<float>(ascent) * scale,
        static_cast<float>(descent) * scale, static_cast<float>(lineGap) * scale);
}

} // namespace engine
