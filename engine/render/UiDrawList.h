#pragma once

#include "engine/math/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class FontAtlas;
class Texture;

/// UI triangles in drawing order, grouped into batches that share a texture. Positions are screen
/// pixels for screen-space canvases and world metres for world-space ones (one list per space).
class UiDrawList {
public:
    /// How the fragment reads the batch's texture.
    enum class TextureMode { Color = 0, Coverage = 1, Backdrop = 2 };
    /// What part of the shape shows, judged on the vertex's mask coordinates.
    enum class Mask { None = 0, Square = 1, Disc = 2 };

    struct Vertex {
        Vector3 position{0.0f};
        Vector2 uv{0.0f};
        Color color = Color::White();
        /// Mask coordinates (x, y), mask kind, texture mode.
        Vector4 extra{0.0f};
    };

    /// What a batch samples: plain white, a sprite's texture, a font atlas or the blurred scene.
    struct Source {
        enum class Kind { White, Sprite, Font, Backdrop };
        Kind kind = Kind::White;
        std::shared_ptr<Texture> sprite;
        const FontAtlas* font = nullptr;
        bool operator==(const Source& other) const {
            return kind == other.kind && sprite == other.sprite && font == other.font;
        }
    };

    struct Batch {
        Source source;
        int firstIndex = 0;
        int indexCount = 0;
    };

    /// A vertex with its mask and texture mode set.
    static Vertex MakeVertex(const Vector3& position, const Vector2& uv, const Color& color,
                             TextureMode mode = TextureMode::Color, Mask mask = Mask::None,
                             const Vector2& maskPoint = Vector2(0.0f));

    void Clear();
    /// Two triangles a-b-c and a-c-d.
    void AddQuad(const Source& source, const std::array<Vertex, 4>& corners);
    /// Triangles from a list three vertices at a time.
    void AddTriangles(const Source& source, const std::vector<Vertex>& vertices);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    bool empty() const { return indices_.empty(); }

private:
    void Extend(const Source& source, int indexCount);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
};

} // namespace engine
