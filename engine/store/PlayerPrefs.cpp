#include "engine/store/PlayerPrefs.h"

namespace engine {
namespace {

// A plain pointer is constant-initialised, so it is valid during any static destruction order.
PersistentStore* current = nullptr;

PersistentStore& Fallback() {
    static PersistentStore fallback;
    if (!fallback.IsOpen()) {
        fallback.OpenInMemory();
    }
    return fallback;
}

} // namespace

void PlayerPrefs::Use(PersistentStore* store) {
    current = store;
}

PersistentStore& PlayerPrefs::Current() {
    return current != nullptr ? *current : Fallback();
}

bool PlayerPrefs::IsCurrent(const PersistentStore* store) {
    return store != nullptr && store == current;
}

} // namespace engine
