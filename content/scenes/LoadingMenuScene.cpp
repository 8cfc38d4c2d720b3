/*
 * Builds the start menu from code: a camera, a backdrop with the title, two buttons and the
 * network object behind the multiplayer one. Single player goes through the game manager,
 * multiplayer through the connection component created here. The manager is also given the button
 * group, so it can reach both buttons through one object.
 */
#include "content/scenes/LoadingMenuScene.h"

#include "content/menu/MenuWidgets.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/GameManager.h"
#include "game/services/NetworkConnectionManager.h"

namespace content {

void LoadingMenuScene::Build() {
    using W = MenuWidgets;
    // Lives until Build returns, so all the wiring below happens inside it.
    engine::ConstructionScope scope;
    engine::SceneObject::Create("Menu Camera")->AddComponent<engine::Camera>();
    engine::SceneObject* root = W::Canvas("Loading Menu", 0)->gameObject();
    W::Stretch(*W::Panel("Backdrop", root, W::kPanel)->gameObject());
    W::Place(*W::Label("Title", root, "FIREFIGHTER", 64.0f)->gameObject(), {0.5f, 0.7f}, {0, 0}, {900, 100});

    engine::SceneObject* buttons = W::Node("Buttons", root);
    W::Place(*buttons, {0.5f, 0.4f}, {0, 0}, {420, 200});
    engine::Button* single = W::Button("Single Player", buttons, "SINGLE PLAYER", W::kAccent);
    W::Place(*single->gameObject(), {0.5f, 1.0f}, {0, -40}, {400, W::kThumb + 16});
    // The manager is looked up at the click, not captured here, and without one the click does
    // nothing.
    single->onClick.AddListener([] {
        if (game::GameManager* manager = game::GameManager::Instance()) {
            manager->LoadSinglePlayer();
        }
    });
    engine::Button* multi = W::Button("Multiplayer", buttons, "MULTIPLAYER", W::kButton);
    W::Place(*multi->gameObject(), {0.5f, 0.0f}, {0, 40}, {400, W::kThumb + 16});
    W::Navigable(*root, single, nullptr);

    auto* connection = engine::SceneObject::Create("Network")->AddComponent<game::NetworkConnectionManager>();
    connection->BtnConnectMaster = multi;
    // The button keeps a Ref instead of a raw pointer and checks it at each click.
    multi->onClick.AddListener([connection = engine::Ref<game::NetworkConnectionManager>(connection)] {
        if (connection) {
            connection->OnClickConnectToRoom();
        }
    });

    // The menu is still built when there is no manager; only this hand-over is skipped.
    if (game::GameManager* manager = game::GameManager::Instance()) {
        manager->buttons = buttons;
    }
}

} // namespace content
