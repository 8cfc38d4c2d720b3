#pragma once

#include <string>
#include <vector>

namespace rope {

/// Particles of a generated blueprint that belong to one control point; attachments pin by group.
struct RopeParticleGroup {
    /// The control point's name.
    std::string name;
    /// Indexes into the blueprint's particles.
    std::vector<int> particleIndices;
};

} // namespace rope
