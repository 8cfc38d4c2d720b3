#pragma once

namespace camera_rig {

/// How the brain moves from one live camera to the next.
struct CameraBlend {
    enum class Style {
        Cut,       ///< jump at once
        Linear,    ///< constant speed
        EaseInOut, ///< slow start and slow end
    };

    Style style = Style::EaseInOut;
    /// Seconds the blend takes; 0 or less cuts.
    float time = 1.0f;

    /// Share of the way to the new camera after `progress` (0..1) of the blend's time.
    float Weight(float progress) const;
    /// True when the change is a jump rather than a blend.
    bool cuts() const { return style == Style::Cut || time <= 0.0f; }
};

} // namespace camera_rig
