#pragma once

#include "engine/core/Component.h"
#include "engine/effects/VisualEffectAsset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One running instance of a visual-effect graph. Game code writes the graph's exposed properties by
/// name and sends it named events; the renderer reads both. Writes to a name the graph does not expose
/// with that kind are ignored, as the graph would ignore them. Events sent in a frame are listed for
/// that frame only, and counted for good.
class VisualEffect : public Component {
public:
    /// The graph played; null until set.
    const std::shared_ptr<VisualEffectAsset>& visualEffectAsset() const { return asset_; }
    /// Switches graph: every property takes the new graph's default.
    void SetVisualEffectAsset(std::shared_ptr<VisualEffectAsset> asset);

    bool HasFloat(std::string_view name) const { return Has<float>(name); }
    bool HasInt(std::string_view name) const { return Has<int>(name); }
    bool HasBool(std::string_view name) const { return Has<bool>(name); }
    bool HasVector2(std::string_view name) const { return Has<Vector2>(name); }
    bool HasVector3(std::string_view name) const { return Has<Vector3>(name); }
    bool HasVector4(std::string_view name) const { return Has<Vector4>(name); }
    bool HasTexture(std::string_view name) const { return Has<std::shared_ptr<Texture>>(name); }

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetInt(std::string_view name, int value) { Set(name, value); }
    void SetBool(std::string_view name, bool value) { Set(name, value); }
    void SetVector2(std::string_view name, const Vector2& value) { Set(name, value); }
    void SetVector3(std::string_view name, const Vector3& value) { Set(name, value); }
    void SetVector4(std::string_view name, const Vector4& value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { Set(name, std::move(value)); }

    /// Current values; zero (false, null) for a name the graph does not expose with that kind.
    float GetFloat(std::string_view name) const { return Get<float>(name); }
    int GetInt(std::string_view name) const { return Get<int>(name); }
    bool GetBool(std::string_view name) const { return Get<bool>(name); }
    Vector2 GetVector2(std::string_view name) const { return Get<Vector2>(name); }
    Vector3 GetVector3(std::string_view name) const { return Get<Vector3>(name); }
    Vector4 GetVector4(std::string_view name) const { return Get<Vector4>(name); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return Get<std::shared_ptr<Texture>>(name);
    }

    /// Puts one property back to the graph's default.
    void ResetOverride(std::string_view name);
    /// Every current value, in the graph's property order (for the renderer).
    const std::vector<VisualEffectAsset::Value>& values() const { return values_; }

    /// Sends a named event to the graph (e.g. a burst).
    void SendEvent(std::string_view eventName);
    /// Events sent during the current frame, in order.
    const std::vector<std::string>& eventsThisFrame() const;
    /// How many times the event was sent since the effect was created or reinitialised.
    int eventCount(std::string_view eventName) const;

    /// Starts spawning (sends "OnPlay").
    void Play();
    /// Stops spawning; live particles fade out (sends "OnStop").
    void Stop();
    /// Restarts the graph from nothing: particles and event history are cleared, spawning restarts.
    void Reinit();
    /// True between Play (or creation) and Stop.
    bool playing() const { return playing_; }
    /// Counts Reinit calls, so the renderer knows when to drop its particles.
    unsigned reinitCount() const { return reinitCount_; }

    /// Frozen while set: the renderer neither spawns nor moves particles.
    bool pause = false;
    /// Simulation speed multiplier.
    float playRate = 1.0f;

private:
    template <typename T> bool Has(std::string_view name) const {
        const int index = asset_ ? asset_->IndexOf(name) : -1;
        return index >= 0 && std::holds_alternative<T>(values_[static_cast<std::size_t>(index)]);
    }
    template <typename T> void Set(std::string_view name, T value) {
        const int index = asset_ ? asset_->IndexOf(name) : -1;
        if (index >= 0 && std::holds_alternative<T>(values_[static_cast<std::size_t>(index)])) {
            values_[static_cast<std::size_t>(index)] = std::move(value);
        }
    }
    template <typename T> T Get(std::string_view name) const {
        const int index = asset_ ? asset_->IndexOf(name) : -1;
        if (index >= 0) {
            if (const T* value = std::get_if<T>(&values_[static_cast<std::size_t>(index)])) {
                return *value;
            }
        }
        return T{};
    }

    std::shared_ptr<VisualEffectAsset> asset_;
    std::vector<VisualEffectAsset::Value> values_;
    std::vector<std::string> events_;
    long long eventsFrame_ = -1;
    std::map<std::string, int, std::less<>> eventCounts_;
    bool playing_ = true;
    unsigned reinitCount_ = 0;
};

} // namespace engine
