#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

/// Shared liveness cell of an engine object: `Ref`s hold it, the object clears it on destruction.
struct Liveness {
    Object* target = nullptr;
};

/// Base of everything that can be destroyed and referred to by `Ref`: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The cell `Ref`s share; it reads null once this object is destroyed.
    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

    /// True between `Destroy` and the end-of-frame destruction.
    bool destroyRequested() const { return destroyRequested_; }

    /// Creation sequence number: the engine's "creation order".
    unsigned long long creationIndex() const { return creationIndex_; }

protected:
    friend class World;
    friend class SceneObject;
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    std::shared_ptr<Liveness> liveness_;
    unsigned long long creationIndex_;
    bool destroyRequested_ = false;
};

} // namespace engine
