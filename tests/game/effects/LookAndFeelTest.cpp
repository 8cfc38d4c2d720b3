/*
 * Checks small visual effects by stepping frames and reading the property each one drives: font
 * size, texture offset, light intensity, emission colour, fill or position. Each test builds the
 * object with the component the effect works on, adds the effect, sets its fields and then runs
 * time. Where values follow from time or step size they are compared with computed ones; where
 * they are random, the tests check the range, the number of different values and the link between
 * related properties.
 */
#include "game/effects/ArrowAnim.h"
#include "game/effects/LightFlashing.h"
#include "game/effects/Load_Spin.h"
#include "game/effects/TextFlash.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/effects/Tiled_Texture_Animation.h"

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace engine;
using namespace game;

namespace {

class LookAndFeelTest : public testing_support::WorldTest {
protected:
    MeshRenderer* MakeRenderer(SceneObject* object) {
        auto* renderer = object->AddComponent<MeshRenderer>();
        // Each renderer gets a new material, so colours or offsets written for one object do not
        // show up on another.
        renderer->SetSharedMaterial(std::make_shared<Material>(nullptr));
        return renderer;
    }

    TextPulsingAnimation* MakePulse(float start, float target, float speed) {
        SceneObject* object = Make("label");
        // The start size is set before the pulse is added, so the component finds it in place
        // whenever it first reads the label.
        object->AddComponent<TextLabel>()->fontSize = start;
        auto* pulse = object->AddComponent<TextPulsingAnimation>();
        pulse->minOrMaxPuslingSize = target;
        pulse->pulsingSpeed = speed;
        return pulse;
    }

    static float FontSize(const Component* component) {
        return component->GetComponent<TextLabel>()->fontSize;
    }
};

// A pulse and its expected course. The size changes by `speed` each frame: from 20 to 10 at 2
// takes five frames down and five back, ten in all. With a target equal to the start, the size
// still goes one step up to 22 and returns, which takes two frames.
struct PulseCase {
    float start, target, speed;
    float extreme; // the size furthest from the start that the pulse shows
    int frames;    // frames until the pulse is over
};

TEST_F(LookAndFeelTest, OneRequestGivesExactlyOnePulseBackToTheStartSize) {
    const PulseCase cases[] = {
        {20.0f, 10.0f, 2.0f, 10.0f, 10},
        {20.0f, 30.0f, 2.0f, 30.0f, 10},
        {20.0f, 20.0f, 2.0f, 22.0f, 2},
    };
    for (const PulseCase& c : cases) {
        SCOPED_TRACE(c.target);
        TextPulsingAnimation* pulse = MakePulse(c.start, c.target, c.speed);
        Frame();
        pulse->pulceOnce = true;
        std::vector<float> sizes;
        // The 20 extra frames would reveal a second pulse started by the same request.
        for (int i = 0; i < c.frames + 20; ++i) {
            Frame();
            sizes.push_back(FontSize(pulse));
            // `i` starts at zero, so this is the moment right after the pulse's last frame, when
            // the request must be cleared.
            if (i + 1 == c.frames) {
                EXPECT_FALSE(pulse->pulceOnce);
            }
        }
        const auto [low, high] = std::minmax_element(sizes.begin(), sizes.end());
        // A shrinking pulse has its extreme at the minimum; one that grows, or has its target at
        // the start, has it at the maximum. The opposite end must be the start size, so the return
        // does not overshoot.
        EXPECT_FLOAT_EQ(c.target < c.start ? *low : *high, c.extreme);
        EXPECT_FLOAT_EQ(c.target < c.start ? *high : *low, c.start);
        // From the last frame of the pulse on, index `frames` - 1, the size must equal the start
        // exactly, with no remainder left over.
        EXPECT_TRUE(
            std::all_of(sizes.begin() + c.frames - 1, sizes.end(), [&](float s) { return s == c.start; }));
        Destroy(pulse->gameObject());
        Frame();
    }
}

TEST_F(LookAndFeelTest, LoopingPulseSwingsBetweenTheStartAndTheTarget) {
    TextPulsingAnimation* pulse = MakePulse(20.0f, 10.0f, 2.0f);
    pulse->loopPulsing = true;
    int returns = 0;
    float low = 20.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const float size = FontSize(pulse);
        EXPECT_GE(size, 10.0f);
        EXPECT_LE(size, 20.0f);
        low = std::min(low, size);
        returns += size == 20.0f ? 1 : 0;
    }
    // A full swing takes ten frames, so 60 frames bring about six returns; five leaves room for
    // the first frames. A low of 12 or less is within one step of the target.
    EXPECT_LE(low, 12.0f);
    EXPECT_GE(returns, 5);
}

TEST_F(LookAndFeelTest, SpriteSheetStepsOneCellPerIndexChangeAndLoopsToItsLoopStart) {
    SceneObject* sheet = Make("sheet");
    MeshRenderer* renderer = MakeRenderer(sheet);
    auto* animation = sheet->AddComponent<Tiled_Texture_Animation>();
    animation->_uvTieX = 2;
    animation->_uvTieY = 2;
    animation->mLoopStartFrame = 1;
    // 1/8 s frames at 10 cells per second change the time-derived index on every frame.
    const Vector2 expected[] = {{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}};
    // Cells run left to right from the top row, whose offset is y = 0.5. After cells 0 to 3 the
    // sheet goes back to cell 1, the loop start, so cell 0 appears once. A frame is worth 1.25
    // index steps, so the index sometimes jumps by two, and even then the sheet moves on by one
    // cell.
    for (const Vector2& offset : expected) {
        Frame(0.125f);
        EXPECT_EQ(renderer->material()->GetTextureOffset("_MainTex"), offset);
    }
    // The scale is one cell's share of the sheet, half in each direction for two by two cells.
    EXPECT_EQ(renderer->material()->GetTextureScale("_MainTex"), Vector2(0.5f, 0.5f));
}

TEST_F(LookAndFeelTest, SingleCellSheetShowsOffsetZeroWithTheCounterAtTheLoopStart) {
    SceneObject* sheet = Make("sheet");
    MeshRenderer* renderer = MakeRenderer(sheet);
    auto* animation = sheet->AddComponent<Tiled_Texture_Animation>();
    Frames(10);
    EXPECT_EQ(renderer->material()->GetTextureOffset("_MainTex"), Vector2(0, 0));
    EXPECT_EQ(animation->frameCounter(), 0);
}

TEST_F(LookAndFeelTest, SpriteSheetWaitsBeforeItsFirstCell) {
    SceneObject* sheet = Make("sheet");
    MakeRenderer(sheet);
    auto* animation = sheet->AddComponent<Tiled_Texture_Animation>();
    animation->_uvTieX = 4;
    animation->mWaitBeforeStart = 0.3f;
    // Two frames make 0.25 s, still inside the wait of 0.3 s; the third reaches 0.375 s and shows
    // the first step.
    Frames(2, 0.125f);
    EXPECT_EQ(animation->frameCounter(), 0);
    Frame(0.125f);
    EXPECT_EQ(animation->frameCounter(), 1);
}

TEST_F(LookAndFeelTest, SpriteSheetWithoutRendererTurnsItselfOff) {
    auto* animation = Make("sheet")->AddComponent<Tiled_Texture_Animation>();
    Frame();
    EXPECT_FALSE(animation->enabled());
}

TEST_F(LookAndFeelTest, FlashingLightStaysInRangeAndDrivesTheGlowAlpha) {
    const Color authored(0.2f, 0.4f, 0.6f, 1.0f);
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        SceneObject* lamp = Make("lamp");
        auto* light = lamp->AddComponent<Light>();
        SceneObject* glow = Make("glow", lamp);
        MeshRenderer* glowRenderer = MakeRenderer(glow);
        // The tint is set before the flashing component is added, so the colour is there for it to
        // pick up; the check after the loop depends on it.
        glowRenderer->sharedMaterial()->SetColor("_TintColor", authored);
        auto* flashing = lamp->AddComponent<LightFlashing>();
        flashing->min = 1.0f;
        flashing->max = 3.0f;
        flashing->useSmooth = smooth;
        flashing->mGlow = glow;

        std::vector<float> seen;
        float before = light->intensity;
        for (int i = 0; i < 60; ++i) {
            Frame();
            const float intensity = light->intensity;
            seen.push_back(intensity);
            EXPECT_GE(intensity, 1.0f);
            EXPECT_LE(intensity, 3.0f);
            // Jumps land after the frame's updates, so the glow follows them a frame later.
            const float shown = smooth ? intensity : before;
            const Color tint = glowRenderer->material()->GetColor("_TintColor");
            // The intensity's place between 1 and 3 is mapped to an alpha between 0.5 and 1: an
            // intensity of 2 is halfway and gives 0.75.
            EXPECT_NEAR(tint.a, (shown - 1.0f) / 2.0f * 0.5f + 0.5f, 1e-5f);
            before = intensity;
        }
        const Color tint = glowRenderer->material()->GetColor("_TintColor");
        // Smooth mode leaves red, green and blue at zero, while jumps keep the authored colour.
        // Alpha is set to zero on both sides of the comparison because it flickers.
        const Color base = smooth ? Color::Clear() : authored;
        EXPECT_EQ(Color(tint.r, tint.g, tint.b, 0.0f), Color(base.r, base.g, base.b, 0.0f));
        std::sort(seen.begin(), seen.end());
        // `std::unique` drops only neighbouring duplicates, so the values are sorted first; the
        // distance to the new end is then the number of different values.
        const auto distinct = std::unique(seen.begin(), seen.end()) - seen.begin();
        // One second of jumps every 0.2 s, or a new value every frame when smooth.
        EXPECT_GE(distinct, smooth ? 50 : 5);
        if (!smooth) {
            // Five jumps in a second plus the starting value make six at most.
            EXPECT_LE(distinct, 6);
        }
        Destroy(lamp);
        Frame();
    }
}

TEST_F(LookAndFeelTest, FlashingEmissionFlickersOnTheChildRenderersOwnMaterial) {
    SceneObject* sign = Make("sign");
    MeshRenderer* renderer = MakeRenderer(Make("letters", sign));
    // Kept from before the effect exists, to show at the end that the flicker left the shared
    // material's emission clear.
    const std::shared_ptr<Material> shared = renderer->sharedMaterial();
    auto* flash = sign->AddComponent<TextFlash>();
    flash->baseColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
    std::vector<float> glows;
    for (int i = 0; i < 30; ++i) {
        Frame();
        const Color emission = renderer->material()->GetColor("_EmissionColor");
        // The base colour is scaled as a whole, so green stays at half of red and blue at zero
        // whatever the brightness.
        EXPECT_NEAR(emission.g, emission.r * 0.5f, 1e-5f);
        EXPECT_EQ(emission.b, 0.0f);
        EXPECT_GE(emission.r, 0.0f);
        EXPECT_LE(emission.r, Mathf::LinearToGammaSpace(1.1f) + 1e-5f);
        glows.push_back(emission.r);
    }
    EXPECT_NE(renderer->material(), shared);
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Color::Clear());
    EXPECT_GT(*std::max_element(glows.begin(), glows.end()), *std::min_element(glows.begin(), glows.end()));
}

TEST_F(LookAndFeelTest, SpinnerTurnsAndFlipsItsFillDirectionAtTheEnds) {
    SceneObject* spinner = Make("spinner");
    auto* image = spinner->AddComponent<Image>();
    spinner->AddComponent<Load_Spin>();
    struct Check {
        float until;
        bool clockwise;
    };
    // The fill ping-pongs once a second: near full it turns counter-clockwise, near empty back.
    const Check checks[] = {{0.5f, true}, {1.0f, false}, {1.5f, false}, {2.0f, true}, {2.5f, true}};
    for (const Check& check : checks) {
        // Runs just the time left until the check, so rounding in one span does not add up over
        // the following ones.
        Simulate(check.until - Time::unscaledTime());
        SCOPED_TRACE(check.until);
        EXPECT_EQ(image->fillClockwise, check.clockwise);
        EXPECT_NEAR(image->fillAmount(), Mathf::PingPong(Time::time(), 1.0f), 1e-5f);
    }
    // Both angles are wrapped to the same half-turn range before they are compared. At 270 degrees
    // a second clockwise, 2.5 s give -675, which wraps to 45.
    const float turned = Mathf::DeltaAngle(0.0f, spinner->transform()->localEulerAngles().z);
    EXPECT_NEAR(turned, Mathf::DeltaAngle(0.0f, -270.0f * Time::time()), 0.01f);
}

TEST_F(LookAndFeelTest, ArrowBobsBetweenSixtyAndNinety) {
    SceneObject* arrow = Make("arrow");
    RectTransform& rect = RectTransform::Ensure(*arrow);
    // The arrow starts at the lower end of its path. It moves diagonally, so y stays equal to x -
    // 60: at x = 75, y is 15.
    rect.SetAnchoredPosition({60.0f, 0.0f});
    arrow->AddComponent<ArrowAnim>();
    float low = 60.0f, high = 60.0f;
    for (int i = 0; i < 300; ++i) {
        Frame();
        const Vector2 position = rect.anchoredPosition();
        EXPECT_NEAR(position.y, position.x - 60.0f, 1e-3f);
        low = std::min(low, position.x);
        high = std::max(high, position.x);
        if (i == 100) {
            // The frame that reaches 90 already turns back.
            EXPECT_GE(high, 89.5f);
            // Resetting the minimum discards the starting position; otherwise the checks after the
            // loop would pass even if the arrow did not come back down.
            low = 90.0f;
        }
    }
    EXPECT_LT(high, 90.0f);
    EXPECT_LE(low, 60.5f);
    // On the way back the arrow may pass 60 by less than half a unit before it turns.
    EXPECT_GE(low, 59.5f);
}

} // namespace
