#pragma once

#include "promo/SelfAdDialog.h"

namespace hex::promo {

// The quit dialog with a promotion: exit sends the app to the background, cancel and close
// stay, the picture opens the promoted app's store page, "More games" opens the list.
class SelfAdQuitDialog : public engine::Cloneable<SelfAdQuitDialog, SelfAdDialog> {
public:
    engine::Handle<engine::Button> uiMoreBtn;
    engine::Handle<engine::Button> uiExitBtn;
    engine::Handle<engine::GameObject> uiChild;

    void SetAd(SelfAdUnit unit);
    void ShowQuitDialog(ui::Callback cb);
    void OnExitBtn();
    void onCancelBtn();
    void OnMoreBtn();
    void OnAdClick();
    void RemapReferences(const engine::CloneMap& map) override;

    // Whether the picture of the current unit is shown (a press on it then opens the link).
    bool PictureShown() const { return pictureShown; }

private:
    engine::Routine LoadPicture();

    bool pictureShown = false;
};

} // namespace hex::promo
