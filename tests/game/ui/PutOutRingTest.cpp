/*
 * Checks the ring's two static questions: how far an object's put-out area has grown, and which
 * object took water last. Doses are fed straight into IncrementalExtinguish and the ring is then
 * asked directly, with no UI built around it. SetUp makes the flame engine before a test lights
 * its crate.
 */
#include "game/ui/PutOutRing.h"

#include "game/fire/FireTestScene.h"

#include <gtest/gtest.h>

namespace {

using game::PutOutRing;

/// Burning crates with a known size (so a known put-out threshold of size / 5 = 1 m).
class PutOutRingTest : public fire_testing::FireTestScene {
protected:
    static constexpr float kSize = 5.0f;

    Cindral::FlammableObject* Burning(const std::string& name, const engine::Vector3& at) {
        // The size is set in the setup callback, so it is fixed before SetOnFireFromCenter lights
        // the crate.
        Cindral::FlammableObject* crate = MakeCrate(name, at, [](Cindral::FlammableObject& fire) {
            fire.customizeSize = true;
            fire.customApproxSize = kSize;
        });
        crate->SetOnFireFromCenter();
        return crate;
    }

    void SetUp() override { MakeFlameEngine(); }
};

TEST_F(PutOutRingTest, ProgressIsThePutOutRadiusAgainstAFifthOfTheSize) {
    Cindral::FlammableObject* crate = Burning("crate", {0.0f, 0.5f, 0.0f});
    Frame();
    ASSERT_FLOAT_EQ(crate->GetPutOutThreshold(), kSize / 5.0f);
    EXPECT_EQ(PutOutRing::Progress(*crate), 0.0f);
    struct Case {
        float startRadius;
        float progress;
    };
    for (const Case& c : {Case{0.1f, 0.1f}, Case{0.25f, 0.25f}, Case{0.5f, 0.5f}, Case{0.9f, 0.9f}}) {
        SCOPED_TRACE(c.startRadius);
        // A dose far from the last area starts a fresh one of the dose's radius.
        crate->IncrementalExtinguish(crate->transform()->position() + engine::Vector3(0.0f, 0.0f, 0.0f),
                                     c.startRadius, 0.0f);
        crate->IncrementalExtinguish(crate->transform()->position() + engine::Vector3(50.0f, 0.0f, 0.0f),
                                     c.startRadius, 0.0f);
        EXPECT_NEAR(PutOutRing::Progress(*crate), c.progress, 1e-4f);
    }
}

TEST_F(PutOutRingTest, TheSprayedObjectIsTheOneThatTookWaterLastAndOnlyForAMoment) {
    Cindral::FlammableObject* left = Burning("left", {-5.0f, 0.5f, 0.0f});
    Cindral::FlammableObject* right = Burning("right", {5.0f, 0.5f, 0.0f});
    Frame();
    EXPECT_EQ(PutOutRing::Sprayed(), nullptr) << "nothing took water yet";
    left->IncrementalExtinguish(left->transform()->position(), 0.1f, 0.01f);
    Simulate(0.1f);
    right->IncrementalExtinguish(right->transform()->position(), 0.1f, 0.01f);
    Frame();
    EXPECT_EQ(PutOutRing::Sprayed(), right);
    // Both doses are now older than kSprayedWithin_s, so neither crate counts until it takes water
    // again.
    Simulate(PutOutRing::kSprayedWithin_s + 0.1f);
    EXPECT_EQ(PutOutRing::Sprayed(), nullptr) << "the water stopped a while ago";
    left->IncrementalExtinguish(left->transform()->position(), 0.1f, 0.01f);
    Frame();
    EXPECT_EQ(PutOutRing::Sprayed(), left);
}

TEST_F(PutOutRingTest, AnObjectThatWentOutIsNoLongerShown) {
    Cindral::FlammableObject* crate = Burning("crate", {0.0f, 0.5f, 0.0f});
    Frame();
    // A 0.5 m dose is half of the 1 m threshold, so the crate still burns and is reported. The 2 m
    // doses go past the threshold, and being out outranks having just taken water.
    crate->IncrementalExtinguish(crate->transform()->position(), 0.5f, 0.0f);
    ASSERT_EQ(PutOutRing::Sprayed(), crate);
    crate->IncrementalExtinguish(crate->transform()->position(), 2.0f, 0.0f);
    crate->IncrementalExtinguish(crate->transform()->position() + engine::Vector3(0.0f, 0.0f, 9.0f), 2.0f,
                                 0.0f);
    ASSERT_TRUE(crate->extinguished);
    EXPECT_EQ(PutOutRing::Sprayed(), nullptr);
}

} // namespace
