#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Animation;
class Animator;
class AudioSource;
} // namespace engine

namespace content {

/// Poses a door from its legacy animation, whose clips carry no keyframes of their own: the playing
/// clip's share of its length is how far the door stands open, so a clip played backwards closes
/// it. A door whose clips stand still follows its animator instead, if it has one: the state named
/// like a clip poses it the same way. A hinged leaf turns about its vertical axis; a roll-up panel shortens
/// toward its top. It plays the opening or closing sound once as the door starts to move that way.
class DoorSwing : public engine::Component {
public:
    enum class Motion { Hinge, RollUp };

    /// How one clip moves the door.
    struct ClipPose {
        std::string clip;
        /// +1 or -1: which way a hinged leaf turns while this clip opens it.
        float direction = 1.0f;
        /// The clip closes the door as it plays forwards.
        bool closes = false;
    };

    /// The node that turns (hinge) or shortens (roll-up); its rest pose is closed.
    engine::Ref<engine::Transform> leaf;
    Motion motion = Motion::Hinge;
    /// Degrees a hinged leaf turns when fully open.
    float openAngle = 95.0f;
    /// Share of a roll-up panel's height still showing when fully open.
    float rolledShare = 0.08f;
    std::vector<ClipPose> clips;
    std::shared_ptr<engine::AudioClip> openSound;
    std::shared_ptr<engine::AudioClip> closeSound;

    /// How far the door stands open: 0 closed, 1 fully open; negative for a leaf turned the other way.
    float openShare() const { return share_; }

    void Start() override;
    void LateUpdate() override;

private:
    /// The signed open share the playing clip asks for; false when no clip of the door plays.
    bool Wanted(float& share) const;
    void Pose();

    engine::Ref<engine::Animation> animation_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::AudioSource> audio_;
    float share_ = 0.0f;
    /// +1 while opening, -1 while closing, 0 at rest, so each sound plays once per movement.
    int moving_ = 0;
};

} // namespace content
