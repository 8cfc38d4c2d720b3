#pragma once

#include "engine/core/World.h"
#include "engine/math/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader;
class Texture;

/// The current world's shaders by name and the global shader values. Reach it through Shader's
/// static functions; the renderer reads it whole.
class ShaderLibrary : public WorldService {
public:
    explicit ShaderLibrary(World&) {}

    static ShaderLibrary& Get();

    void Register(std::shared_ptr<Shader> shader);
    std::shared_ptr<Shader> Find(std::string_view name) const;

    std::map<std::string, float, std::less<>> globalFloats;
    std::map<std::string, Vector4, std::less<>> globalVectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> globalTextures;

private:
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders_;
};

} // namespace engine
