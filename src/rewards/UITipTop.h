#pragma once

#include "platform/engine/motion/Routine.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/UIPopup.h"

#include <optional>
#include <string>

namespace hex::rewards {

// The top tip: a win has opened a mode ("Brain Mode" for the rotate family). It closes
// itself after 4 s; its button leaves the level for that mode's menu, or home.
class UITipTop : public engine::Cloneable<UITipTop, ui::UIPopup> {
public:
    static constexpr const char* kBrainMode = "Brain Mode";
    static constexpr float kShowSeconds = 4;

    engine::Handle<engine::Text> mDesc;
    engine::Handle<engine::Button> mBtnGoToPlay;
    std::string mModeName;

    UITipTop() = default;
    UITipTop(const UITipTop& other);

    void SetDesc(const std::string& modename);
    void GoToBtn();

    void CreatItem() override;
    void BeforeShow() override;
    // Starts the self-close; the show callback is not run.
    void AfterShow() override;
    // The back key does not close the top tip.
    void DoClose() override {}
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine CloseLater();

    std::optional<engine::RoutineId> closeLater;
    bool going = false;
};

} // namespace hex::rewards
