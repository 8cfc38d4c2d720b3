#pragma once

#include "engine/math/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Texture;

/// A visual-effect graph as game code sees it: a name and the properties it exposes, each with its
/// kind and default. How the graph draws from them is the renderer's business. Shared by handle.
class VisualEffectAsset {
public:
    /// A property value; the alternative held is the property's kind.
    using Value = std::variant<float, int, bool, Vector2, Vector3, Vector4, std::shared_ptr<Texture>>;

    struct Property {
        std::string name;
        Value defaultValue;
    };

    VisualEffectAsset(std::string name, std::vector<Property> properties);

    const std::string& name() const { return name_; }
    const std::vector<Property>& properties() const { return properties_; }
    /// Position of the property in `properties()`, or -1 when the graph exposes no such name.
    int IndexOf(std::string_view name) const;

private:
    std::string name_;
    std::vector<Property> properties_;
};

} // namespace engine
