/*
 * Checks calls scheduled by operation name and messages sent up the object tree. Ticker registers
 * named operations that count their calls, and the timing tests advance scaled time and compare
 * the counts with the due times. Receiver stores the payload it was sent together with its
 * object's name, which shows who was reached.
 */
#include "support/TestWorld.h"

using namespace engine;

namespace {

class TimedCallsTest : public testing_support::WorldTest {};

struct Ticker : Component {
    int ticks = 0;
    int bells = 0;
    // Operations are found by the string given here, so a name must be registered before a call to
    // it can succeed.
    void Awake() override {
        RegisterOperation("Tick", [this] { ++ticks; });
        RegisterOperation("Bell", [this] { ++bells; });
    }
};

TEST_F(TimedCallsTest, InvokeOnceAfterDelay) {
    auto* ticker = Make("ticker")->AddComponent<Ticker>();
    ticker->Invoke("Bell", 0.5f);
    EXPECT_TRUE(ticker->IsInvoking("Bell"));
    // 0.45 s stops short of the 0.5 s delay, and the next 0.1 s crosses it.
    Simulate(0.45f);
    EXPECT_EQ(ticker->bells, 0);
    Simulate(0.1f);
    EXPECT_EQ(ticker->bells, 1);
    Simulate(1.0f);
    EXPECT_EQ(ticker->bells, 1);
    EXPECT_FALSE(ticker->IsInvoking());
}

TEST_F(TimedCallsTest, RepeatsAtItsPeriodAndCancelsByName) {
    auto* ticker = Make("ticker")->AddComponent<Ticker>();
    ticker->InvokeRepeating("Tick", 0.0f, 0.2f);
    ticker->InvokeRepeating("Bell", 0.0f, 0.5f);
    // The extra 0.01 s carries the clock past 1.0, so the call due at exactly 1.0 is counted
    // despite rounding of the frame steps.
    Simulate(1.01f);
    EXPECT_EQ(ticker->ticks, 6); // at 0, 0.2, ..., 1.0
    ticker->CancelInvoke("Tick");
    Simulate(1.0f);
    EXPECT_EQ(ticker->ticks, 6);
    EXPECT_TRUE(ticker->IsInvoking("Bell"));
    // Due at 0, 0.5, 1.0, 1.5 and 2.0 within about 2.01 s; cancelling "Tick" left this series
    // alone.
    EXPECT_EQ(ticker->bells, 5);
}

TEST_F(TimedCallsTest, LongFrameCatchesUpAndTimeScaleZeroHolds) {
    auto* ticker = Make("ticker")->AddComponent<Ticker>();
    ticker->InvokeRepeating("Tick", 0.1f, 0.1f);
    // A single frame of 0.3 s spans the due times 0.1, 0.2 and 0.3, and each of them gets its own
    // call.
    Frame(0.3f);
    EXPECT_EQ(ticker->ticks, 3);
    Time::SetTimeScale(0.0f);
    Simulate(2.0f);
    EXPECT_EQ(ticker->ticks, 3);
}

TEST_F(TimedCallsTest, DestroyedOwnerAndUnknownOperation) {
    LogCapture log;
    auto* ticker = Make("ticker")->AddComponent<Ticker>();
    ticker->Invoke("Nope", 0.0f);
    ticker->InvokeRepeating("Tick", 0.0f, 0.1f);
    Frame();
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Ticker.Nope couldn't be called."));
    Destroy(ticker->gameObject());
    Simulate(1.0f);
    // Neither the failed call nor the repeating one of the destroyed owner may stay scheduled.
    EXPECT_EQ(world.timedCalls().scheduledCount(), 0u);
}

struct Receiver : Component {
    std::string got;
    void Awake() override {
        // The cast throws for any payload that is not exactly a std::string, so senders must pass
        // std::string("x") and not a bare literal.
        RegisterOperation(
            "Hit", [this](const std::any& value) { got = name() + "=" + std::any_cast<std::string>(value); });
    }
};

TEST(SendMessageUpwards, ReachesSelfAndParentsOnly) {
    World world;
    LogCapture log;
    auto* root = SceneObject::Create("root");
    auto* middle = SceneObject::Create("middle", root);
    auto* leaf = SceneObject::Create("leaf", middle);
    auto* sibling = SceneObject::Create("sibling", root);
    auto* rootReceiver = root->AddComponent<Receiver>();
    auto* siblingReceiver = sibling->AddComponent<Receiver>();
    auto* sender = leaf->AddComponent<Ticker>();
    // Sent from the leaf, two levels below the root. The middle object has no component and must
    // not break the climb, and the sibling is not an ancestor.
    sender->SendMessageUpwards("Hit", std::string("x"), SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(rootReceiver->got, "root=x");
    EXPECT_TRUE(siblingReceiver->got.empty());
    sender->SendMessageUpwards("Nobody", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(log.Contains("no receiver"));
    // Without the option, a message that nobody handles is logged; the same message sent with it
    // above left no line.
    sender->SendMessageUpwards("Nobody");
    EXPECT_TRUE(log.Contains("SendMessage Nobody has no receiver!"));
}

} // namespace
