#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

/// The enabled components an engine service ticks, in the order they were enabled. Components may
/// enable or disable others (their own included) while the service walks the list: a removed entry is
/// skipped at once, an added one is first visited on the next walk.
template <typename T> class ComponentRegistry {
public:
    /// Adds `item` unless it is already listed.
    void Add(T* item) {
        if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) {
            items_.push_back(item);
        }
    }

    void Remove(T* item) {
        auto found = std::find(items_.begin(), items_.end(), item);
        if (found == items_.end()) {
            return;
        }
        if (walking_ > 0) {
            *found = nullptr;
            holes_ = true;
        } else {
            items_.erase(found);
        }
    }

    bool Contains(const T* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }

    /// Calls `visit` for every listed item.
    template <typename Visit> void ForEach(Visit&& visit) {
        ++walking_;
        for (std::size_t i = 0, n = items_.size(); i < n; ++i) {
            if (T* item = items_[i]) {
                visit(*item);
            }
        }
        if (--walking_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

    /// The listed items, skipping entries removed during the current walk.
    std::vector<T*> items() const {
        std::vector<T*> live;
        for (T* item : items_) {
            if (item) {
                live.push_back(item);
            }
        }
        return live;
    }

private:
    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

} // namespace engine
