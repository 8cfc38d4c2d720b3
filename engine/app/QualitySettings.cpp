/*
 * Holds the level names, the current level and its listeners for the current world. Both ways of
 * changing the level end in Select, which stores it and notifies. The name list is never empty, so
 * the last index is at least 0 and clamping has a valid range.
 */
#include "engine/app/QualitySettings.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

QualitySettings::QualitySettings(World&) {}

QualitySettings& QualitySettings::Get() {
    return World::Current().Service<QualitySettings>();
}

const std::vector<std::string>& QualitySettings::names() {
    return Get().names_;
}

void QualitySettings::SetNames(std::vector<std::string> levelNames) {
    QualitySettings& settings = Get();
    settings.names_ = levelNames.empty() ? std::vector<std::string>{"Default"} : std::move(levelNames);
    // With level 2 selected, a new list of two names moves it to 1 and notifies listeners; if the
    // level still fits, Select returns early and nobody hears of the new names.
    settings.Select(std::min(settings.level_, static_cast<int>(settings.names_.size()) - 1), true);
}

int QualitySettings::GetQualityLevel() {
    return Get().level_;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    QualitySettings& settings = Get();
    const int last = static_cast<int>(settings.names_.size()) - 1;
    if (index < 0 || index > last) {
        Log::Warning("Quality level {} does not exist; using {} of 0..{}", index, std::clamp(index, 0, last),
                     last);
    }
    settings.Select(std::clamp(index, 0, last), applyExpensiveChanges);
}

void QualitySettings::Select(int index, bool applyExpensiveChanges) {
    if (index == level_) {
        return;
    }
    level_ = index;
    // A listener may unsubscribe while it is told; work on a copy.
    const auto listeners = listeners_;
    // A listener removed during this round is still called, and one added waits for the next
    // change. Passing level_ rather than index gives later listeners the newest level if an
    // earlier one changed it.
    for (const auto& [id, listener] : listeners) {
        listener(level_, applyExpensiveChanges);
    }
}

int QualitySettings::AddListener(Listener listener) {
    QualitySettings& settings = Get();
    settings.listeners_.emplace_back(settings.nextListenerId_, std::move(listener));
    // Ids count up from 1 and are not reused after removal.
    return settings.nextListenerId_++;
}

void QualitySettings::RemoveListener(int id) {
    std::erase_if(Get().listeners_, [id](const auto& entry) { return entry.first == id; });
}

} // namespace engine
