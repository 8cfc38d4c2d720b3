/*
 * Supplies four ready-made shaders, each looked up by name first and created only if the lookup
 * finds nothing. The lit ones start from one shared property list; the burnable one extends it.
 * SurfaceParams later reads materials under these same property names, so names, queues and
 * defaults here must stay in step with what it looks for.
 */
#include "engine/render/StandardShaders.h"

#include "engine/render/FirePropertyNames.h"
#include "engine/render/Shader.h"

#include <string>
#include <vector>

namespace engine {
namespace {

using Type = Shader::PropertyType;

// Returns a fresh vector on each call, so Burnable can append to its copy without changing the
// other shaders.
std::vector<Shader::Property> LitProperties() {
    // Scalars travel in a Vector4 too: Vector4(0.2f) puts 0.2 in all four components.
    return {{"_Color", Type::Color, Vector4(1.0f)},
            {"_MainTex", Type::Texture, Vector4(0.0f)},
            {"_EmissionColor", Type::Color, Vector4(0.0f, 0.0f, 0.0f, 1.0f)},
            {"_Glossiness", Type::Range, Vector4(0.2f)}};
}

// The properties and queue matter only when the name is still free; a shader already found under
// it is returned as it is, whatever it declares.
std::shared_ptr<Shader> FindOrCreate(const char* name, std::vector<Shader::Property> properties, int queue) {
    if (std::shared_ptr<Shader> existing = Shader::Find(name)) {
        return existing;
    }
    return Shader::Create(name, std::move(properties), queue);
}

} // namespace

std::shared_ptr<Shader> StandardShaders::Standard() {
    return FindOrCreate(kStandard, LitProperties(), Shader::kGeometryQueue);
}

std::shared_ptr<Shader> StandardShaders::Transparent() {
    // 3000 lies above the 2500 limit in SurfaceParams, which is what makes a material using this
    // queue draw blended.
    return FindOrCreate(kTransparent, LitProperties(), 3000);
}

std::shared_ptr<Shader> StandardShaders::Unlit() {
    // SurfaceParams recognises unlit shaders by the name prefix "Unlit", so renaming this one
    // would bring the lights back.
    return FindOrCreate(kUnlit,
                        {{"_Color", Type::Color, Vector4(1.0f)}, {"_MainTex", Type::Texture, Vector4(0.0f)}},
                        Shader::kGeometryQueue);
}

std::shared_ptr<Shader> StandardShaders::Burnable() {
    std::vector<Shader::Property> properties = LitProperties();
    properties.insert(properties.end(),
                      {{burnable_shader::kFireOrigin, Type::Vector, Vector4(0.0f)},
                       {burnable_shader::kFireSpread, Type::Float, Vector4(0.0f)},
                       {burnable_shader::kFireBright, Type::Range, Vector4(0.0f)},
                       {burnable_shader::kCharredWoodBlend, Type::Range, Vector4(0.0f)},
                       {burnable_shader::kFireColor, Type::Color, Vector4(0.95f, 0.47f, 0.04f, 1.0f)},
                       {burnable_shader::kFireMaxBrightness, Type::Float, Vector4(1.0f)},
                       {burnable_shader::kFireMinBrightness, Type::Float, Vector4(0.02f)},
                       {burnable_shader::kVoronoiMove, Type::Float, Vector4(1.0f)}});
    return FindOrCreate(kBurnable, std::move(properties), Shader::kGeometryQueue);
}

} // namespace engine
