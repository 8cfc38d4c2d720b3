/*
 * Builds small menu screens out of panels, texts and buttons and checks which faults UiAudit
 * reports for them. The helpers lay widgets out from their parent's centre on a 1280x720 canvas,
 * and Kinds reduces the audit's findings to their kinds so that a test can compare the whole list.
 * An expected list of one kind therefore also proves that no second fault was reported, which
 * means a screen has to be sound in all respects but the one under test.
 */
#include "UiWorld.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiAudit.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Kind = UiAudit::Finding::Kind;

class UiAuditTest : public testing_support::UiWorld {
protected:
    void SetUp() override { Frame(); }

    /// A dark opaque panel, the usual backing of menu text.
    SceneObject* Panel(SceneObject* parent, Vector2 position, Vector2 size,
                       Color color = {0.05f, 0.05f, 0.08f, 1.0f}) {
        SceneObject* panel = Widget("Panel", parent, position, size);
        panel->GetComponent<Image>()->color = color;
        return panel;
    }

    // The rectangle is the box the text has to fit, at a fixed font size of 24. The object gets no
    // image, so the label's background is whatever was drawn beneath it.
    TextLabel* Text(SceneObject* parent, const std::string& text, Vector2 position, Vector2 size,
                    Color color = Color::White()) {
        SceneObject* object = Make("Text " + text, parent);
        Rect(object, position, size);
        auto* label = object->AddComponent<TextLabel>();
        label->text = text;
        label->fontSize = 24.0f;
        label->alignment = TextLabel::Alignment::Center;
        label->color = color;
        return label;
    }

    Button* Control(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size,
                    Color face = {0.1f, 0.1f, 0.15f, 1.0f}) {
        SceneObject* object = Widget(name, parent, position, size);
        object->GetComponent<Image>()->color = face;
        return object->AddComponent<Button>();
    }

    // Keeps the order and the duplicates of the findings: two faults of one kind give two entries.
    // Rows of options are audited when passed in `choices`; by default there are none.
    std::vector<Kind> Kinds(const std::vector<UiAudit::Choice>& choices = {}) {
        std::vector<Kind> kinds;
        for (const auto& finding : UiAudit::Check(choices)) {
            kinds.push_back(finding.kind);
        }
        return kinds;
    }
};

// The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black gives
// 1.05 / 0.05 = 21 and equal colours give 1. Mid grey 0.5 has a luminance near 0.214, not 0.5,
// hence 1.05 / 0.264 = 3.98. Both argument orders are tried because the result must not depend on
// which colour is the text.
TEST_F(UiAuditTest, ContrastRatioFollowsTheWcagFormula) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {Color::White(), Color::Black(), 21.0f},
        {Color::Black(), Color::Black(), 1.0f},
        {{0.5f, 0.5f, 0.5f, 1.0f}, Color::White(), 3.98f},
        {Color::White(), {0.93f, 0.36f, 0.12f, 1.0f}, 3.41f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(UiAudit::ContrastRatio(c.a, c.b), c.ratio, 0.02f);
        EXPECT_NEAR(UiAudit::ContrastRatio(c.b, c.a), c.ratio, 0.02f);
    }
}

TEST_F(UiAuditTest, ACleanScreenHasNoFindings) {
    SceneObject* panel = Panel(canvasObject, {0.0f, 0.0f}, {600.0f, 300.0f});
    Text(panel, "SETTINGS", {0.0f, 100.0f}, {400.0f, 50.0f});
    Button* button = Control(panel, "Button", {0.0f, -60.0f}, {300.0f, 80.0f});
    // The label is a child of the button it lies on, and that nesting does not count as an
    // overlap. A text over a button that is merely its sibling does, as the title case in the next
    // test shows.
    Text(button->gameObject(), "RESUME", {0.0f, 0.0f}, {280.0f, 60.0f});
    EXPECT_TRUE(Kinds().empty());
}

TEST_F(UiAuditTest, EachFaultIsFoundAlone) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*)> build;
        Kind kind;
    };
    // The numbers put one fault in each screen. The button centred at x = 600 and 200 wide reaches
    // 700, past the right edge at 640. The plate spans y from -27 to 3 over a name box from -25 to
    // 25, so it hides 28 of its 50 units. The grey pair has a contrast of only about 2.3 to 1. The
    // panels are there to give the other texts a dark backing; without one, white text is itself a
    // contrast fault.
    const std::vector<Case> cases = {
        {"two buttons on one spot",
         [&](SceneObject* root) {
             Control(root, "A", {0.0f, 0.0f}, {200.0f, 80.0f});
             Control(root, "B", {50.0f, 20.0f}, {200.0f, 80.0f});
         },
         Kind::Overlap},
        {"a title over a button",
         [&](SceneObject* root) {
             SceneObject* panel = Panel(root, {0.0f, 0.0f}, {600.0f, 300.0f});
             Control(panel, "Button", {0.0f, 0.0f}, {300.0f, 80.0f});
             Text(panel, "TITLE", {0.0f, 10.0f}, {300.0f, 50.0f});
         },
         Kind::Overlap},
        {"a button past the right edge",
         [&](SceneObject* root) {
             Control(root, "Button", {600.0f, 0.0f}, {200.0f, 80.0f});
         },
         Kind::OffScreen},
        {"a long text in a short box",
         [&](SceneObject* root) {
             SceneObject* panel = Panel(root, {0.0f, 0.0f}, {600.0f, 300.0f});
             Text(panel, "Walk to the lockers or the truck", {0.0f, 0.0f}, {120.0f, 30.0f});
         },
         Kind::TextFit},
        {"grey text on a grey panel",
         [&](SceneObject* root) {
             SceneObject* panel = Panel(root, {0.0f, 0.0f}, {600.0f, 300.0f}, {0.45f, 0.45f, 0.45f, 1.0f});
             Text(panel, "HINT", {0.0f, 0.0f}, {300.0f, 50.0f}, {0.7f, 0.7f, 0.7f, 1.0f});
         },
         Kind::Contrast},
        {"a name half under the plate drawn after it",
         [&](SceneObject* root) {
             SceneObject* panel = Panel(root, {0.0f, 0.0f}, {600.0f, 300.0f});
             Text(panel, "NAME", {0.0f, 0.0f}, {300.0f, 50.0f});
             Panel(panel, {0.0f, -12.0f}, {300.0f, 30.0f}, Color::Black());
         },
         Kind::CoveredInPart},
        {"a button half under a panel opened after it",
         [&](SceneObject* root) {
             Control(root, "Button", {0.0f, 0.0f}, {200.0f, 80.0f});
             Panel(root, {150.0f, 0.0f}, {300.0f, 300.0f});
         },
         Kind::CoveredInPart},
        {"white text straight on the scene",
         [&](SceneObject* root) {
             Text(root, "HINT", {0.0f, 0.0f}, {300.0f, 50.0f});
         },
         Kind::Contrast},
        {"white text on a see-through panel over a bright scene",
         [&](SceneObject* root) {
             SceneObject* panel = Panel(root, {0.0f, 0.0f}, {600.0f, 300.0f}, {0.05f, 0.05f, 0.08f, 0.3f});
             Text(panel, "HINT", {0.0f, 0.0f}, {300.0f, 50.0f});
         },
         Kind::Contrast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* root = Make("Case", canvasObject);
        // The root fills the canvas and has no image, so it moves nothing and adds nothing to the
        // audit.
        Rect(root, {0.0f, 0.0f}, {1280.0f, 720.0f});
        c.build(root);
        Frame();
        EXPECT_EQ(Kinds(), std::vector<Kind>{c.kind});
        // All cases share one canvas, so a finished screen is switched off to keep its faults out
        // of the next case's list.
        root->SetActive(false);
    }
}

TEST_F(UiAuditTest, AnOpaqueCoverHidesWhatLiesUnderIt) {
    Control(canvasObject, "Below", {0.0f, 0.0f}, {200.0f, 80.0f});
    // The cover contains the lower button entirely: 700x400 around 200x80. At alpha 0.5 the lower
    // button still counts as visible and overlaps the upper one; at 0.95 the cover counts as
    // opaque and the lower one drops out of the audit.
    SceneObject* cover = Panel(canvasObject, {0.0f, 0.0f}, {700.0f, 400.0f}, {0.05f, 0.05f, 0.08f, 0.5f});
    Control(cover, "Above", {50.0f, 20.0f}, {200.0f, 80.0f});
    Frame();
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Overlap});
    cover->GetComponent<Image>()->color.a = 0.95f;
    // No frame runs after the colour change, so the audit has to read the image's present colour.
    EXPECT_TRUE(Kinds().empty());
}

TEST_F(UiAuditTest, ASpriteShowsThroughWhereItIsTransparent) {
    // The left half of the texture is clear and the right half black. Stretched over the 600 wide
    // panel, the clear half runs from x = -300 to 0, which holds the whole LEFT box (-250 to -50),
    // while RIGHT (50 to 250) lies on black.
    SpriteLibrary::Get().Register("hollow", Texture::Procedural("hollow", 8, 8, [](float u, float) {
                                      return u < 0.5f ? Color::Clear() : Color::Black();
                                  }));
    SceneObject* panel = Panel(canvasObject, {0.0f, 0.0f}, {600.0f, 300.0f});
    panel->GetComponent<Image>()->sprite = Sprite{"hollow"};
    Text(panel, "LEFT", {-150.0f, 0.0f}, {200.0f, 50.0f});
    Text(panel, "RIGHT", {150.0f, 0.0f}, {200.0f, 50.0f});
    Frame();
    const auto findings = UiAudit::Check();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, Kind::Contrast);
    EXPECT_NE(findings[0].subject.find("Text LEFT"), std::string::npos);
}

TEST_F(UiAuditTest, AChosenOptionNeedsMoreThanItsTextShade) {
    SceneObject* panel = Panel(canvasObject, {0.0f, 0.0f}, {900.0f, 300.0f});
    UiAudit::Choice row;
    for (int i = 0; i < 3; ++i) {
        // Centres at -250, 0 and 250 with a width of 200 leave gaps of 50, so the options cannot
        // overlap. All three faces have the same colour, and the chosen one differs in its text
        // shade alone.
        Button* option =
            Control(panel, "Option " + std::to_string(i), {-250.0f + 250.0f * static_cast<float>(i), 0.0f},
                    {200.0f, 70.0f}, {0.16f, 0.2f, 0.26f, 1.0f});
        Text(option->gameObject(), "OPT " + std::to_string(i), {0.0f, 0.0f}, {180.0f, 50.0f},
             i == 1 ? Color{0.8f, 0.8f, 0.8f, 1.0f} : Color::White());
        row.options.emplace_back(option);
    }
    row.selected = 1;
    Frame();
    EXPECT_EQ(Kinds({row}), (std::vector<Kind>{Kind::Selection, Kind::Selection}));
    row.options[1]->GetComponent<Image>()->color = {0.98f, 0.8f, 0.2f, 1.0f};
    // The label has to turn black along with the yellow face: white on that yellow has a contrast
    // of about 1.5 to 1 and would bring a contrast finding in place of the selection ones. The
    // label is child 0 because it is the one object made under the option.
    row.options[1]->transform()->GetChild(0)->gameObject()->GetComponent<TextLabel>()->color = Color::Black();
    EXPECT_TRUE(Kinds({row}).empty());
}

} // namespace
