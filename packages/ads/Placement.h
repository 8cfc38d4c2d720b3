#pragma once

#include <string>

namespace ads {

/// The placement a rewarded video was shown for, as its rewarded notification reports it.
struct Placement {
    std::string placementName;
    std::string rewardName = "Reward";
    int rewardAmount = 1;

    const std::string& getPlacementName() const { return placementName; }
};

} // namespace ads
