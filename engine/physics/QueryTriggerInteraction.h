#pragma once

namespace engine {

/// Whether a physics query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal, ///< follow the world's queriesHitTriggers setting
    Ignore,    ///< never report triggers
    Collide,   ///< always report triggers
};

} // namespace engine
