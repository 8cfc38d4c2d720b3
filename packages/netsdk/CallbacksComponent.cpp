/*
 * Adds the component to the network client's callback targets on enabling and removes it on
 * disabling.
 */
#include "packages/netsdk/CallbacksComponent.h"

#include "packages/netsdk/Network.h"

namespace netsdk {

void CallbacksComponent::OnEnable() {
    Network::Client().AddCallbackTarget(this);
}

void CallbacksComponent::OnDisable() {
    Network::Client().RemoveCallbackTarget(this);
}

} // namespace netsdk
