#pragma once

#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;

/// Callbacks a widget fires (a button's clicks, a slider's changes), wired by scene builders and
/// game code. Listeners run in the order they were added; one that raises an error is logged with
/// the owning component and the rest still run.
template <typename... Args> class EventList {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    /// `owner` and `name` only label log lines about failing listeners.
    explicit EventList(const Component* owner = nullptr, std::string name = "listener")
        : owner_(owner), name_(std::move(name)) {}

    /// Returns an id for RemoveListener.
    ListenerId AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    /// False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        return std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; }) > 0;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Calls every listener. Listeners added or removed meanwhile take part from the next Invoke.
    void Invoke(Args... args) const {
        const auto listeners = listeners_;
        for (const Entry& entry : listeners) {
            Lifecycle::SafeCall(owner_, name_, [&] { entry.listener(args...); });
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    const Component* owner_;
    std::string name_;
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

} // namespace engine
