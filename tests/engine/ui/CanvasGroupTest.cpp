/*
 * Checks how canvas groups on nested objects add up to one effect on a widget below them. Each
 * case builds a new panel, row and button chain under the shared canvas, puts a group on the two
 * ancestors, and compares what EffectOn reports for the button with the expected values. The
 * button's own IsInteractable has to agree with that effect.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

using namespace engine;

namespace {

class CanvasGroupTest : public testing_support::UiWorld {};

// The defaults describe a neutral group, so a case names just the settings it changes and {} means
// a group without influence.
struct Group {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

TEST_F(CanvasGroupTest, NestedGroupsCombine) {
    struct Case {
        const char* name;
        Group outer, inner;
        float alpha;
        bool interactable, blocksRaycasts;
    };
    // The last case tells clamping each alpha from clamping the product: 2.0 counts as 1.0 and
    // gives 0.5, while the raw product would be 1.0.
    const std::vector<Case> cases = {
        {"alphas multiply", {.alpha = 0.5f}, {.alpha = 0.5f}, 0.25f, true, true},
        {"a locked parent locks the branch", {.interactable = false}, {}, 1.0f, false, true},
        {"a parent letting hits through", {.blocksRaycasts = false}, {}, 1.0f, true, false},
        {"ignoring parents",
         {.alpha = 0.2f, .interactable = false},
         {.alpha = 0.5f, .ignoreParentGroups = true},
         0.5f,
         true,
         true},
        {"a disabled group has no say",
         {.alpha = 0.3f, .interactable = false, .enabled = false},
         {},
         1.0f,
         true,
         true},
        {"alpha outside 0..1", {.alpha = 2.0f}, {.alpha = 0.5f}, 0.5f, true, true},
    };
    for (const Case& c : cases) {
        SceneObject* panel = Make("panel", canvasObject);
        SceneObject* row = Make("row", panel);
        SceneObject* button = Make("button", row);
        // The button gets no group of its own, so its effect comes from above.
        for (auto [object, setup] : {std::pair{panel, c.outer}, std::pair{row, c.inner}}) {
            auto* group = object->AddComponent<CanvasGroup>();
            group->alpha = setup.alpha;
            group->interactable = setup.interactable;
            group->blocksRaycasts = setup.blocksRaycasts;
            group->ignoreParentGroups = setup.ignoreParentGroups;
            group->SetEnabled(setup.enabled);
        }
        const CanvasGroup::Effect effect = CanvasGroup::EffectOn(*button);
        EXPECT_FLOAT_EQ(effect.alpha, c.alpha) << c.name;
        EXPECT_EQ(effect.interactable, c.interactable) << c.name;
        EXPECT_EQ(effect.blocksRaycasts, c.blocksRaycasts) << c.name;
        EXPECT_EQ(button->AddComponent<Button>()->IsInteractable(), c.interactable) << c.name;
    }
}

} // namespace
