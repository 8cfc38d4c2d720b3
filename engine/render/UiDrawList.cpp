/*
 * Collects UI geometry into one vertex and one index array, with batches marking runs of indices
 * drawn from the same source. Both Add methods append vertices, then indices, and call Extend
 * last, which relies on that order.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

UiDrawList::Vertex UiDrawList::MakeVertex(const Vector3& position, const Vector2& uv, const Color& color,
                                          TextureMode mode, Mask mask, const Vector2& maskPoint) {
    return {position, uv, color,
            Vector4(maskPoint, static_cast<float>(static_cast<int>(mask)),
                    static_cast<float>(static_cast<int>(mode)))};
}

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiDrawList::Extend(const Source& source, int indexCount) {
    // Only the last batch is compared, since merging with an earlier one would change the drawing
    // order: sources A, B, A make three batches. The indices are already in the list, so a new
    // batch starts indexCount before its end.
    if (batches_.empty() || !(batches_.back().source == source)) {
        batches_.push_back({source, static_cast<int>(indices_.size()) - indexCount, 0});
    }
    batches_.back().indexCount += indexCount;
}

void UiDrawList::AddQuad(const Source& source, const std::array<Vertex, 4>& corners) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    Extend(source, 6);
}

void UiDrawList::AddTriangles(const Source& source, const std::vector<Vertex>& vertices) {
    // Leftover vertices that don't fill a triangle are dropped: 7 become 6.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) {
        return;
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(),
                     vertices.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        indices_.push_back(base + i);
    }
    Extend(source, static_cast<int>(count));
}

} // namespace engine
