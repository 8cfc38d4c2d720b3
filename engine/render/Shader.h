#pragma once

#include "engine/math/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

/// A surface program known by name, with the list of material properties it declares. Materials
/// built from it answer HasProperty from that list. Shaders are registered in the current world when
/// created, so Shader::Find sees exactly the shaders the running content made.
class Shader {
public:
    enum class PropertyType { Float, Range, Int, Color, Vector, Texture };

    /// One declared property. Float, Range and Int defaults sit in `defaultValue.x`; textures have none.
    struct Property {
        std::string name;
        PropertyType type = PropertyType::Float;
        Vector4 defaultValue{0.0f};
    };

    /// Opaque geometry draws in queue 2000, transparent surfaces usually in 3000.
    static constexpr int kGeometryQueue = 2000;

    /// Creates a shader and registers it in the current world under `name`, replacing an earlier one.
    static std::shared_ptr<Shader> Create(std::string name, std::vector<Property> properties,
                                          int renderQueue = kGeometryQueue);
    /// The registered shader of that name, or null.
    static std::shared_ptr<Shader> Find(std::string_view name);

    Shader(std::string name, std::vector<Property> properties, int renderQueue);

    const std::string& name() const { return name_; }
    int renderQueue() const { return renderQueue_; }
    const std::vector<Property>& properties() const { return properties_; }
    /// The declared property of that name, or null.
    const Property* FindProperty(std::string_view name) const;

    // Values every material can read by name, such as the wind that vegetation shaders share.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
    /// 0 when never set.
    static float GetGlobalFloat(std::string_view name);
    /// Zero when never set.
    static Vector4 GetGlobalVector(std::string_view name);
    /// Transparent black when never set.
    static Color GetGlobalColor(std::string_view name);
    /// Null when never set.
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);

private:
    std::string name_;
    std::vector<Property> properties_;
    int renderQueue_;
};

} // namespace engine
