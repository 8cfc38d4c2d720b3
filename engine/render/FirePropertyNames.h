#pragma once

namespace engine {

/// The names a fire-effect graph exposes: the fire writes them, the renderer reads them and every
/// fire graph (StandardEffects::Fire) declares them. Content made elsewhere relies on these exact
/// spellings, so they are never built from pieces.
namespace fire_effect {

/// 3-vector: centre of the sphere the flames may burn in (the world fire origin).
inline constexpr const char* kSpreadCenter = "Spread_center";
/// Float: radius of that sphere.
inline constexpr const char* kSpreadRadius = "Spread_radius";
/// 3-vector: size of the burning box in world units.
inline constexpr const char* kBoxSize = "Box_size";
/// 3-vector: world centre of the burning box (or the mesh point).
inline constexpr const char* kBoxCenter = "Box_center";
/// 3-vector: the box's world rotation, Euler degrees in [0, 360).
inline constexpr const char* kRotation = "Rotation";
/// Float: radius of the sphere water has put out, where no flames show.
inline constexpr const char* kPutOutAreaRadius = "PutOutArea_radius";
/// 3-vector: centre of that sphere.
inline constexpr const char* kPutOutAreaCenter = "PutOutArea_center";
/// 3-vector: where the last water dose hit.
inline constexpr const char* kSteamPos = "SteamPos";
/// Event: a puff of steam at the steam position.
inline constexpr const char* kSteamBurst = "SteamBurst";
/// 3-vector: wind velocity bending the flames.
inline constexpr const char* kWindForce = "WindForce";
/// Float: 1 while burning, falling to 0 over the burn-out.
inline constexpr const char* kBurnOutMultiplier = "BurnOutMultiplier";
/// Float: 1 for a fire no water has reached, falling to 0 as its put-out area nears the threshold.
inline constexpr const char* kFireStrength = "FireStrength";
/// Float: how many flame particles, as a multiple of the graph's own.
inline constexpr const char* kFireParticleMultiplier = "FireParticleMultiplier";
/// Float: flame height.
inline constexpr const char* kFlameLength = "FlameLength";
/// Float: speed of the flames' motion.
inline constexpr const char* kFlameSpeed = "FlameSpeed";
/// Float: how much the flames flicker.
inline constexpr const char* kFlameLiveliness = "FlameLiveliness";
/// Float: how strongly the wind bends the flames.
inline constexpr const char* kWindMultiplier = "WindMultiplier";
/// Float: speed of the flicker.
inline constexpr const char* kFlameLivelinessSpeed = "FlameLivelinessSpeed";
/// 2-vector: range the flame area's size varies over.
inline constexpr const char* kSizeChangeRange = "SizeChangeRange";
/// 2-vector: seconds between flame bursts, least and most.
inline constexpr const char* kBurstDelayRange = "BurstDelayRange";
/// 4-vector: HDR flame colour.
inline constexpr const char* kFlameColor = "FlameColor";
/// Float: how much of the flame colour blends into the flames' own.
inline constexpr const char* kFlameColorBlend = "FlameColorBlend";
/// 4-vector: HDR smoke colour.
inline constexpr const char* kSmokeColor = "SmokeColor";
/// Float: smoke opacity.
inline constexpr const char* kSmokeAlpha = "SmokeAlpha";
/// Float: how much smoke, as a multiple of the graph's own.
inline constexpr const char* kSmokeVFXMultiplier = "SmokeVFXMultiplier";

} // namespace fire_effect

/// The properties of the burnable surface shader (StandardShaders::Burnable) that the fire drives
/// on a burning object's materials and the renderer reads back.
namespace burnable_shader {

/// Vector: world fire origin (fourth component 0).
inline constexpr const char* kFireOrigin = "Fire_origin";
/// Float: radius of the glowing sphere around the origin.
inline constexpr const char* kFireSpread = "Fire_spread";
/// Range 0..1: current glow.
inline constexpr const char* kFireBright = "Fire_bright";
/// Range 0..1: charring, fresh to charred.
inline constexpr const char* kCharredWoodBlend = "Charred_wood_blend";
/// Colour: glow colour.
inline constexpr const char* kFireColor = "Fire_color";
/// Float: glow strength at full brightness.
inline constexpr const char* kFireMaxBrightness = "Fire_max_brightness";
/// Float: glow strength at no brightness.
inline constexpr const char* kFireMinBrightness = "Fire_min_brightness";
/// Float: speed of the moving glow pattern.
inline constexpr const char* kVoronoiMove = "Voronoi_move";

} // namespace burnable_shader

} // namespace engine
