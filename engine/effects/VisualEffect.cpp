/*
 * Keeps one effect's property values and event history. values_ runs parallel to the asset's
 * property list, so an index from IndexOf fits both. Play and Stop set a flag and go through
 * SendEvent, which feeds a per-frame list and a running count.
 */
#include "engine/effects/VisualEffect.h"

#include "engine/core/Clock.h"
#include "engine/render/Texture.h"

namespace engine {

void VisualEffect::SetVisualEffectAsset(std::shared_ptr<VisualEffectAsset> asset) {
    asset_ = std::move(asset);
    values_.clear();
    if (asset_) {
        for (const auto& property : asset_->properties()) {
            values_.push_back(property.defaultValue);
        }
    }
}

void VisualEffect::ResetOverride(std::string_view name) {
    const int index = asset_ ? asset_->IndexOf(name) : -1;
    if (index >= 0) {
        values_[static_cast<std::size_t>(index)] =
            asset_->properties()[static_cast<std::size_t>(index)].defaultValue;
    }
}

void VisualEffect::SendEvent(std::string_view eventName) {
    const long long frame = Time::frameCount();
    // The list is emptied only by the first event of a new frame; until then eventsThisFrame
    // compares the stamp and hides stale entries.
    if (frame != eventsFrame_) {
        events_.clear();
        eventsFrame_ = frame;
    }
    events_.emplace_back(eventName);
    auto found = eventCounts_.find(eventName);
    // The lookup takes the view directly, so a string key is built only for a new name.
    if (found == eventCounts_.end()) {
        found = eventCounts_.emplace(std::string(eventName), 0).first;
    }
    ++found->second;
}

const std::vector<std::string>& VisualEffect::eventsThisFrame() const {
    static const std::vector<std::string> none;
    return eventsFrame_ == Time::frameCount() ? events_ : none;
}

int VisualEffect::eventCount(std::string_view eventName) const {
    const auto found = eventCounts_.find(eventName);
    return found == eventCounts_.end() ? 0 : found->second;
}

void VisualEffect::Play() {
    playing_ = true;
    SendEvent("OnPlay");
}

void VisualEffect::Stop() {
    playing_ = false;
    SendEvent("OnStop");
}

void VisualEffect::Reinit() {
    events_.clear();
    eventCounts_.clear();
    // No event is sent here, unlike in Play.
    eventsFrame_ = -1;
    playing_ = true;
    ++reinitCount_;
}

} // namespace engine
