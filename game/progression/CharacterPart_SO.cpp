/*
 * Builds a clothing record from its authored definition and maps its category and model name to
 * the model that takes its texture.
 */
#include "game/progression/CharacterPart_SO.h"

#include <utility>

namespace game {

// The protection values and clothType are not part of the definition; they keep their defaults
// until set through the public fields.
CharacterPart_SO::CharacterPart_SO(Definition definition)
    : _price(definition.price), _title(std::move(definition.title)),
      _description(std::move(definition.description)), refTitle(std::move(definition.refTitle)),
      texture(std::move(definition.texture)), sprite(std::move(definition.sprite)),
      currentStatus(definition.currentStatus) {}

std::string CharacterPart_SO::BodyModelName() const {
    switch (clothType) {
    case TORSO:
        return refTitle == kOldTorsoModel ? kOldTorsoModel : kNewTorsoModel;
    case LEGS:
        return refTitle == kOldLegsModel ? kOldLegsModel : kNewLegsModel;
    case HELMETS:
        return refTitle == kTexturedHelmetModel ? kTexturedHelmetModel : std::string();
    default:
        return {};
    }
}

} // namespace game
