/*
 * Draws the HUD and menu pictures from signed distances and hands them out by name. Small factory
 * functions build shapes as closures, a painter per picture layers those shapes on an IconCanvas
 * from back to front, and Pictures pairs the painters with names and pixel sizes. Sheet turns that
 * list into one static IconSheet, which the public functions share, so whichever of them runs
 * first pays for the painting. In the painters y points up and the origin is the middle of the
 * canvas. The order of the Fill calls matters, because a later part covers the earlier ones.
 */
#include "content/art/IconSprites.h"

#include "content/art/IconCanvas.h"
#include "content/art/IconSheet.h"
#include "content/art/Sdf.h"
#include "content/models/Palette.h"

#include <cmath>
#include <numbers>

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using P = Palette;
using Shape = IconCanvas::Shape;

/// The outline every icon shares, so it stands out on white and on dark faces.
constexpr float kOutline = 0.07f;
// Also the colour of drawn details such as the clock's hands and the keyhole.
constexpr Color kInk = P::kNavy;
/// Button backgrounds are white and take their colour from the image; the rim is a shade darker.
const Color kRim{0.78f, 0.78f, 0.8f, 1.0f};
const Color kWaterBlue{0.2f, 0.55f, 0.95f, 1.0f};
const Color kGold{0.98f, 0.8f, 0.2f, 1.0f};
// Partly transparent, so a highlight lets the colour below it show through.
const Color kShine{1.0f, 1.0f, 1.0f, 0.55f};

Shape Grown(Shape shape, float by) {
    return [shape = std::move(shape), by](Vector2 p) { return shape(p) - by; };
}

// The closure owns both shapes, so results can be nested freely and outlive the arguments. Joined
// parts count as one silhouette: outlining the pair puts no dark line where they touch.
Shape Both(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return Sdf::Union(a(p), b(p)); };
}

/// Paints the outline of `silhouette` first, so the coloured parts drawn over it keep a dark edge.
void Outline(IconCanvas& canvas, const Shape& silhouette) {
    // `silhouette` has to contain each part that should get an edge; a part left out of it is
    // painted without one.
    canvas.Fill(Grown(silhouette, kOutline), kInk);
}

Shape CircleAt(Vector2 c, float r) {
    return [c, r](Vector2 p) { return Sdf::Circle(p, c, r); };
}
// `corner` rounds within `half` and doesn't enlarge the box. A corner equal to the smaller half
// extent turns the ends into half circles.
Shape BoxAt(Vector2 c, Vector2 half, float corner = 0.0f) {
    return [c, half, corner](Vector2 p) { return Sdf::Box(p, c, half, corner); };
}
// `r` is half the thickness. The caps are round, so two strokes that share an end point join in a
// smooth bend, as in Hose and Tick.
Shape Stroke(Vector2 a, Vector2 b, float r) {
    return [a, b, r](Vector2 p) { return Sdf::Segment(p, a, b, r); };
}
// The corners move into the closure, which reads them again for each point it is asked about.
Shape Poly(std::vector<Vector2> corners) {
    return [corners = std::move(corners)](Vector2 p) { return Sdf::Polygon(p, corners); };
}
/// The upper half of a circle standing on its centre line.
Shape Dome(Vector2 c, float r) {
    // `c.y - p.y` is negative above the centre line, so the intersection keeps only that half.
    // With the centre at -0.25, a point at height 0 gives -0.25 and may be inside, while one at
    // -0.5 gives 0.25 and is cut off.
    return [c, r](Vector2 p) { return Sdf::Intersect(Sdf::Circle(p, c, r), c.y - p.y); };
}
/// Short strokes fanning out above `c`, as light or sound spreading.
Shape Rays(Vector2 c, float from, float to, float width) {
    return [c, from, to, width](Vector2 p) {
        // Larger than any distance on the canvas, so the first stroke replaces it in the union.
        float d = 1e9f;
        // Angles run anticlockwise from +x, so 90 is straight up and the other four lie in
        // mirrored pairs, 27.5 degrees apart.
        for (const float degrees : {35.0f, 62.5f, 90.0f, 117.5f, 145.0f}) {
            const float a = degrees * std::numbers::pi_v<float> / 180.0f;
            const Vector2 dir(std::cos(a), std::sin(a));
            // The round caps add `width` at both ends: a ray from 0.62 to 0.86 with width 0.06
            // covers 0.56 to 0.92.
            d = Sdf::Union(d, Sdf::Segment(p, c + dir * from, c + dir * to, width));
        }
        return d;
    };
}

void Truck(IconCanvas& c) {
    const Shape body = BoxAt({-0.17f, -0.05f}, {0.6f, 0.3f}, 0.06f);
    // The cab's left side at x = 0.43 is the body's right side (-0.17 + 0.6), so the two read as
    // one red vehicle.
    const Shape cab = Poly({{0.43f, -0.35f}, {0.86f, -0.35f}, {0.86f, 0.02f}, {0.7f, 0.32f}, {0.43f, 0.32f}});
    const Shape ladder = BoxAt({-0.17f, 0.34f}, {0.55f, 0.05f}, 0.02f);
    const Shape beacon = BoxAt({0.6f, 0.37f}, {0.08f, 0.05f}, 0.02f);
    const Shape wheels = Both(CircleAt({-0.5f, -0.4f}, 0.19f), CircleAt({0.58f, -0.4f}, 0.19f));
    Outline(c, Both(Both(body, cab), Both(Both(ladder, beacon), wheels)));
    c.Fill(body, P::kFireRed);
    c.Fill(cab, P::kFireRed);
    c.Fill(BoxAt({-0.17f, -0.12f}, {0.6f, 0.04f}), P::kSafetyYellow);
    c.Fill(Poly({{0.52f, 0.02f}, {0.79f, 0.02f}, {0.66f, 0.25f}, {0.52f, 0.25f}}), P::kGlass);
    c.Fill(ladder, P::kChrome);
    c.Fill(beacon, P::kLightBlue);
    // The wheels come after the body and cab to cover their lower edge, and the hubs come last to
    // stay visible on the tyres.
    c.Fill(wheels, P::kTyre);
    c.Fill(Both(CircleAt({-0.5f, -0.4f}, 0.08f), CircleAt({0.58f, -0.4f}, 0.08f)), P::kChrome);
}

void Hose(IconCanvas& c) {
    const Shape hose = Both(Stroke({-0.3f, 0.0f}, {-0.62f, -0.18f}, 0.11f),
                            Stroke({-0.62f, -0.18f}, {-0.78f, -0.7f}, 0.11f));
    const Shape grip = BoxAt({-0.12f, 0.0f}, {0.2f, 0.14f}, 0.04f);
    const Shape tip = Poly({{0.06f, -0.14f}, {0.44f, -0.07f}, {0.44f, 0.07f}, {0.06f, 0.14f}});
    const Shape spray = Both(Both(CircleAt({0.64f, 0.0f}, 0.08f), CircleAt({0.78f, 0.22f}, 0.07f)),
                             Both(CircleAt({0.78f, -0.22f}, 0.07f), CircleAt({0.9f, 0.0f}, 0.06f)));
    Outline(c, Both(Both(hose, grip), Both(tip, spray)));
    c.Fill(hose, P::kFireRed);
    // The grip spans x from -0.32 to 0.08, so it hides the hose's round end at -0.3 and overlaps
    // the tip, which starts at 0.06. The overlap keeps the outline colour from showing between the
    // parts.
    c.Fill(grip, P::kSteel);
    c.Fill(tip, P::kChrome);
    c.Fill(spray, kWaterBlue);
}

// The triangle's lower corners are about 0.52 from the circle's centre (the root of 0.45² +
// 0.26²), which is the radius, so its sides meet the round part without a step.
Shape DropShape() {
    return Both(CircleAt({0.0f, -0.22f}, 0.52f), Poly({{-0.45f, 0.04f}, {0.0f, 0.86f}, {0.45f, 0.04f}}));
}

void Water(IconCanvas& c) {
    const Shape drop = DropShape();
    Outline(c, drop);
    c.Fill(drop, kWaterBlue);
    c.Fill(CircleAt({-0.2f, -0.3f}, 0.13f), kShine);
}

void Siren(IconCanvas& c) {
    const Shape dome = Dome({0.0f, -0.25f}, 0.48f);
    // The top of the base, -0.38 + 0.13 = -0.25, is the dome's flat side; moving one means moving
    // the other.
    const Shape base = BoxAt({0.0f, -0.38f}, {0.62f, 0.13f}, 0.04f);
    // The rays begin 0.08 from the dome once their caps are counted. That is less than two
    // outlines of 0.07, so the gap is filled with the dark colour.
    const Shape rays = Rays({0.0f, -0.25f}, 0.62f, 0.86f, 0.06f);
    Outline(c, Both(Both(dome, base), rays));
    c.Fill(rays, P::kSafetyYellow);
    c.Fill(dome, P::kLightRed);
    c.Fill(CircleAt({-0.18f, -0.02f}, 0.1f), kShine);
    c.Fill(base, P::kSteel);
}

void Flashers(IconCanvas& c) {
    const Shape bar = BoxAt({0.0f, -0.3f}, {0.85f, 0.12f}, 0.05f);
    // Both domes stand on the bar's top edge, -0.3 + 0.12 = -0.18.
    const Shape red = Dome({-0.42f, -0.18f}, 0.32f);
    const Shape blue = Dome({0.42f, -0.18f}, 0.32f);
    const Shape rays =
        Both(Rays({-0.42f, -0.18f}, 0.42f, 0.58f, 0.05f), Rays({0.42f, -0.18f}, 0.42f, 0.58f, 0.05f));
    Outline(c, Both(Both(bar, rays), Both(red, blue)));
    // The rays go first, so domes and bar cover them where they overlap. The two fans cross in the
    // middle, which doesn't show because they share one fill.
    c.Fill(rays, P::kSafetyYellow);
    c.Fill(red, P::kLightRed);
    c.Fill(blue, P::kLightBlue);
    c.Fill(bar, P::kSteel);
}

void Station(IconCanvas& c) {
    const Shape roof = Poly({{-0.9f, 0.08f}, {0.0f, 0.82f}, {0.9f, 0.08f}});
    const Shape walls = BoxAt({0.0f, -0.36f}, {0.68f, 0.46f});
    Outline(c, Both(roof, walls));
    c.Fill(walls, P::kFireRed);
    // Walls reach up to 0.1 and the roof starts at 0.08; painting the roof second gives it a clean
    // lower edge over that overlap.
    c.Fill(roof, P::kDeepRed);
    c.Fill(BoxAt({0.0f, -0.5f}, {0.34f, 0.32f}, 0.04f), P::kWhite);
    for (int i = 0; i < 3; ++i) {
        // The lines fall at -0.32, -0.48 and -0.64, inside the white panel that spans -0.82 to
        // -0.18.
        c.Fill(BoxAt({0.0f, -0.32f - 0.16f * static_cast<float>(i)}, {0.34f, 0.015f}), P::kSteel);
    }
    c.Fill(CircleAt({0.0f, 0.32f}, 0.13f), P::kSafetyYellow);
}

void Pause(IconCanvas& c) {
    const Shape bars =
        Both(BoxAt({-0.28f, 0.0f}, {0.15f, 0.58f}, 0.07f), BoxAt({0.28f, 0.0f}, {0.15f, 0.58f}, 0.07f));
    Outline(c, bars);
    c.Fill(bars, P::kWhite);
}

void Play(IconCanvas& c) {
    const Shape arrow = Poly({{-0.4f, -0.62f}, {0.62f, 0.0f}, {-0.4f, 0.62f}});
    Outline(c, arrow);
    c.Fill(arrow, P::kWhite);
}

void ArrowDown(IconCanvas& c) {
    const Shape arrow = Both(BoxAt({0.0f, 0.36f}, {0.22f, 0.46f}, 0.04f),
                             Poly({{-0.62f, 0.0f}, {0.62f, 0.0f}, {0.0f, -0.78f}}));
    Outline(c, arrow);
    c.Fill(arrow, kGold);
}

// One drawing serves the gold and the silver coin. The face disc is 0.14 smaller than the edge
// disc below it, and what stays uncovered is the rim.
void Coin(IconCanvas& c, const Color& face, const Color& edge) {
    Outline(c, CircleAt({0.0f, 0.0f}, 0.82f));
    c.Fill(CircleAt({0.0f, 0.0f}, 0.82f), edge);
    c.Fill(CircleAt({0.0f, 0.0f}, 0.68f), face);
    c.Fill([](Vector2 p) { return Sdf::Ring(p, {0.0f, 0.0f}, 0.5f, 0.07f); }, edge);
    const std::vector<Vector2> star = Sdf::StarCorners({0.0f, -0.02f}, 0.34f, 0.15f);
    c.Fill(Poly(star), edge);
    c.Fill(CircleAt({-0.3f, 0.35f}, 0.1f), kShine);
}

void Star(IconCanvas& c) {
    const Shape star = Poly(Sdf::StarCorners({0.0f, -0.06f}, 0.92f, 0.4f));
    Outline(c, star);
    c.Fill(star, kGold);
    c.Fill(Poly(Sdf::StarCorners({0.0f, -0.06f}, 0.5f, 0.22f)), P::kSafetyYellow);
}

// Uses the same corners as Star, so swapping one picture for the other doesn't shift the outline.
// The copy shrunk by 0.12 leaves a lighter rim.
void StarEmpty(IconCanvas& c) {
    const Shape star = Poly(Sdf::StarCorners({0.0f, -0.06f}, 0.92f, 0.4f));
    Outline(c, star);
    c.Fill(star, P::kConcrete);
    c.Fill(Grown(star, -0.12f), P::kSlate);
}

void Clock(IconCanvas& c) {
    const Shape face = CircleAt({0.0f, 0.0f}, 0.8f);
    Outline(c, face);
    c.Fill(face, P::kWhite);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns, giving marks at 0, 90, 180 and 270 degrees.
        const float a = static_cast<float>(i) * 0.5f * std::numbers::pi_v<float>;
        const Vector2 dir(std::cos(a), std::sin(a));
        c.Fill(Stroke(dir * 0.56f, dir * 0.66f, 0.05f), kInk);
    }
    c.Fill(Stroke({0.0f, 0.0f}, {0.0f, 0.48f}, 0.06f), kInk);
    c.Fill(Stroke({0.0f, 0.0f}, {0.34f, -0.12f}, 0.06f), kInk);
    // Painted last and wider than the hands (0.1 against 0.06), so it hides the place where they
    // join.
    c.Fill(CircleAt({0.0f, 0.0f}, 0.1f), P::kFireRed);
}

// The map pins differ only in `color`. The triangle starts almost exactly on the circle's edge, so
// the sides run smoothly down to the tip at -0.92.
void Marker(IconCanvas& c, const Color& color) {
    const Shape pin =
        Both(CircleAt({0.0f, 0.26f}, 0.56f), Poly({{-0.49f, -0.02f}, {0.0f, -0.92f}, {0.49f, -0.02f}}));
    Outline(c, pin);
    c.Fill(pin, color);
    c.Fill(CircleAt({0.0f, 0.26f}, 0.22f), P::kWhite);
}

void Lock(IconCanvas& c) {
    // Outer and inner box differ by 0.15 in both half extents and in the corner radius, which
    // gives a band of even thickness. It is a closed loop down to -0.3; the body, whose top is at
    // 0.08, must be painted after it to hide the lower part.
    const Shape shackle = [](Vector2 p) {
        return Sdf::Subtract(Sdf::Box(p, {0.0f, 0.22f}, {0.42f, 0.52f}, 0.42f),
                             Sdf::Box(p, {0.0f, 0.22f}, {0.27f, 0.37f}, 0.27f));
    };
    const Shape body = BoxAt({0.0f, -0.36f}, {0.6f, 0.44f}, 0.1f);
    Outline(c, Both(shackle, body));
    c.Fill(shackle, P::kChrome);
    c.Fill(body, kGold);
    c.Fill(Both(CircleAt({0.0f, -0.26f}, 0.11f), BoxAt({0.0f, -0.46f}, {0.045f, 0.16f})), kInk);
}

void Close(IconCanvas& c) {
    const Shape cross = Both(Stroke({-0.52f, -0.52f}, {0.52f, 0.52f}, 0.13f),
                             Stroke({-0.52f, 0.52f}, {0.52f, -0.52f}, 0.13f));
    Outline(c, cross);
    c.Fill(cross, P::kWhite);
}

void Tick(IconCanvas& c) {
    const Shape tick =
        Both(Stroke({-0.6f, 0.02f}, {-0.18f, -0.46f}, 0.14f), Stroke({-0.18f, -0.46f}, {0.64f, 0.5f}, 0.14f));
    Outline(c, tick);
    c.Fill(tick, P::kLime);
}

void Heart(IconCanvas& c) {
    const Shape heart = Both(Both(CircleAt({-0.35f, 0.22f}, 0.42f), CircleAt({0.35f, 0.22f}, 0.42f)),
                             Poly({{-0.74f, 0.06f}, {0.0f, -0.82f}, {0.74f, 0.06f}}));
    Outline(c, heart);
    c.Fill(heart, P::kLightRed);
    c.Fill(CircleAt({-0.42f, 0.34f}, 0.12f), kShine);
}

void Oxygen(IconCanvas& c) {
    // The corner radius equals the half width, so the tank ends in full half circles.
    const Shape tank = BoxAt({-0.22f, -0.18f}, {0.34f, 0.62f}, 0.34f);
    const Shape valve = BoxAt({-0.22f, 0.56f}, {0.12f, 0.14f}, 0.03f);
    const Shape bubbles = Both(Both(CircleAt({0.5f, 0.34f}, 0.16f), CircleAt({0.62f, -0.08f}, 0.11f)),
                               CircleAt({0.44f, 0.68f}, 0.09f));
    Outline(c, Both(Both(tank, valve), bubbles));
    c.Fill(valve, P::kSteel);
    c.Fill(tank, P::kLightBlue);
    // As wide as the tank, and it doesn't stick out because it lies from -0.18 to -0.06, within
    // the tank's straight part (-0.46 to 0.1).
    c.Fill(BoxAt({-0.22f, -0.12f}, {0.34f, 0.06f}), P::kWhite);
    c.Fill(bubbles, kWaterBlue);
    c.Fill(Grown(bubbles, -0.05f), P::kWhite);
}

// The joystick parts, the ring and the button faces below skip Outline, unlike the icons above.
void JoystickBase(IconCanvas& c) {
    c.Fill(CircleAt({0.0f, 0.0f}, 0.94f), {1.0f, 1.0f, 1.0f, 0.45f});
    c.Fill([](Vector2 p) { return Sdf::Ring(p, {0.0f, 0.0f}, 0.92f, 0.08f); }, P::kWhite);
}

void JoystickHandle(IconCanvas& c) {
    c.Fill(CircleAt({0.0f, 0.0f}, 0.94f), kRim);
    c.Fill(CircleAt({0.0f, 0.0f}, 0.8f), P::kWhite);
}

void JoystickArrows(IconCanvas& c) {
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 0.5f * std::numbers::pi_v<float>;
        // `side` is `out` turned a quarter anticlockwise, so the same three corners give the arrow
        // in each direction: for i = 1, `out` is up and `side` points left.
        const Vector2 out(std::cos(a), std::sin(a)), side(-out.y, out.x);
        c.Fill(Poly({out * 0.96f, out * 0.78f + side * 0.14f, out * 0.78f - side * 0.14f}), P::kWhite);
    }
}

void Ring(IconCanvas& c) {
    // The width is split evenly about the radius, so the band runs from 0.66 to 0.94.
    c.Fill([](Vector2 p) { return Sdf::Ring(p, {0.0f, 0.0f}, 0.8f, 0.28f); }, P::kWhite);
}

// The rim is what the smaller white disc leaves uncovered: a width of 0.1 ends the white at 0.87,
// and 0.24 ends it at 0.73 for the thick blue rim of the water button when it is on.
void RoundFace(IconCanvas& c, const Color& rim, float rimWidth) {
    c.Fill(CircleAt({0.0f, 0.0f}, 0.97f), rim);
    c.Fill(CircleAt({0.0f, 0.0f}, 0.97f - rimWidth), engine::Color::White());
}

// Takes its extents from the canvas, so one painter serves each button width while the corner
// radius stays the same.
void RoundedButton(IconCanvas& c) {
    const Vector2 half = c.half() - Vector2(0.04f);
    c.Fill(BoxAt({0.0f, 0.0f}, half, 0.5f), kRim);
    // Moving the white part up by 0.04 makes the rim 0.14 thick below and 0.06 above, which looks
    // like a raised edge.
    c.Fill(BoxAt({0.0f, 0.04f}, half - Vector2(0.1f), 0.42f), engine::Color::White());
}

using Picture = IconSheet::Picture;

/// Widths of the rounded button backgrounds, as multiples of their height.
constexpr int kButtonAspects[] = {1, 2, 3, 5};

// Pictures and ButtonFor both build the name here, so a lookup matches what was registered: 3
// gives "Button 3x1".
std::string ButtonName(int aspect) {
    return "Button " + std::to_string(aspect) + "x1";
}

// Only lists the work; nothing is painted until IconSheet gets the list. Painters that need
// colours are wrapped in lambdas to fit the one-argument signature.
std::vector<Picture> Pictures() {
    const int s = IconSprites::kIconPixels;
    std::vector<Picture> pictures = {
        {IconSprites::kTruck, s, s, Truck},
        {IconSprites::kHose, s, s, Hose},
        {IconSprites::kWater, s, s, Water},
        {IconSprites::kSiren, s, s, Siren},
        {IconSprites::kFlashers, s, s, Flashers},
        {IconSprites::kStation, s, s, Station},
        {IconSprites::kPause, s, s, Pause},
        {IconSprites::kPlay, s, s, Play},
        {IconSprites::kGoldCoin, s, s, [](IconCanvas& c) { Coin(c, kGold, P::kWarning); }},
        {IconSprites::kSilverCoin, s, s, [](IconCanvas& c) { Coin(c, P::kChrome, P::kSteel); }},
        {IconSprites::kStar, s, s, Star},
        {IconSprites::kStarEmpty, s, s, StarEmpty},
        {IconSprites::kClock, s, s, Clock},
        {IconSprites::kLock, s, s, Lock},
        {IconSprites::kClose, s, s, Close},
        {IconSprites::kTick, s, s, Tick},
        {IconSprites::kHeart, s, s, Heart},
        {IconSprites::kOxygen, s, s, Oxygen},
        {IconSprites::kMarker, s, s, [](IconCanvas& c) { Marker(c, P::kConcrete); }},
        {IconSprites::kMarkerNew, s, s, [](IconCanvas& c) { Marker(c, P::kWarning); }},
        {IconSprites::kMarkerDone, s, s, [](IconCanvas& c) { Marker(c, P::kLime); }},
        {IconSprites::kMarkerGold, s, s, [](IconCanvas& c) { Marker(c, kGold); }},
        {IconSprites::kMarkerSite, s, s, [](IconCanvas& c) { Marker(c, IconSprites::kSiteColor); }},
        {IconSprites::kArrowDown, s, s, ArrowDown},
        {IconSprites::kJoystickBase, s, s, JoystickBase},
        {IconSprites::kJoystickHandle, s, s, JoystickHandle},
        {IconSprites::kJoystickArrows, s, s, JoystickArrows},
        {IconSprites::kCountdownRing, s, s, Ring},
        {IconSprites::kWaterOff, s, s, [](IconCanvas& c) { RoundFace(c, kRim, 0.1f); }},
        {IconSprites::kWaterOn, s, s, [](IconCanvas& c) { RoundFace(c, kWaterBlue, 0.24f); }},
        {IconSprites::kRoundButton, s, s, [](IconCanvas& c) { RoundFace(c, kRim, 0.1f); }},
    };
    // Height is fixed and width follows the aspect, so the 5x1 background is 320 by 64 pixels. A
    // new entry in kButtonAspects is picked up here and in ButtonFor without further changes.
    for (const int aspect : kButtonAspects) {
        pictures.push_back({ButtonName(aspect), aspect * IconSprites::kButtonPixels,
                            IconSprites::kButtonPixels, RoundedButton});
    }
    return pictures;
}

/// Painted on first use and shared by every world of the run: the pictures never change.
const IconSheet& Sheet() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together.
    static const IconSheet sheet(Pictures());
    return sheet;
}

} // namespace

void IconSprites::Register(engine::SpriteLibrary& library) {
    Sheet().Register(library);
}

std::vector<std::string> IconSprites::Names() {
    return Sheet().Names();
}

engine::Sprite IconSprites::Of(const std::string& name) {
    return Sheet().Of(name);
}

engine::Sprite IconSprites::ButtonFor(Vector2 size) {
    // A size with a zero or negative side counts as square, which also keeps the division and the
    // logarithm below defined.
    const float aspect = size.y > 0.0f && size.x > 0.0f ? size.x / size.y : 1.0f;
    int best = kButtonAspects[0];
    for (const int candidate : kButtonAspects) {
        // Comparing logarithms treats twice too wide and half as wide as equally far off. A 240 by
        // 100 button has aspect 2.4: it is 0.18 from 2 and 0.22 from 3, so it gets "Button 2x1".
        // On a tie the strict comparison keeps the narrower one.
        if (std::abs(std::log(aspect / static_cast<float>(candidate))) <
            std::abs(std::log(aspect / static_cast<float>(best)))) {
            best = candidate;
        }
    }
    return Of(ButtonName(best));
}

} // namespace content
