#pragma once

#include "engine/core/Component.h"
#include "packages/netsdk/ConnectionCallbacks.h"

namespace netsdk {

/// A component that receives the world client's notifications while it is enabled.
class CallbacksComponent : public engine::Component, public ConnectionCallbacks {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace netsdk
