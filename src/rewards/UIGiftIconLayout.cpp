/*
 * Assembles the gift icon as two nested objects. The outer one carries the UIGiftIcon component
 * and stays active, so its LateUpdate keeps running; the inner one holds the plate, button,
 * picture and badge, and is what gets hidden and shown.
 */
#include "rewards/UIGiftIconLayout.h"

#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "rewards/UIGiftIcon.h"

namespace hex::rewards {

UIGiftIcon& BuildUIGiftIcon(engine::Engine& e, engine::Transform& parent, engine::Vector2 at,
                            bool showMoreDialog) {
    engine::Scene& scene = e.GetScene();
    engine::GameObject& root = scene.CreateGameObject("UIGiftIcon", &parent);
    root.Rect().anchoredPosition = at;
    root.Rect().SetSize({132, 132});
    engine::GameObject& shown = scene.CreateGameObject("uiGiftGo", &root.GetTransform());
    shown.Rect().SetSize({132, 132});
    auto& plate = shown.AddComponent<engine::Image>();
    plate.sprite = e.GetSprites().Get("UI", "g_badge_number");
    auto& button = shown.AddComponent<engine::Button>();
    engine::GameObject& picture = scene.CreateGameObject("uiGift", &shown.GetTransform());
    picture.Rect().SetSize({100, 100});
    auto& image = picture.AddComponent<engine::Image>();
    // In promotion mode the logo is what shows until UIGiftIcon has loaded the app's own icon;
    // with showMoreDialog the gift picture stays.
    image.sprite = e.GetSprites().Get("UI", showMoreDialog ? "g_gift" : "g_hex_logo");
    // The picture and the badge ignore presses, so a tap on them reaches the button on the plate
    // behind.
    image.raycastTarget = false;
    engine::GameObject& badge = scene.CreateGameObject("Badge", &shown.GetTransform());
    badge.Rect().anchoredPosition = {44, 44};
    badge.Rect().SetSize({56, 56});
    auto& gift = badge.AddComponent<engine::Image>();
    gift.sprite = e.GetSprites().Get("UI", "g_gift");
    gift.raycastTarget = false;

    auto& icon = root.AddComponent<UIGiftIcon>();
    icon.uiGiftGo = &shown;
    icon.uiGift = &image;
    icon.uiGiftBtn = &button;
    icon.showMoreDialog = showMoreDialog;
    // Hidden here as well as in Awake, so the plate is not visible before Awake has run.
    shown.SetActive(false);
    return icon;
}

} // namespace hex::rewards
