/*
 * Looks up a contact by index and throws for a negative or too large one, so an empty list rejects
 * every index.
 */
#include "engine/physics/Collision.h"

#include <stdexcept>
#include <string>

namespace engine {

const ContactPoint& Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        throw std::out_of_range("contact index " + std::to_string(index) + " outside 0.." +
                                std::to_string(contactCount() - 1));
    }
    return contacts[static_cast<std::size_t>(index)];
}

} // namespace engine
