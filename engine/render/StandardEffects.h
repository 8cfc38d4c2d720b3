#pragma once

#include <memory>

namespace engine {

class VisualEffectAsset;

/// Effect graphs the renderer draws without further content.
class StandardEffects {
public:
    /// A fire graph exposing the whole fire contract (what FireEffectParams reads) with neutral
    /// defaults: a 1 m box at the origin that burns everywhere until told otherwise. Each call makes
    /// a new graph; share one among the copies of a fire template.
    static std::shared_ptr<VisualEffectAsset> Fire();
};

} // namespace engine
