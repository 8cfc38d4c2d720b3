#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

/// A fresh headless world per test, stepped with a known frame time.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// Lifecycle journal for Probe components; declared first so it outlives the world.
    std::vector<std::string> journal;
    engine::World world;

    void Frame(float seconds = kFrame) { world.Step(seconds); }
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            world.Step(seconds);
        }
    }
    void Simulate(float seconds) { world.Simulate(seconds, kFrame); }
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return parent ? engine::SceneObject::Create(name, parent) : engine::SceneObject::Create(name);
    }
};

/// Records every lifecycle call as "name:Hook" into a shared journal.
class Probe : public engine::Component {
public:
    explicit Probe(std::vector<std::string>* journal, std::string label = {})
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::string label() const { return label_.empty() ? name() : label_; }

private:
    void Note(const char* hook) { journal_->push_back(label() + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string label_;
};

} // namespace testing_support
