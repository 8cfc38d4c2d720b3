/*
 * Scripted touches press four on-screen controls, and the truck controller's throttle, brake and
 * steer values show what the pedals passed on. The fixture places the controls at fixed screen
 * points, and SetUp seats the player in the truck before a test begins. Hold and Lift change one
 * finger and then step the scene, so expectations after them read input that has already been
 * through the pedals.
 */
#include "game/truck/TruckPedals.h"

#include "game/firefighter/TruckScene.h"

#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/truck/PedalButton.h"

namespace {

using engine::Vector2;

class TruckPedalsTest : public testing_support::TruckScene {
protected:
    // The squares are 70 wide and the closest pair, left and right, is 80 apart, so a touch at one
    // centre cannot land on its neighbour.
    static constexpr Vector2 kAccelerate{1180, 140};
    static constexpr Vector2 kBrake{1060, 140};
    static constexpr Vector2 kLeft{900, 140};
    static constexpr Vector2 kRight{980, 140};

    // Runs before SetUp, so the pedals are present when the player enters the truck. It needs
    // stickObject and carButton from the base class.
    game::TruckPedals* pedals = MakePedals();

    game::PedalButton* Control(const std::string& name, Vector2 centre) {
        engine::SceneObject* object = Make(name, stickObject->transform()->parent()->gameObject());
        auto& rect = engine::RectTransform::Ensure(*object);
        rect.sizeDelta = {70, 70};
        // Anchored positions are offsets from (640, 360): the accelerator at (1180, 140) gets
        // (540, -220).
        rect.SetAnchoredPosition(centre - Vector2(640, 360));
        object->AddComponent<engine::Image>();
        return object->AddComponent<game::PedalButton>();
    }
    game::TruckPedals* MakePedals() {
        auto* made = Make("Truck Pedals")->AddComponent<game::TruckPedals>();
        made->accelerate = Control("Accelerate", kAccelerate);
        made->brake = Control("Brake", kBrake);
        made->steerLeft = Control("Steer Left", kLeft);
        made->steerRight = Control("Steer Right", kRight);
        made->carButton = carButton;
        return made;
    }
    void SetUp() override {
        Step(3);
        ASSERT_TRUE(EnterTruck());
        Step(5);
    }
    void Hold(int finger, Vector2 at) {
        script.BeginTouch(finger, at);
        Step(2);
    }
    void Lift(int finger) {
        script.EndTouch(finger);
        Step(2);
    }
};

TEST_F(TruckPedalsTest, HeldControlsDriveTheSeatedTruck) {
    struct Case {
        Vector2 at;
        float throttle, brake, steer;
    };
    for (const Case& c :
         {Case{kAccelerate, 1, 0, 0}, Case{kBrake, 0, 1, 0}, Case{kLeft, 0, 0, -1}, Case{kRight, 0, 0, 1}}) {
        Hold(0, c.at);
        EXPECT_FLOAT_EQ(truck.controller->throttleInput(), c.throttle);
        EXPECT_FLOAT_EQ(truck.controller->brakeInput(), c.brake);
        EXPECT_FLOAT_EQ(truck.controller->steerInput(), c.steer);
        Lift(0);
        EXPECT_FALSE(truck.controller->hasExternalInput());
        EXPECT_FLOAT_EQ(truck.controller->throttleInput() + truck.controller->brakeInput(), 0.0f);
    }
}

TEST_F(TruckPedalsTest, AcceleratorMovesTheTruckForwardAndReleaseCoasts) {
    const float startZ = truck.root->transform()->position().z;
    Hold(0, kAccelerate);
    Step(100);
    EXPECT_GT(truck.controller->forwardSpeed(), 5.0f);
    EXPECT_GT(truck.root->transform()->position().z, startZ + 1.0f);
    Lift(0);
    const float released = truck.controller->speed();
    Step(50);
    EXPECT_LT(truck.controller->speed(), released);
}

TEST_F(TruckPedalsTest, PedalsAndKeyboardWorkTogether) {
    script.PressKey(engine::KeyCode::W);
    Hold(0, kRight);
    EXPECT_FLOAT_EQ(truck.controller->throttleInput(), 1.0f);
    EXPECT_FLOAT_EQ(truck.controller->steerInput(), 1.0f);

    // The key asks for -1 and the finger for +1, which add up to 0; lifting the finger leaves the
    // key's -1.
    script.PressKey(engine::KeyCode::A);
    Step(2);
    EXPECT_FLOAT_EQ(truck.controller->steerInput(), 0.0f);

    Lift(0);
    EXPECT_FLOAT_EQ(truck.controller->steerInput(), -1.0f);
    EXPECT_FLOAT_EQ(truck.controller->throttleInput(), 1.0f);
}

TEST_F(TruckPedalsTest, LeavingTheTruckHandsItBackAndTheControlsDriveNothing) {
    Hold(0, kAccelerate);
    ASSERT_TRUE(truck.controller->hasExternalInput());
    // The finger stays down while the player leaves, so the held pedal has to stop counting by
    // itself, and the later Lift must not bring external input back.
    carButton->OnPointerClick(engine::PointerEventData{});
    Step(2);
    EXPECT_FALSE(truck.controller->hasExternalInput());
    EXPECT_FALSE(truck.controller->canControl);
    Lift(0);
    EXPECT_FALSE(truck.controller->hasExternalInput());
}

} // namespace
