#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// A strip through a list of points, drawn with its material; widths and colours blend from the first
/// point to the last. Points are world positions with `useWorldSpace`, else in the object's space.
class LineRenderer : public Renderer {
public:
    /// Which way the strip's face turns.
    enum class Alignment {
        View,       ///< towards the camera, so it reads as a line from anywhere
        Horizontal, ///< up, lying flat like paint on the ground
    };

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    Alignment alignment = Alignment::View;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Keeps the first `count` points; new points start at the origin. Negative counts give 0.
    void SetPositionCount(int count);
    /// Out-of-range indexes are logged and ignored.
    void SetPosition(int index, const Vector3& position);
    /// The origin (and a log line) for an out-of-range index.
    Vector3 GetPosition(int index) const;
    /// Replaces every point; the count follows the list.
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    Bounds localBounds() const override;
    /// Box around the points in world space (they already are with `useWorldSpace`).
    Bounds bounds() const override;

private:
    std::vector<Vector3> positions_;
};

} // namespace engine
