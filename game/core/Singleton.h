#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Find.h"

namespace game {

/// One instance per component type T. Instance() returns the cached instance; when none is
/// cached (or it was destroyed) it finds a live T in the loaded scenes, else it creates an empty
/// object "[SINGLETON T]" holding a new T. Subclasses that must survive scene loads mark
/// themselves as persistent when created.
template <typename T> class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* cached = cached_.Get()) {
            return cached;
        }
        if (T* found = engine::Find::ObjectOfType<T>()) {
            cached_ = found;
            return found;
        }
        engine::SceneObject* holder =
            engine::SceneObject::Create("[SINGLETON " + engine::ShortTypeName<T>() + "]");
        T* created = holder->AddComponent<T>();
        cached_ = created;
        return created;
    }

    /// True when an instance is cached and alive, without searching or creating one.
    static bool HasInstance() { return static_cast<bool>(cached_); }

private:
    static inline engine::Ref<T> cached_;
};

} // namespace game
