#pragma once

#include "support/TestWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace testing_support {

/// A world with a 1280x720 screen, a screen-space canvas at scale 1 and scripted input.
class UiWorld : public WorldTest {
protected:
    engine::ScriptedInput& script = world.Service<engine::InputSystem>().scripted();
    engine::SceneObject* canvasObject = MakeCanvas("Canvas");
    engine::Canvas* canvas = canvasObject->GetComponent<engine::Canvas>();

    engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject* object = Make(name);
        auto* made = object->AddComponent<engine::Canvas>();
        made->sortingOrder = sortingOrder;
        return object;
    }

    /// A rectangle of `size` whose pivot sits `position` from its parent's centre.
    engine::RectTransform* Rect(engine::SceneObject* object, engine::Vector2 position, engine::Vector2 size) {
        auto& rect = engine::RectTransform::Ensure(*object);
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return &rect;
    }

    /// An image widget laid out as Rect does.
    engine::SceneObject* Widget(const std::string& name, engine::SceneObject* parent,
                                engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject* object = Make(name, parent);
        Rect(object, position, size);
        object->AddComponent<engine::Image>();
        return object;
    }
};

} // namespace testing_support
