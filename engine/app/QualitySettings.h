#pragma once

#include "engine/core/World.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The graphics quality levels and the one in use. The renderer subscribes to level changes; game code
/// only picks a level by index.
class QualitySettings : public WorldService {
public:
    /// Called with the new level and whether expensive changes (e.g. anti-aliasing) should apply too.
    using Listener = std::function<void(int level, bool applyExpensiveChanges)>;

    explicit QualitySettings(World&);

    /// Level names, lowest quality first ("Low", "Medium", "High" unless content sets others).
    static const std::vector<std::string>& names();
    /// Replaces the levels; an empty list keeps one level named "Default". The current level is clamped.
    static void SetNames(std::vector<std::string> levelNames);

    static int GetQualityLevel();
    /// Selects a level; indexes outside the list are clamped to it (and logged). Listeners hear of
    /// every change of level.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    /// Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

private:
    static QualitySettings& Get();
    void Select(int index, bool applyExpensiveChanges);

    std::vector<std::string> names_{"Low", "Medium", "High"};
    int level_ = 0;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

} // namespace engine
