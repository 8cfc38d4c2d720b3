/*
 * Runs the flasher animation on a truck's glass and checks which emission texture is shown over
 * time. Switching on enables the glow keyword and steps through the texture list, one texture per
 * half second, and switching off removes the glow but keeps the position in the list. The tests
 * sample the material in the middle of a time slot, so small timing differences at the slot edges
 * do not matter.
 */
#include "game/truck/CarLightAnimations.h"

#include "support/TestWorld.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Texture;
using game::CarLightAnimations;

class CarLightAnimationsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        glass = Make("truck")->AddComponent<engine::MeshRenderer>();
        glass->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        flashers = glass->gameObject()->AddComponent<CarLightAnimations>();
        flashers->lights = glass;
        // This is the time in seconds each texture stays on, and the sampling below relies on it.
        flashers->speed = 0.5f;
        for (int i = 0; i < 4; ++i) {
            frames.push_back(std::make_shared<Texture>("flash" + std::to_string(i), 4, 4));
        }
        flashers->emissionLights = frames;
    }

    /// Index of the emission texture shown now, -1 when none of ours.
    int Shown() {
        // Textures are compared by pointer, so equal names or sizes would not count as a match.
        const auto shown = glass->material()->GetTexture("_EmissionMap");
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i] == shown) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool Glowing() { return glass->material()->IsKeywordEnabled("_EMISSION"); }

    /// Frames shown at the middle of each of the next `count` half-second slots.
    std::vector<int> Sequence(int count) {
        std::vector<int> shown;
        // Moves to the middle of the first slot. Later samples then fall at 0.75 s, 1.25 s and so
        // on, if the slot began at the call.
        Simulate(0.25f);
        for (int i = 0; i < count; ++i) {
            shown.push_back(Shown());
            Simulate(0.5f);
        }
        return shown;
    }

    engine::MeshRenderer* glass = nullptr;
    CarLightAnimations* flashers = nullptr;
    std::vector<std::shared_ptr<Texture>> frames;
};

TEST_F(CarLightAnimationsTest, FlashersCycleTheEmissionTexturesInOrder) {
    flashers->AnimateLights(true);
    EXPECT_TRUE(Glowing());
    // Four textures and six samples show the wrap from the last back to the first.
    EXPECT_EQ(Sequence(6), (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST_F(CarLightAnimationsTest, SwitchingOffDarkensTheGlassAndResumesWhereItStopped) {
    flashers->AnimateLights(true);
    // Slots begin at 0, 0.5 and 1.0 s, so 1.25 s lies inside the third one.
    Simulate(1.25f); // third frame on
    ASSERT_EQ(Shown(), 2);
    flashers->AnimateLights(false);
    EXPECT_FALSE(Glowing());
    Simulate(2.0f);
    EXPECT_FALSE(Glowing());
    // Time spent switched off must not advance the position.
    EXPECT_EQ(flashers->index, 2);

    flashers->AnimateLights(true);
    EXPECT_TRUE(Glowing());
    // The interrupted texture gets a full new slot before the cycle moves on to 3 and wraps to 0.
    EXPECT_EQ(Sequence(3), (std::vector<int>{2, 3, 0}));
}

TEST_F(CarLightAnimationsTest, QuickOffAndOnLeavesOneAnimationRunning) {
    flashers->AnimateLights(true);
    Simulate(0.25f);
    flashers->AnimateLights(false);
    // Switching on again in the middle of a slot, and then once more while running, must neither
    // keep the old animation alive nor add another.
    flashers->AnimateLights(true);
    flashers->AnimateLights(true);
    // Two animations would step the frames twice per slot.
    EXPECT_EQ(Sequence(4), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CarLightAnimationsTest, FlashersWithoutTexturesStopQuietly) {
    // With an empty list there is no texture to index or wrap around, so the animation has to end
    // itself and take the glow with it.
    flashers->emissionLights.clear();
    flashers->AnimateLights(true);
    Simulate(1.0f);
    EXPECT_FALSE(Glowing());
    EXPECT_EQ(flashers->index, 0);
}

} // namespace
