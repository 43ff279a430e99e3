#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"

namespace hex::engine {
class Button;
class Image;
} // namespace hex::engine

namespace hex::rewards {

// A gift icon that advertises one of the maker's other apps (or, with showMoreDialog, opens
// the more-games list). Hidden until the install-reward board is ready; each press shows
// that app's promotion and rotates to another app.
class UIGiftIcon : public engine::Cloneable<UIGiftIcon> {
public:
    engine::Handle<engine::GameObject> uiGiftGo;
    engine::Handle<engine::Image> uiGift;
    engine::Handle<engine::Button> uiGiftBtn;
    bool showMoreDialog = false;
    bool hasShow = false;

    void UpdateGiftIcon();
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    // After every frame, so the icon appears in the frame the board became ready.
    void LateUpdate() override;
};

} // namespace hex::rewards
