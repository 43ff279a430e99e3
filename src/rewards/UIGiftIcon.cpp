/*
 * Polls the ad SDK after each frame until its reward board is ready, then wires one button and
 * reveals the gift object. LateUpdate keeps calling UpdateGiftIcon until hasShow is set. From then
 * on, a press on a promoted app's icon runs it again to pick the next one.
 */
#include "rewards/UIGiftIcon.h"

#include "ads/AdSdk.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "promo/SelfAd.h"
#include "utils/Utils.h"

namespace hex::rewards {

void UIGiftIcon::RemapReferences(const engine::CloneMap& map) {
    map.Remap(uiGiftGo);
    map.Remap(uiGift);
    map.Remap(uiGiftBtn);
}

void UIGiftIcon::Awake() {
    if (engine::GameObject* go = uiGiftGo.Get())
        go->SetActive(false);
}

void UIGiftIcon::LateUpdate() {
    if (!hasShow && ads::AdSdk::Instance()->IsShowRewardBoard())
        UpdateGiftIcon();
}

void UIGiftIcon::UpdateGiftIcon() {
    engine::GameObject* go = uiGiftGo.Get();
    engine::Button* button = uiGiftBtn.Get();
    if (!go || !button)
        return;
    go->SetActive(false);
    hasShow = false;
    // Listeners accumulate, so the previous app's must go first, or one press would open both
    // promotions.
    button->onClick.RemoveAllListeners();
    if (showMoreDialog) {
        button->onClick.AddListener([] { ads::AdSdk::Instance()->ShowMore(); });
    } else {
        promo::SelfAd* catalogue = promo::SelfAd::Instance();
        std::shared_ptr<promo::SelfAdIconData> icon =
            catalogue ? catalogue->GetRandomIcon("", true) : nullptr;
        // With nothing to promote, the object stays hidden and hasShow stays false, so LateUpdate
        // tries again next frame.
        if (!icon)
            return;
        if (engine::Image* image = uiGift.Get())
            StartRoutine(utils::Utils::SetTexture(image, icon->iconUrl));
        engine::Handle<UIGiftIcon> self(this);
        button->onClick.AddListener([self, icon] {
            ads::AdSdk::Instance()->ShowSelfAd(*icon);
            if (UIGiftIcon* gift = self.Get())
                gift->UpdateGiftIcon();
        });
    }
    go->SetActive(true);
    hasShow = true;
}

} // namespace hex::rewards
