#pragma once

#include "engine/math/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

/// Builds a fresh object tree and returns its root.
using TemplateBuilder = std::function<SceneObject*()>;

/// Named factories of object trees ("prefabs").
class TemplateRegistry {
public:
    static TemplateRegistry& Get();

    void Register(std::string name, TemplateBuilder builder);
    bool Has(const std::string& name) const;
    /// nullptr when no template has that name.
    const TemplateBuilder* Find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::pair<std::string, TemplateBuilder>> builders_;
};

/// A field that names a template; empty (false) when unset or when no such template exists.
class Template {
public:
    Template() = default;
    Template(std::string name) : name_(std::move(name)) {}
    Template(const char* name) : name_(name) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const;
    bool operator==(const Template&) const = default;

private:
    std::string name_;
};

/// Builds a copy of the template. Awake/OnEnable of the copy run after it is fully built and
/// placed. Raises MissingReferenceError for an empty or unknown template.
SceneObject* Instantiate(const Template& source);
SceneObject* Instantiate(const Template& source, Transform* parent);
SceneObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

} // namespace engine
