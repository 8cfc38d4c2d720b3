#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/netsdk/SerializationStream.h"

#include <vector>

namespace netsdk {

class NetworkClient;

/// Makes its object one networked object: it carries the object's id and owner, and streams the
/// state of its observed components from the owner's copy to every other copy.
class NetworkView : public engine::Component {
public:
    /// Id shared by every copy of this object; 0 until the object is networked.
    int viewID = 0;
    /// Actor number of the player who owns (and alone streams) the object.
    int ownerActorNr = 0;
    /// Components that stream; when empty, every Observable component of the object, in order.
    std::vector<engine::Ref<engine::Component>> observed;

    /// True on the owner's copy (and for objects of an offline session).
    bool IsMine() const;
    /// The client that made or received this copy; null for an object that is not networked.
    NetworkClient* client() const { return client_; }

    /// Hands `stream` to every observed component in order: to write into on the owner's copy, to
    /// read the owner's update from on the others.
    void Serialize(SerializationStream& stream);

    void OnDestroy() override;

private:
    friend class NetworkClient;
    std::vector<Observable*> Observers() const;

    NetworkClient* client_ = nullptr;
};

} // namespace netsdk
