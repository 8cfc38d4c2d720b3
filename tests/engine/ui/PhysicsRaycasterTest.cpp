/*
 * Checks that pointer events reach objects in the 3D world through a raycaster on the camera. The
 * fixture puts a camera in front of a crate, clicks at screen points and reads a journal written
 * by the components that were hit. Later tests put a canvas widget in the way, vary the layer
 * masks, switch the raycaster off, and hang a world-space canvas between camera and crate.
 */
#include "UiWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/PointerHandler.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

/// Notes the pointer events it takes as "object:Event".
class Tapped : public Component, public PointerHandler {
public:
    // The journal is not owned and must outlive the component. Crate, cover and sign share one, so
    // their events appear in a single order.
    explicit Tapped(std::vector<std::string>* journal) : journal_(journal) {}

    bool HandlesPointerEvent(PointerEvent) const override { return true; }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData& pointer) override {
        Note("Click");
        // Taken from the raycast of the press, so it is the world point where the press landed.
        clickedAt = pointer.pointerPressRaycast.worldPosition;
    }
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }

    Vector3 clickedAt{0.0f};

private:
    void Note(const char* event) { journal_->push_back(name() + ":" + event); }
    std::vector<std::string>* journal_;
};

// A layer of its own lets a mask include or leave out the crate by a single bit.
constexpr int kCrateLayer = 9;

/// The main camera 10 m south of a 2 m crate, looking north at it: the crate fills the middle of
/// the 1280x720 screen.
class PhysicsRaycasterTest : public testing_support::UiWorld {
protected:
    static constexpr Vector2 kCentre{640, 360};
    static constexpr Vector2 kBeside{100, 360};

    // The order of these members matters: the camera and the raycaster are taken from the object
    // made first.
    SceneObject* eye = MakeEye();
    Camera* camera = eye->GetComponent<Camera>();
    PhysicsRaycaster* raycaster = eye->AddComponent<PhysicsRaycaster>();
    SceneObject* crate = MakeCrate();
    Tapped* onCrate = crate->AddComponent<Tapped>(&journal);

    SceneObject* MakeEye() {
        SceneObject* object = Make("Main Camera");
        object->SetTag("MainCamera");
        // The crate stays at the origin, so the camera looks along positive z and sees the face at
        // z -1.
        object->transform()->SetPosition({0, 0, -10});
        object->AddComponent<Camera>();
        return object;
    }
    SceneObject* MakeCrate() {
        SceneObject* object = Make("Crate");
        object->SetLayer(kCrateLayer);
        object->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        return object;
    }
    void ClickAt(Vector2 position) {
        script.Click(position);
        Frames(3);
    }
};

TEST_F(PhysicsRaycasterTest, ClickOnTheObjectReachesItsComponentsAndBesideItDoesNot) {
    ClickAt(kCentre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Crate:Enter", "Crate:Down", "Crate:Up", "Crate:Click"}));
    // The press must land on the near face: half of the 2 m box in front of the origin.
    EXPECT_NEAR(onCrate->clickedAt.z, -1.0f, 1e-3f);

    // The pointer still counts as over the crate after the first click, so moving beside it yields
    // the exit and nothing more.
    journal.clear();
    ClickAt(kBeside);
    EXPECT_EQ(journal, (std::vector<std::string>{"Crate:Exit"}));
}

// The crate lies under the same point but gets no event at all, not even an enter.
TEST_F(PhysicsRaycasterTest, WidgetOverTheObjectTakesThePointerFirst) {
    SceneObject* cover = Widget("Cover", canvasObject, {0, 0}, {200, 200});
    cover->AddComponent<Tapped>(&journal);
    ClickAt(kCentre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Cover:Enter", "Cover:Down", "Cover:Up", "Cover:Click"}));
}

struct MaskCase {
    const char* name;
    int eventMask;
    int cullingMask;
    bool reaches;
};

// Adds the table parameter to the fixture, so each mask case runs as its own test with a fresh
// scene.
class PhysicsRaycasterMaskTest : public PhysicsRaycasterTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsRaycasterMaskTest, OnlyLayersTheEventMaskAndTheCameraBothHoldTakePointers) {
    raycaster->eventMask = GetParam().eventMask;
    camera->cullingMask = GetParam().cullingMask;
    ClickAt(kCentre);
    EXPECT_EQ(!journal.empty(), GetParam().reaches);
}

// The first mask is 1 << 9 = 512, the crate's bit alone. The inverted mask holds the other bits
// but not that one, and -1 has all bits set.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsRaycasterMaskTest,
                         testing::Values(MaskCase{"bothHoldIt", 1 << kCrateLayer, -1, true},
                                         MaskCase{"eventMaskLacksIt", ~(1 << kCrateLayer), -1, false},
                                         MaskCase{"cameraDoesNotDrawIt", -1, ~(1 << kCrateLayer), false}),
                         [](const testing::TestParamInfo<MaskCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // no spaces, hence the camel case in the table.
                             return std::string(info.param.name);
                         });

TEST_F(PhysicsRaycasterTest, WithoutARaycasterTheWorldTakesNoPointers) {
    // Camera and collider stay in place, so the silence is due to the raycaster alone.
    raycaster->SetEnabled(false);
    ClickAt(kCentre);
    EXPECT_TRUE(journal.empty());
}

/// A 1 m sign on a world-space canvas hung 2 m in front of the crate.
class WorldCanvasEventsTest : public PhysicsRaycasterTest {
protected:
    // Initialised after the base fixture's members, so camera, crate and journal exist by then.
    SceneObject* sign = MakeSign();

    SceneObject* MakeSign() {
        SceneObject* object = MakeCanvas("Sign");
        object->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
        // The scale below turns 100 canvas units into 100 * 0.01 = 1 m. At z -3 the sign hangs 2 m
        // before the crate's face at z -1.
        engine::RectTransform::Ensure(*object).sizeDelta = {100, 100};
        object->transform()->SetPosition({0, 0, -3});
        object->transform()->SetLocalScale(Vector3(0.01f));
        Widget("Icon", object, {0, 0}, {100, 100})->AddComponent<Tapped>(&journal);
        return object;
    }
};

TEST_F(WorldCanvasEventsTest, WidgetsOfAWorldCanvasTakePointersThroughItsWorldCamera) {
    // The canvas has no world camera yet, so its icon is passed over and the click goes on to the
    // crate.
    ClickAt(kCentre);
    EXPECT_EQ(journal.back(), "Crate:Click");

    sign->GetComponent<Canvas>()->worldCamera = camera;
    journal.clear();
    ClickAt(kCentre);
    // The pointer was left over the crate by the first click, so its exit comes before the icon's
    // enter.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Crate:Exit", "Icon:Enter", "Icon:Down", "Icon:Up", "Icon:Click"}));
    EXPECT_EQ(EventSystem::current().RaycastAll(kBeside).size(), 0u);
}

} // namespace
