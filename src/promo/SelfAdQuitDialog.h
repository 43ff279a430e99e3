#pragma once

#include "platform/engine/scene/Handle.h"
#include "promo/SelfAdData.h"
#include "ui/UIDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace hex::engine {
class Image;
}

namespace hex::promo {

// The quit dialog with a promotion: exit sends the app to the background, cancel and close
// stay, the picture opens the promoted app's store page, "More games" opens the list.
class SelfAdQuitDialog : public engine::Cloneable<SelfAdQuitDialog, ui::UIDialog> {
public:
    engine::Handle<engine::Image> uiAdImage;
    engine::Handle<engine::Image> uiAdTag;
    engine::Handle<engine::Button> uiCloseBtn;
    engine::Handle<engine::Button> uiMoreBtn;
    std::vector<std::string> appTagName;
    ui::Callback closeCb;
    std::optional<SelfAdUnit> adUnit;
    engine::Handle<engine::Button> uiExitBtn;
    engine::Handle<engine::GameObject> uiChild;

    void SetAd(SelfAdUnit unit);
    void ShowQuitDialog(ui::Callback cb);
    void OnExitBtn();
    void onCancelBtn();
    void OnMoreBtn();
    void OnAdClick();
    void AfterClose() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Whether the picture of the current unit is shown (a press on it then opens the link).
    bool PictureShown() const { return pictureShown; }

protected:
    void Awake() override;

private:
    engine::Routine LoadPicture();

    bool pictureShown = false;
};

} // namespace hex::promo
