#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/missions/GameManager.h"

#include <memory>
#include <string>

namespace game {

/// One piece of protective clothing the player can buy, as the designers authored it. The
/// identity and shop presentation are fixed at construction: their setters ignore what they are
/// given, so the record stays constant while the game runs.
class CharacterPart_SO {
public:
    /// Clothing category; saves store its integer value, so the numbers never change.
    enum Cloth : int {
        MASK = 0,
        OXIGEN_CYLINDER = 1,
        HELMETS = 2,
        TORSO = 3,
        LEGS = 4,
        GLOVES = 5,
        BOOTS = 6
    };

    /// The authored values that cannot change once the record exists.
    struct Definition {
        int price = 0;
        std::string title;
        std::string description;
        std::string refTitle;
        std::shared_ptr<engine::Texture> texture;
        engine::Sprite sprite;
        GameManager::PartStatus currentStatus = GameManager::CAN_BUY;
    };

    /// The old jacket and trousers models; any other jacket or trousers item is drawn on the new ones.
    static constexpr const char* kOldTorsoModel = "Sk_Firefighter_Torso";
    static constexpr const char* kNewTorsoModel = "Sk_Firefighter_NewTorso";
    static constexpr const char* kOldLegsModel = "Sk_Firefighter_Leg";
    static constexpr const char* kNewLegsModel = "Sk_Firefighter_NewLeg";
    /// The helmet model whose texture variants share one mesh.
    static constexpr const char* kTexturedHelmetModel = "helmet05";

    CharacterPart_SO() = default;
    explicit CharacterPart_SO(Definition definition);

    /// Fire-resistance points; the worn items' sum divides the fire damage.
    float fireResistance = 0.0f;
    float thermalInsulation = 0.0f;
    /// Oxygen-filtering points; the worn items' sum divides the smoke damage.
    float oxygenFiltering = 0.0f;
    /// Oxygen reserve in litres.
    float oxygenReserve = 0.0f;
    Cloth clothType = MASK;

    /// Cost in gold.
    int Price() const { return _price; }
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    /// Name of the direct child of the firefighter model that belongs to this item.
    const std::string& RefTitle() const { return refTitle; }
    const std::shared_ptr<engine::Texture>& Texture() const { return texture; }
    const engine::Sprite& Sprite() const { return sprite; }
    /// The authored status; the shops keep their own status on their slots.
    GameManager::PartStatus CurrentStatus() const { return currentStatus; }

    /// Ignored: the authored price stays.
    void SetPrice(int) {}
    /// Ignored: the authored title stays.
    void SetTitle(const std::string&) {}
    /// Ignored: the authored description stays.
    void SetDescription(const std::string&) {}
    /// Ignored: the authored texture stays.
    void SetTexture(std::shared_ptr<engine::Texture>) {}
    /// Ignored: the authored sprite stays.
    void SetSprite(const engine::Sprite&) {}
    /// Ignored: the authored status stays.
    void SetCurrentStatus(GameManager::PartStatus) {}

    /// The firefighter model whose material takes this item's texture: the old or new jacket or
    /// trousers model, "helmet05" for its texture variants, empty for items without a shared model.
    std::string BodyModelName() const;

private:
    int _price = 0;
    std::string _title;
    std::string _description;
    std::string refTitle;
    std::shared_ptr<engine::Texture> texture;
    engine::Sprite sprite;
    GameManager::PartStatus currentStatus = GameManager::CAN_BUY;
};

} // namespace game
