/*
 * Looks up the observers anew for each call, passes them one shared stream in turn, and tells the
 * client when the view is destroyed.
 */
#include "packages/netsdk/NetworkView.h"

#include "engine/core/Lifecycle.h"
#include "packages/netsdk/NetworkClient.h"

namespace netsdk {

bool NetworkView::IsMine() const {
    if (client_ == nullptr) {
        return false;
    }
    return client_->OfflineMode || ownerActorNr == client_->LocalActorNumber();
}

std::vector<Observable*> NetworkView::Observers() const {
    std::vector<Observable*> found;
    if (observed.empty()) {
        for (const auto& component : gameObject()->components()) {
            if (auto* observer = dynamic_cast<Observable*>(component.get())) {
                found.push_back(observer);
            }
        }
        return found;
    }
    // Skips entries that are gone or not Observable. Writers and readers run in this order, so all
    // copies need the same one.
    for (const auto& component : observed) {
        if (auto* observer = dynamic_cast<Observable*>(component.Get())) {
            found.push_back(observer);
        }
    }
    return found;
}

void NetworkView::Serialize(SerializationStream& stream) {
    for (Observable* observer : Observers()) {
        engine::Lifecycle::SafeCall(this, "OnSerializeView", [&] { observer->OnSerializeView(stream); });
    }
}

void NetworkView::OnDestroy() {
    // Already null when the client itself destroys the object; otherwise its map entry must go.
    if (client_ != nullptr) {
        client_->Forget(this);
        client_ = nullptr;
    }
}

} // namespace netsdk
