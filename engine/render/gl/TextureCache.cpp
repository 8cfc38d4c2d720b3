/*
 * Maps textures and font atlases, keyed by address, to GL texture objects. Get uploads on a miss
 * and, for textures, again when the revision differs; otherwise it returns the stored id. Entries
 * hold weak pointers, so the cache keeps no texture alive, and Sweep deletes the copies whose
 * texture has expired. Construction, lookups, sweeping and destruction call GL and need its
 * context current.
 */
#include "engine/render/gl/TextureCache.h"

#include "engine/math/Mathf.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::gl {
namespace {

unsigned char Byte(float value) {
    // Adding 0.5 rounds to the nearest step instead of cutting down: 0.5 gives 127.5 + 0.5 = 128,
    // and 1 gives 255.5, cut to 255. The clamp keeps the cast in range.
    return static_cast<unsigned char>(Mathf::Clamp01(value) * 255.0f + 0.5f);
}

void Upload(unsigned id, const Texture& texture) {
    std::vector<unsigned char> bytes;
    bytes.reserve(texture.pixels().size() * 4);
    for (const Color& color : texture.pixels()) {
        bytes.insert(bytes.end(), {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)});
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pixels come row by row from the bottom, which is where GL puts texture row 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bytes.data());
    // The minifying filter reads the smaller levels, so they are rebuilt on each upload or distant
    // surfaces would show old pixels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

} // namespace

TextureCache::TextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : textures_) {
        glDeleteTextures(1, &entry.id);
    }
    for (auto& [key, id] : atlases_) {
        glDeleteTextures(1, &id);
    }
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->hasPixels()) {
        return white_;
    }
    auto found = textures_.find(texture.get());
    // The address matches but the weak pointer does not lead to this texture: the earlier one is
    // gone and its address was reused, so its copy must not be returned.
    if (found != textures_.end() && found->second.texture.lock() != texture) {
        glDeleteTextures(1, &found->second.id);
        textures_.erase(found);
        found = textures_.end();
    }
    if (found == textures_.end()) {
        Entry entry;
        entry.texture = texture;
        glGenTextures(1, &entry.id);
        Upload(entry.id, *texture);
        entry.revision = texture->revision();
        found = textures_.emplace(texture.get(), entry).first;
    } else if (found->second.revision != texture->revision()) {
        // The id is kept and only its storage replaced.
        Upload(found->second.id, *texture);
        found->second.revision = texture->revision();
    }
    return found->second.id;
}

unsigned TextureCache::Get(const FontAtlas& atlas) {
    const auto found = atlases_.find(&atlas);
    if (found != atlases_.end()) {
        return found->second;
    }
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are packed at one byte per texel. Under GL's default alignment of 4, a row 5 texels
    // wide would be read as 8 bytes and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlases_.emplace(&atlas, id);
    return id;
}

void TextureCache::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::gl
