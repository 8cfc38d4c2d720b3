#include "RenderFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/FirePropertyNames.h"

using namespace engine;
using render_testing::Region;
using render_testing::RenderTest;

namespace {

constexpr float kJetSpeed = 12.0f;
constexpr float kJetGravity = 0.5f;

/// The hose's water colour over this scene: clearly blue, and brighter than the sky behind it.
bool WaterColoured(float r, float g, float b) {
    return b > 0.7f && b > r + 0.15f && g > r + 0.05f;
}
/// Steam: bright and colourless.
bool SteamWhite(float r, float g, float b) {
    return r > 0.72f && g > 0.72f && b > 0.72f && std::max({r, g, b}) - std::min({r, g, b}) < 0.12f;
}

/// Where the jet hits the burning box, sends its fire a steam burst ten times a second, as the
/// hose's extinguisher does with its doses.
class SteamWhereTheJetHits : public Component {
public:
    Ref<VisualEffect> fire;
    Ref<ParticleSystem> jet;

    void Update() override {
        since_ += Time::deltaTime();
        hits_.clear();
        if (fire && jet && since_ >= 0.1f && jet->AppendAllCollisionEvents(hits_) > 0) {
            since_ = 0.0f;
            fire->SetVector3(fire_effect::kSteamPos, hits_.front().intersection);
            fire->SendEvent(fire_effect::kSteamBurst);
        }
    }

private:
    float since_ = 0.0f;
    std::vector<ParticleCollisionEvent> hits_;
};

class WaterRenderTest : public RenderTest {
protected:
    /// A nozzle at `origin` aiming its jet along +x and a little up, drawn as one stream.
    ParticleSystem* Jet(const Vector3& origin) const {
        SceneObject* nozzle = SceneObject::Create("Nozzle");
        nozzle->transform()->SetPosition(origin);
        // The cone's axis is the object's forward (z) axis: turn it toward +x, tilted 8 degrees up.
        nozzle->transform()->SetRotation(QuaternionMath::Euler(-8.0f, 90.0f, 0.0f));
        auto* water = nozzle->AddComponent<ParticleSystem>();
        water->main.playOnAwake = false;
        water->main.startLifetime = 1.2f;
        water->main.startSpeed = kJetSpeed;
        water->main.startSize = 0.16f;
        water->main.startColor = Color(0.62f, 0.82f, 1.0f, 1.0f);
        water->main.gravityModifier = kJetGravity;
        water->main.simulationSpace = ParticleSystemSimulationSpace::World;
        water->main.maxParticles = 240;
        water->emission.rateOverTime = 160.0f;
        water->shape.angle = 2.0f;
        water->shape.radius = 0.03f;
        water->collision.enabled = true;
        water->collision.sendCollisionMessages = true;
        water->collision.bounce = 0.1f;
        water->collision.dampen = 0.6f;
        water->collision.lifetimeLoss = 0.4f;
        water->trails.enabled = true;
        water->trails.widthMultiplier = 1.4f;
        // Enabling played it before playOnAwake was cleared.
        water->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        return water;
    }
    /// The window rectangle around where the jet is `seconds` into its flight from `origin`.
    Region AlongTheJet(const Vector3& origin, float seconds, int margin) const {
        const float angle = 8.0f * Mathf::Deg2Rad;
        const Vector3 velocity(kJetSpeed * std::cos(angle), kJetSpeed * std::sin(angle), 0.0f);
        const Vector3 point = origin + velocity * seconds +
                              Vector3(0.0f, -0.5f * 9.81f * kJetGravity * seconds * seconds, 0.0f);
        return OnScreen(point, Vector3(0.0f), margin);
    }
};

TEST_F(WaterRenderTest, JetIsAnUnbrokenWaterColouredArcFromTheNozzleToWhatItHits) {
    const Vector3 origin(-6.0f, 1.4f, 0.0f);
    SceneObject* wall = Crate("wall", 2.0f);
    wall->AddComponent<BoxCollider>();
    ParticleSystem* water = Jet(origin);
    // The wall's face is 7 m from the nozzle: the drops reach it after a little under 0.6 s.
    const std::vector<float> flight{0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.52f};

    const Screenshot::Frame dry = Draw(0.5f);
    for (float seconds : flight) {
        EXPECT_LT(Share(dry, AlongTheJet(origin, seconds, 5), WaterColoured), 0.05f) << seconds;
    }
    water->Play();
    const Screenshot::Frame wet = Draw(1.5f);
    if (std::getenv("FF_KEEP_PICTURES")) {
        Screenshot::WritePng("/tmp/water/dry.png", dry);
        Screenshot::WritePng("/tmp/water/wet.png", wet);
    }
    for (float seconds : flight) {
        EXPECT_GT(Share(wet, AlongTheJet(origin, seconds, 5), WaterColoured), 0.2f) << seconds;
    }
}

TEST_F(WaterRenderTest, JetBreaksIntoSprayWhereItLands) {
    const Vector3 origin(-6.0f, 1.4f, 0.0f);
    SceneObject* wall = Crate("wall", 2.0f);
    wall->AddComponent<BoxCollider>();
    ParticleSystem* water = Jet(origin);
    // Around the wall's face where the jet lands, but away from the jet's own line.
    const Region splash = OnScreen({1.0f, 1.6f, -0.4f}, {0.6f, 1.6f, 0.8f});
    const float before = Share(Draw(0.5f), splash, [](float r, float g, float b) {
        return WaterColoured(r, g, b) || SteamWhite(r, g, b);
    });
    water->Play();
    const float during = Share(Draw(1.5f), splash, [](float r, float g, float b) {
        return WaterColoured(r, g, b) || SteamWhite(r, g, b);
    });
    EXPECT_LT(before, 0.02f);
    EXPECT_GT(during, 0.05f);
}

TEST_F(WaterRenderTest, WhileSprayingAFireTheJetReachesItAndWhiteSteamRisesOverIt) {
    const Vector3 origin(-6.0f, 1.4f, 0.0f);
    SceneObject* burning = Crate("burning", 2.0f);
    burning->AddComponent<BoxCollider>();
    VisualEffect* fire = SetOnFire(*burning);
    ParticleSystem* water = Jet(origin);
    auto* steam = SceneObject::Create("Hose")->AddComponent<SteamWhereTheJetHits>();
    steam->fire = fire;
    steam->jet = water;
    const std::vector<float> flight{0.05f, 0.2f, 0.35f, 0.5f};
    // Over the face the jet hits, above the flames' reach: steam billows up there.
    const Region above = OnScreen({1.2f, 3.0f, -1.0f}, {1.4f, 1.2f, 0.0f});

    const Screenshot::Frame dry = Draw(1.5f);
    water->Play();
    const Screenshot::Frame wet = Draw(1.5f);
    if (std::getenv("FF_KEEP_PICTURES")) {
        Screenshot::WritePng("/tmp/water/spray-dry.png", dry);
        Screenshot::WritePng("/tmp/water/spray-wet.png", wet);
    }
    for (float seconds : flight) {
        EXPECT_LT(Share(dry, AlongTheJet(origin, seconds, 5), WaterColoured), 0.05f) << seconds;
        EXPECT_GT(Share(wet, AlongTheJet(origin, seconds, 5), WaterColoured), 0.2f) << seconds;
    }
    EXPECT_LT(Share(dry, above, SteamWhite), 0.02f);
    EXPECT_GT(Share(wet, above, SteamWhite), 0.15f);
}

TEST_F(WaterRenderTest, FlamesShrinkAsTheFireLosesStrength) {
    SceneObject* burning = Crate("burning", 0.0f);
    VisualEffect* fire = SetOnFire(*burning);
    const Region box = OnScreen({0.0f, 1.5f, 0.0f}, {2.4f, 3.0f, 2.4f});
    const float strong = FireShare(Draw(2.0f), box);
    fire->SetFloat(fire_effect::kFireStrength, 0.15f);
    const float weak = FireShare(Draw(2.0f), box);
    EXPECT_GT(strong, 0.2f);
    EXPECT_LT(weak, strong * 0.6f);
}

} // namespace
