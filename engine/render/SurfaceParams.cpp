/*
 * Turns a material into the plain values the renderer draws with. Each value is looked up under
 * several alternative names in order of priority, and falls back to a default when none of them is
 * present. SurfaceParams::From drives the lookups through the small helpers above it, then derives
 * the transparent, unlit and burnable flags from the queue, the shader's name and the properties
 * found.
 */
#include "engine/render/SurfaceParams.h"

#include "engine/render/FirePropertyNames.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <array>
#include <string_view>

namespace engine {
namespace {

// The comparison is strict: queue 2500 still draws opaque, 2501 blended.
constexpr int kTransparentAbove = 2500;

// Returns a pointer into `names`, valid only while that array lives, or null when no name fits.
// With "_BaseColor" set on the material and "_Color" merely declared by its shader, the first pass
// skips "_Color" and picks "_BaseColor".
template <std::size_t N>
const std::string_view* PickColorName(const Material& material,
                                      const std::array<std::string_view, N>& names) {
    // A value the content set wins over one the shader merely declares.
    for (const std::string_view& name : names) {
        if (material.vectors().find(name) != material.vectors().end()) {
            return &name;
        }
    }
    // Reached only when the material sets none of the names, so now a declared default will do.
    for (const std::string_view& name : names) {
        if (material.HasColor(name)) {
            return &name;
        }
    }
    return nullptr;
}

// A temporary array is fine for `names`, because the picked pointer is used before this call
// returns.
template <std::size_t N>
Color ReadColor(const Material& material, const std::array<std::string_view, N>& names,
                const Color& fallback) {
    const std::string_view* name = PickColorName(material, names);
    return name ? material.GetColor(*name) : fallback;
}

// A single pass, unlike the colours: the first name that is either set or declared wins, so the
// array's order alone decides.
template <std::size_t N>
float ReadFloat(const Material& material, const std::array<std::string_view, N>& names, float fallback) {
    for (const std::string_view& name : names) {
        if (material.floats().find(name) != material.floats().end() || material.HasFloat(name)) {
            return material.GetFloat(name);
        }
    }
    return fallback;
}

float ReadFloat(const Material& material, std::string_view name, float fallback) {
    return ReadFloat(material, std::array<std::string_view, 1>{name}, fallback);
}

} // namespace

SurfaceParams SurfaceParams::From(const Material* source) {
    SurfaceParams surface;
    // Without a material the member defaults stand: a white, opaque, lit surface.
    if (!source) {
        return surface;
    }
    const Material& material = *source;
    constexpr std::array<std::string_view, 3> kMainColor{"_Color", "_BaseColor", "_MainColor"};
    constexpr std::array<std::string_view, 1> kEmission{"_EmissionColor"};
    constexpr std::array<std::string_view, 2> kTexture{"_MainTex", "_BaseMap"};
    constexpr std::array<std::string_view, 2> kSmoothness{"_Glossiness", "_Smoothness"};

    surface.mainColor = ReadColor(material, kMainColor, Color::White());
    surface.emission = ReadColor(material, kEmission, Color::Black());
    for (const std::string_view& name : kTexture) {
        // A name that yields no texture is passed over, so "_BaseMap" is used when "_MainTex" is
        // empty. Tiling and offset are read under the name that gave the texture, since each name
        // has its own.
        if (std::shared_ptr<Texture> texture = material.GetTexture(name)) {
            const Vector2 scale = material.GetTextureScale(name);
            const Vector2 offset = material.GetTextureOffset(name);
            surface.mainTexture = std::move(texture);
            surface.textureTransform = {scale.x, scale.y, offset.x, offset.y};
            break;
        }
    }
    // The field's own default serves as the fallback, which keeps the number in one place, the
    // struct.
    surface.smoothness = ReadFloat(material, kSmoothness, surface.smoothness);
    surface.transparent = material.renderQueue() > kTransparentAbove;
    const Shader* shader = material.shader().get();
    surface.unlit = shader && shader->name().starts_with("Unlit");
    // Both properties are required, because the burn is a sphere that needs a centre and a radius.
    // The shader's name plays no part, so content shaders can burn too.
    surface.burnable = material.HasProperty(burnable_shader::kFireOrigin) &&
                       material.HasProperty(burnable_shader::kFireSpread);
    if (surface.burnable) {
        Burn& burn = surface.burn;
        // The origin is stored as a four-component vector; the conversion drops w.
        burn.origin = Vector3(material.GetVector(burnable_shader::kFireOrigin));
        burn.spread = ReadFloat(material, burnable_shader::kFireSpread, burn.spread);
        burn.bright = ReadFloat(material, burnable_shader::kFireBright, burn.bright);
        burn.charred = ReadFloat(material, burnable_shader::kCharredWoodBlend, burn.charred);
        burn.color =
            ReadColor(material, std::array<std::string_view, 1>{burnable_shader::kFireColor}, burn.color);
        burn.minBrightness = ReadFloat(material, burnable_shader::kFireMinBrightness, burn.minBrightness);
        burn.maxBrightness = ReadFloat(material, burnable_shader::kFireMaxBrightness, burn.maxBrightness);
        burn.voronoiMove = ReadFloat(material, burnable_shader::kVoronoiMove, burn.voronoiMove);
    }
    return surface;
}

} // namespace engine
