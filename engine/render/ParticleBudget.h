#pragma once

#include <vector>

namespace engine {

/// Shares a frame's particle budget among the emitters that want particles.
class ParticleBudget {
public:
    /// How many particles each emitter may have, given how many each wants: everyone gets what they
    /// want when it all fits; otherwise small demands are met in full and the rest of the budget is
    /// split evenly among the larger ones. The shares never exceed the demands nor, together, the
    /// budget; negative demands count as 0.
    static std::vector<int> Share(const std::vector<int>& demands, int budget);
};

} // namespace engine
