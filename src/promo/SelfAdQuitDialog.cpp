/*
 * Shows the quit dialog in two steps: it opens with uiChild hidden, and LoadPicture brings uiChild
 * back once the promoted picture has loaded or failed. pictureShown ties the picture to its link,
 * so a press opens the store page only for a picture really on show.
 */
#include "promo/SelfAdQuitDialog.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/WebClient.h"
#include "platform/engine/ui/Image.h"
#include "ads/AdSdk.h"
#include "promo/PromoPicture.h"

namespace hex::promo {

namespace Log = engine::Log;

void SelfAdQuitDialog::RemapReferences(const engine::CloneMap& map) {
    SelfAdDialog::RemapReferences(map);
    map.Remap(uiMoreBtn);
    map.Remap(uiExitBtn);
    map.Remap(uiChild);
}

void SelfAdQuitDialog::SetAd(SelfAdUnit unit) {
    SelfAdDialog::SetAd(std::move(unit));
    // The old picture may still be on the image, and a press on it must not open the new unit's
    // link.
    pictureShown = false;
}

void SelfAdQuitDialog::ShowQuitDialog(ui::Callback cb) {
    closeCb = std::move(cb);
    Show(true, nullptr, nullptr);
    if (engine::GameObject* child = uiChild.Get())
        child->SetActive(false);
    StartRoutine(LoadPicture());
}

engine::Routine SelfAdQuitDialog::LoadPicture() {
    engine::Image* image = uiAdImage.Get();
    pictureShown = false;
    if (adUnit && image) {
        std::unique_ptr<engine::WebRequest> request =
            GetEngine().GetWeb().Get(PictureAddress(adUnit->texutre));
        while (!request->IsDone())
            co_await engine::NextFrame();
        // Looked up again because the image may have gone during the wait; if so, pictureShown
        // stays false.
        image = uiAdImage.Get();
        pictureShown = image && ShowLoadedPicture(*image, *request);
    }
    // Without its own picture the area shows nothing, rather than another app's picture.
    if (image)
        image->GetGameObject().SetActive(pictureShown);
    // Reached with or without a unit or picture, so a failed load does not leave the dialog
    // without its content.
    if (engine::GameObject* child = uiChild.Get())
        child->SetActive(true);
    Show(true, nullptr, nullptr);
}

void SelfAdQuitDialog::OnExitBtn() {
    Close(true, true, nullptr);
    ads::AdSdk::Instance()->SentToBack();
}

void SelfAdQuitDialog::onCancelBtn() {
    Close(true, true, nullptr);
}

void SelfAdQuitDialog::OnMoreBtn() {
    // The list is asked for in the callback given to Close, not at once, so that it follows the
    // closing of this dialog.
    Close(true, true, [] { ads::AdSdk::Instance()->ShowMore(); });
}

void SelfAdQuitDialog::OnAdClick() {
    if (adUnit && pictureShown)
        GetEngine().GetApplication().OpenURL(adUnit->url);
}


} // namespace hex::promo
