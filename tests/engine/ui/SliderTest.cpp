/*
 * Checks a slider without pointer input: how it limits and rounds its value, when it tells
 * listeners, how the value maps to 0..1, and how its bar and knob follow. Each test changes the
 * slider through its setters and reads the result at once, with no frame in between. The fixture
 * keeps each value a listener hears.
 */
#include "UiWorld.h"

#include "engine/ui/Slider.h"

#include <vector>

using namespace engine;

namespace {

class SliderTest : public testing_support::UiWorld {
protected:
    Slider* slider = Make("slider", canvasObject)->AddComponent<Slider>();
    std::vector<float> heard;

    void SetUp() override {
        slider->onValueChanged.AddListener([this](float value) { heard.push_back(value); });
    }
};

TEST_F(SliderTest, ValuesStayInTheRangeAndWholeWhenAsked) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Halves go to the even neighbour: 3.5 becomes 4 but 2.5 becomes 2. In the last case the range
    // limit wins over rounding, since 0.4 ends at the minimum 0.5 and not at the whole number 0.
    const std::vector<Case> cases = {
        {0, 10, false, 12, 10},         {0, 10, false, -1, 0},  {0, 10, false, 3.25f, 3.25f},
        {0, 10, true, 7.4f, 7},         {0, 10, true, 3.5f, 4}, {0, 10, true, 2.5f, 2},
        {0.5f, 2.5f, true, 0.4f, 0.5f},
    };
    for (const Case& c : cases) {
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << "set " << c.set << " in " << c.min << ".." << c.max;
    }
}

TEST_F(SliderTest, ListenersHearChangesOnly) {
    slider->SetMaxValue(10);
    slider->SetValue(5);
    slider->SetValue(5);
    // Stored as 10, the maximum. The 60 that follows is limited to 10 as well, so it is no change
    // and is not heard.
    slider->SetValue(50);
    slider->SetValue(60);
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(slider->value(), 3.0f);
    // Narrowing the range moves the value, and that is a change.
    slider->SetMaxValue(2);
    // Widening the range leaves the value at 2, so nothing is heard.
    slider->SetMaxValue(4);
    EXPECT_EQ(heard, (std::vector<float>{5, 10, 2}));
}

TEST_F(SliderTest, NormalizedValueMapsTheRangeOntoZeroToOne) {
    // The maximum goes up first, so the minimum of 10 fits below it. Then 15 is (15 - 10) / (20 -
    // 10) = 0.5, and 0.25 maps back to 10 + 0.25 * 10 = 12.5.
    slider->SetMaxValue(20);
    slider->SetMinValue(10);
    slider->SetValue(15);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    slider->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
    // Minimum and maximum now meet at 20, and the empty range has to give 0 instead of a division
    // by zero.
    slider->SetMinValue(20);
    EXPECT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(SliderTest, TheBarAndTheKnobFollowTheValue) {
    SceneObject* area = Make("fill area", slider->gameObject());
    auto* fill = Make("fill", area)->AddComponent<RectTransform>();
    auto* handle = Make("handle", area)->AddComponent<RectTransform>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetValue(0.75f);
    // The bar stretches from the start of its area to the value, while the knob's anchor sits at
    // the value itself.
    EXPECT_EQ(fill->anchorMin.x, 0.0f);
    EXPECT_EQ(fill->anchorMax.x, 0.75f);
    EXPECT_EQ(handle->anchorMin.x, 0.75f);

    auto* gauge = fill->gameObject()->AddComponent<Image>();
    // A filled image shows the value through its fill amount, and the new direction moves the
    // knob's anchor along y instead of x.
    gauge->type = Image::Type::Filled;
    slider->direction = Slider::Direction::BottomToTop;
    slider->SetValue(0.25f);
    EXPECT_EQ(gauge->fillAmount(), 0.25f);
    EXPECT_EQ(handle->anchorMax.y, 0.25f);
}

} // namespace
