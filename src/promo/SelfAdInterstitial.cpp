/*
 * Shows one promoted app full screen, with its picture, a random tag and a link to the store.
 * Showing has two stages: the dialog opens with picture, tag and close button hidden, then
 * LoadPicture reads the cached file and reveals them, or closes the dialog if that fails. SetAd
 * has to come first for a picture to be loaded.
 */
#include "promo/SelfAdInterstitial.h"

#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/WebClient.h"
#include "platform/engine/ui/Image.h"
#include "promo/PromoPicture.h"
#include "utils/Utils.h"

namespace hex::promo {

namespace Log = engine::Log;

void SelfAdInterstitial::ShowAdInterstitial(ui::Callback onClose) {
    closeCb = std::move(onClose);
    Show(true, nullptr, nullptr);
    for (auto* image : {uiAdImage.Get(), uiAdTag.Get()})
        if (image)
            image->GetGameObject().SetActive(false);
    if (engine::Button* close = uiCloseBtn.Get())
        close->GetGameObject().SetActive(false);
    Log::Info("SetAd ShowAdInterstitial 2");
    StartRoutine(LoadPicture());
}

// Without a unit the loading is skipped and the parts are revealed as they are.
engine::Routine SelfAdInterstitial::LoadPicture() {
    if (adUnit) {
        std::unique_ptr<engine::WebRequest> request =
            GetEngine().GetWeb().Get(PictureAddress(adUnit->texutre));
        while (!request->IsDone())
            co_await engine::NextFrame();
        // Handles are resolved after the wait, since the image may have gone while the routine was
        // suspended.
        engine::Image* image = uiAdImage.Get();
        if (!image || !ShowLoadedPicture(*image, *request)) {
            // Another app's old picture must not stand for this app's link.
            Log::Warning("SelfAdInterstitial: no picture for " + adUnit->assetName + "; closed");
            Close(false, false, nullptr);
            co_return;
        }
        // The index goes straight into appTagName, so Awake must have filled the list by now.
        int index = utils::Utils::GetRandomInt(static_cast<int>(appTagName.size()));
        Log::Info("appTagName.Count = " + std::to_string(appTagName.size()) +
                  ", index = " + std::to_string(index));
        if (engine::Image* tag = uiAdTag.Get())
            tag->sprite = GetEngine().GetSprites().GetByPath("Ads/" + appTagName[index]);
    }
    for (auto* image : {uiAdImage.Get(), uiAdTag.Get()})
        if (image)
            image->GetGameObject().SetActive(true);
    if (engine::Button* close = uiCloseBtn.Get())
        close->GetGameObject().SetActive(true);
    Show(true, nullptr, nullptr);
}

// Opens the link and leaves the dialog open.
void SelfAdInterstitial::OnAdClick() {
    if (adUnit)
        GetEngine().GetApplication().OpenURL(adUnit->url);
}

} // namespace hex::promo
