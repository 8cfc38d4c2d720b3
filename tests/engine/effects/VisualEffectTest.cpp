/*
 * Checks the property and event side of a visual effect without drawing anything. SetUp gives the
 * effect an asset that declares named properties with defaults; the tests then read, override and
 * reset them. A property is matched by both name and kind, and a mismatch is quietly ignored.
 * Events are tracked in two ways, as a list for the current frame and as running counts.
 */
#include "support/TestWorld.h"

#include "engine/effects/VisualEffect.h"

using namespace engine;

namespace {

class VisualEffectTest : public testing_support::WorldTest {
protected:
    VisualEffect* effect = nullptr;

    void SetUp() override {
        // The type of each default fixes the property's kind, so 0.0f declares a float and 3 an
        // integer. No texture is declared.
        auto graph = std::make_shared<VisualEffectAsset>(
            "Fire", std::vector<VisualEffectAsset::Property>{{"Spread_radius", 0.0f},
                                                             {"Spread_center", Vector3(0.0f)},
                                                             {"SizeChangeRange", Vector2(0.9f, 1.1f)},
                                                             {"FlameColor", Vector4(1.0f)},
                                                             {"Burst", false},
                                                             {"Count", 3}});
        effect = Make("fire")->AddComponent<VisualEffect>();
        effect->SetVisualEffectAsset(graph);
    }
};

TEST_F(VisualEffectTest, HasAnswersByNameAndKind) {
    EXPECT_TRUE(effect->HasFloat("Spread_radius"));
    EXPECT_TRUE(effect->HasVector3("Spread_center"));
    EXPECT_TRUE(effect->HasVector2("SizeChangeRange"));
    EXPECT_TRUE(effect->HasVector4("FlameColor"));
    EXPECT_TRUE(effect->HasBool("Burst"));
    EXPECT_TRUE(effect->HasInt("Count"));
    EXPECT_FALSE(effect->HasVector3("Spread_radius"));
    EXPECT_FALSE(effect->HasFloat("WindForce"));
    EXPECT_FALSE(effect->HasTexture("Spread_radius"));
}

TEST_F(VisualEffectTest, WritesOfUnknownNamesOrKindsAreIgnored) {
    EXPECT_EQ(effect->GetVector2("SizeChangeRange"), Vector2(0.9f, 1.1f));
    effect->SetFloat("Spread_radius", 2.5f);
    // The name exists but as a float, so this write must neither change the kind nor disturb the
    // 2.5. Reading it as a vector gives zero.
    effect->SetVector3("Spread_radius", Vector3(9.0f));
    effect->SetFloat("WindForce", 4.0f);
    EXPECT_FLOAT_EQ(effect->GetFloat("Spread_radius"), 2.5f);
    EXPECT_FLOAT_EQ(effect->GetFloat("WindForce"), 0.0f);
    EXPECT_EQ(effect->GetVector3("Spread_radius"), Vector3(0.0f));

    // Dropping the override brings back the asset's default, which is 0 here.
    effect->ResetOverride("Spread_radius");
    EXPECT_FLOAT_EQ(effect->GetFloat("Spread_radius"), 0.0f);

    // Without an asset no property exists, and writing one does not create it.
    auto* bare = Make("bare")->AddComponent<VisualEffect>();
    bare->SetFloat("Spread_radius", 1.0f);
    EXPECT_FALSE(bare->HasFloat("Spread_radius"));
}

TEST_F(VisualEffectTest, EventsAreListedForTheirFrameAndCountedForGood) {
    // Moves past the frame in which the effect was made, so the list holds only what is sent
    // below.
    Frame();
    effect->SetVector3("Spread_center", {1, 2, 3});
    effect->SendEvent("SteamBurst");
    effect->SendEvent("SteamBurst");
    EXPECT_EQ(effect->eventsThisFrame(), (std::vector<std::string>{"SteamBurst", "SteamBurst"}));
    Frame();
    EXPECT_TRUE(effect->eventsThisFrame().empty());
    effect->Stop();
    EXPECT_FALSE(effect->playing());
    // Stop announces itself as an ordinary event in the same list.
    EXPECT_EQ(effect->eventsThisFrame(), (std::vector<std::string>{"OnStop"}));
    EXPECT_EQ(effect->eventCount("SteamBurst"), 2);

    // Starts playback again and clears both the counts and the list, but keeps property overrides.
    effect->Reinit();
    EXPECT_TRUE(effect->playing());
    EXPECT_EQ(effect->eventCount("SteamBurst"), 0);
    EXPECT_TRUE(effect->eventsThisFrame().empty());
    EXPECT_EQ(effect->GetVector3("Spread_center"), Vector3(1, 2, 3));
}

} // namespace
