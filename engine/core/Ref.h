#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

/// A reference to an engine object that reads as empty once its target is destroyed.
/// Dereferencing an empty reference raises MissingReferenceError. Keep these, not raw pointers,
/// across frames.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : cell_(other.cell()), ptr_(other.GetUnchecked()) {}

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    /// The target, or nullptr when it was destroyed or never set.
    T* Get() const { return (cell_ && cell_->target) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<Liveness>& cell() const { return cell_; }
    T* GetUnchecked() const { return ptr_; }

private:
    void Reset(T* target) {
        if (target) {
            cell_ = static_cast<const Object*>(target)->liveness();
            ptr_ = target;
        } else {
            cell_.reset();
            ptr_ = nullptr;
        }
    }

    T& Checked() const {
        T* target = Get();
        if (!target) {
            throw MissingReferenceError(cell_ ? "the referenced object has been destroyed"
                                              : "the reference was never set");
        }
        return *target;
    }

    std::shared_ptr<Liveness> cell_;
    T* ptr_ = nullptr;
};

} // namespace engine
