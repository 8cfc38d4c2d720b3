/*
 * Keeps named builder functions and turns a name into a new object tree. The three Instantiate
 * overloads go through Build, which finds the builder, runs it, and lets the overload's place
 * function set parent and pose before the result is returned.
 */
#include "engine/scene/Templates.h"

#include "engine/core/Errors.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

TemplateRegistry& TemplateRegistry::Get() {
    return World::Current().templates();
}

void TemplateRegistry::Register(std::string name, TemplateBuilder builder) {
    for (auto& entry : builders_) {
        if (entry.first == name) {
            // Replaced in place, so the name keeps its position in names().
            entry.second = std::move(builder);
            return;
        }
    }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool TemplateRegistry::Has(const std::string& name) const {
    return Find(name) != nullptr;
}

const TemplateBuilder* TemplateRegistry::Find(const std::string& name) const {
    for (const auto& entry : builders_) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::vector<std::string> TemplateRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& entry : builders_) {
        result.push_back(entry.first);
    }
    return result;
}

Template::operator bool() const {
    // HasCurrent comes before Current, so a Template can be tested while no World exists.
    return !name_.empty() && World::HasCurrent() && World::Current().templates().Has(name_);
}

namespace {

SceneObject* Build(const Template& source, const std::function<void(SceneObject&)>& place) {
    // An empty name is not looked up, which lets the error tell an unset template from an unknown
    // one.
    const TemplateBuilder* builder =
        source.name().empty() ? nullptr : World::Current().templates().Find(source.name());
    if (!builder) {
        throw MissingReferenceError(source.name().empty() ? "the template to copy is not set"
                                                          : "no template named '" + source.name() + "'");
    }
    // Opened before the builder and closed on return, so its span covers both construction and
    // place; the copy's Awake and OnEnable come after that.
    ConstructionScope scope;
    SceneObject* root = (*builder)();
    if (!root) {
        throw MissingReferenceError("template '" + source.name() + "' built nothing");
    }
    place(*root);
    return root;
}

} // namespace

SceneObject* Instantiate(const Template& source) {
    return Build(source, [](SceneObject&) {});
}

SceneObject* Instantiate(const Template& source, Transform* parent) {
    return Build(source, [parent](SceneObject& root) {
        if (parent) {
            root.transform()->SetParent(parent, false);
        }
    });
}

SceneObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return Build(source, [&](SceneObject& root) {
        // Attached first, so the given position and rotation are applied last and the change of
        // parent cannot alter them.
        if (parent) {
            root.transform()->SetParent(parent, false);
        }
        root.transform()->SetPositionAndRotation(position, rotation);
    });
}

} // namespace engine
