#pragma once

#include <memory>
#include <unordered_map>

namespace engine {
class FontAtlas;
class Texture;
} // namespace engine

namespace engine::gl {

/// GPU copies of textures and font atlases, made on first use and refreshed when a texture's pixels
/// change. Textures without pixels of their own, and missing ones, draw as plain white.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture object for `texture`; the white texture for null or pixel-less ones.
    unsigned Get(const std::shared_ptr<Texture>& texture);
    /// The coverage texture (red channel) of a font atlas; atlases live as long as their font.
    unsigned Get(const FontAtlas& atlas);
    unsigned white() const { return white_; }
    /// Frees the copies of textures that no longer exist.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        unsigned revision = 0;
        unsigned id = 0;
    };

    unsigned white_ = 0;
    std::unordered_map<const Texture*, Entry> textures_;
    std::unordered_map<const FontAtlas*, unsigned> atlases_;
};

} // namespace engine::gl
