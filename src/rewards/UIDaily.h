#pragma once

#include "data/DataGameModeSave.h"
#include "platform/engine/scene/Handle.h"
#include "ui/dialog/UIDialog.h"

#include <vector>

namespace hex::engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace hex::engine

namespace hex::rewards {

// The three levels of the day (easy, normal, hard), each playable for hints; the harder two
// open at 60 and 120 stars of the normal family.
class UIDaily : public engine::Cloneable<UIDaily, ui::UIDialog> {
public:
    static constexpr int kNormalStars = 60;
    static constexpr int kHardStars = 120;

    engine::Handle<engine::Text> mStarTxt;
    std::vector<engine::Handle<engine::Button>> mModeBtn;
    std::vector<engine::Handle<engine::GameObject>> mModeLock;
    std::vector<engine::Handle<engine::Text>> mModeText;
    std::vector<engine::Handle<engine::GameObject>> mModeChecked;

    // The record of daily mode 26 (easy), 27 (normal) or 28 (hard), as the dialog builds it.
    static data::DataGameModeSave ModeRecord(int id);

    data::DataGameModeSave DailyEasyMode;
    data::DataGameModeSave DailyNormalMode;
    data::DataGameModeSave DailyHardMode;

    void CreatItem() override;
    void BeforeShow() override;
    void AfterShow() override;
    void DoClose() override;
    void DailyEasy();
    void DailyNormal();
    void DailyHard();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The back key, only while no pop-up is open over the screen.
    void Update() override;

private:
    void Play(data::DataGameModeSave& mode, std::optional<data::DataGameLevelSave>& task);
};

// The daily screen under the canvas, inactive until shown.
UIDaily& BuildUIDaily(engine::Engine& engine, engine::Transform& canvas);

} // namespace hex::rewards
