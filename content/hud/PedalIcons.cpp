#include "content/hud/PedalIcons.h"

#include "content/art/IconCanvas.h"
#include "content/art/IconSheet.h"
#include "content/art/Sdf.h"
#include "content/models/Palette.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using P = Palette;
using Shape = IconCanvas::Shape;

/// The same outline width as the other HUD icons, so the driving buttons read as one family.
constexpr float kOutline = 0.07f;
const Color kGo{0.3f, 0.78f, 0.3f, 1.0f};

void Outlined(IconCanvas& c, const Shape& shape, const Color& color) {
    c.Fill([&shape](Vector2 p) { return shape(p) - kOutline; }, P::kNavy);
    c.Fill(shape, color);
}

/// A pedal plate leaning back at the top, with grip ribs across it.
void Plate(IconCanvas& c, Vector2 half, const Color& color) {
    const Shape plate = [half](Vector2 p) {
        return Sdf::Polygon(p, {{-half.x, -half.y},
                                {half.x, -half.y},
                                {half.x * 0.8f, half.y},
                                {-half.x * 0.8f, half.y}}) -
               0.06f;
    };
    Outlined(c, plate, color);
    const Color rib{0.0f, 0.0f, 0.0f, 0.28f};
    for (int i = 0; i < 4; ++i) {
        const float y = -half.y * 0.7f + static_cast<float>(i) * half.y * 0.47f;
        const float x = half.x * (0.8f - 0.1f * (y / half.y));
        c.Fill([x, y](Vector2 p) { return Sdf::Segment(p, {-x * 0.7f, y}, {x * 0.7f, y}, 0.04f); }, rib);
    }
}

/// The narrow, tall throttle with an arrow ahead.
void Accelerate(IconCanvas& c) {
    Plate(c, {0.38f, 0.78f}, kGo);
    Outlined(
        c,
        [](Vector2 p) {
            return Sdf::Polygon(p, {{0.0f, 0.42f}, {0.22f, 0.12f}, {-0.22f, 0.12f}});
        },
        P::kWhite);
}

/// The wide, low brake with a stop bar.
void Brake(IconCanvas& c) {
    Plate(c, {0.72f, 0.5f}, P::kFireRed);
    Outlined(
        c,
        [](Vector2 p) {
            return Sdf::Box(p, {0.0f, 0.05f}, {0.34f, 0.1f}, 0.04f);
        },
        P::kWhite);
}

/// A thick arrow pointing along `side` (-1 left, +1 right).
void Steer(IconCanvas& c, float side) {
    const Shape arrow = [side](Vector2 p) {
        const Vector2 q(p.x * side, p.y);
        const float head = Sdf::Polygon(q, {{0.85f, 0.0f}, {0.1f, 0.62f}, {0.1f, -0.62f}});
        const float shaft = Sdf::Box(q, {-0.3f, 0.0f}, {0.5f, 0.24f}, 0.08f);
        return Sdf::Union(head, shaft);
    };
    Outlined(c, arrow, P::kWhite);
}

/// Painted on first use and shared by every world of the run: the pictures never change.
const IconSheet& Sheet() {
    constexpr int n = PedalIcons::kPixels;
    static const IconSheet sheet({
        {PedalIcons::kAccelerate, n, n, Accelerate},
        {PedalIcons::kBrake, n, n, Brake},
        {PedalIcons::kSteerLeft, n, n, [](IconCanvas& c) { Steer(c, -1.0f); }},
        {PedalIcons::kSteerRight, n, n, [](IconCanvas& c) { Steer(c, 1.0f); }},
    });
    return sheet;
}

} // namespace

void PedalIcons::Register(engine::SpriteLibrary& library) {
    Sheet().Register(library);
}

std::vector<std::string> PedalIcons::Names() {
    return Sheet().Names();
}

engine::Sprite PedalIcons::Of(const std::string& name) {
    return Sheet().Of(name);
}

} // namespace content
