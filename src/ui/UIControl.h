#pragma once

#include "data/DataGameModeSave.h"
#include "data/Define.h"
#include "data/WinRecord.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "ui/dialog/UIDialog.h"

#include <optional>
#include <string>
#include <string_view>

namespace hex::engine {
class AudioSource;
class GameObject;
} // namespace hex::engine
namespace hex::core {
class UIGame;
}
namespace hex::rewards {
class UITipQuit;
class UITipRate;
class UITipGetGift;
class UITipTop;
class UIDaily;
class UITipLock;
class UITipVideoUnavailable;
class UITipVideoOpen;
class UITipVideoAddHints;
class UITipNoDaimond;
class UITipGetBrainMode;
class UITipRotateGuide;
class UITipDragGuide;
class UITipScore;
} // namespace hex::rewards
namespace hex::promo {
class SelfAdInterstitial;
class UIMore;
} // namespace hex::promo
namespace hex::ads {
class AdBase;
}

namespace hex::ui {

class UILogin;
class UIHome;
class UIMenu;
class UIRotateMenu;
class UILevel;
class UIRotateLevel;
class UIOption;
class UIQuitWindow;

// The scene's root component: it brings the game up, holds every fixed screen and pop-up,
// the current selection (family, mode, level, daily level), the navigation between the
// screens, the music switch, the gate of the sound effects and the blink value of the hint
// highlights. Every other part reaches it through gUIControl.
class UIControl : public engine::Cloneable<UIControl> {
public:
    // The running controller, set when it is created.
    static inline UIControl* gUIControl = nullptr;

    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::AudioSource> mAudioSound;
    engine::Handle<engine::AudioSource> mAudioMusicNormal;
    engine::Handle<engine::AudioSource> mAudioMusicPlay;
    engine::Handle<UILogin> uiLogin;
    engine::Handle<UIHome> uihome;
    // The paged normal menu, or the list menu (both are UIMenus).
    engine::Handle<UIMenu> uimenu;
    engine::Handle<UIMenu> uirotatemenu;
    engine::Handle<UILevel> uilevel;
    engine::Handle<UIRotateLevel> uirotatelevel;
    engine::Handle<core::UIGame> uigame;
    engine::Handle<UIOption> uioption;
    engine::Handle<rewards::UITipQuit> uitipquit;
    engine::Handle<rewards::UITipRate> uiTipRate;
    engine::Handle<rewards::UITipGetGift> uiTipGetGift;
    engine::Handle<rewards::UITipTop> uiTipTop;
    engine::Handle<rewards::UIDaily> uiDaily;
    engine::Handle<UIQuitWindow> uiQuitWindow;
    engine::Handle<promo::SelfAdInterstitial> uiAdInterstitial;
    engine::Handle<rewards::UITipLock> uiTipLock;
    engine::Handle<rewards::UITipVideoUnavailable> uiTipVideoUnavailable;
    engine::Handle<rewards::UITipVideoOpen> uiTipVideoOpen;
    engine::Handle<rewards::UITipVideoAddHints> uiTipVideoAddHints;
    engine::Handle<promo::UIMore> uiMore;
    engine::Handle<rewards::UITipNoDaimond> uiTipNoDaimond;
    engine::Handle<rewards::UITipGetBrainMode> uiTipGetBrainMode;
    engine::Handle<rewards::UITipRotateGuide> uiTipRotateGuide;
    engine::Handle<rewards::UITipDragGuide> uiTipDragGuide;
    data::DataGameModeSave mPresentMode;
    int mPresentLevelId = 1;
    core::Define::GameMode gameMode = core::Define::GameMode::normal;
    // The daily level being played: the player store's own task record, so a win recorded
    // through the store is seen here; nullptr outside daily play.
    data::DataGameLevelSave* mDailyLevel = nullptr;
    // The record a direct start of a daily level (--play daily) plays on.
    data::DataGameLevelSave directDailyLevel;
    bool mAlphaRise = true;
    float mAlpha = 0;
    core::Define::DeviceType deviceType = core::Define::DeviceType::phone;
    // Read from the ad controller each frame; not kept beyond it.
    ads::AdBase* currentVideo = nullptr;
    engine::Handle<rewards::UITipScore> mTipScore;
    // The last win of a normal or rotate level, recorded when it was seen; its result
    // pop-ups show it.
    std::optional<data::WinRecord> mLastWin;

    UIControl() = default;
    UIControl(const UIControl&) = default;
    ~UIControl() override;

    // Navigation: each shows its dialog with these arguments (UIDialog::Show).
    void ShowMenu(bool playAni, UIDialog* last, Callback callback);
    void ShowRotateMenu(bool playAni, UIDialog* last, Callback callback);
    void ShowLevel(bool playAni, UIDialog* last, Callback callback);
    void ShowRotateLevel(bool playAni, UIDialog* last, Callback callback);
    void ShowGame(bool playAni, UIDialog* last, Callback callback);
    void ShowOption(bool playAni, UIDialog* last, Callback callback);
    void ShowTipQuit(bool playAni, UIDialog* last, Callback callback);
    void ShowTipLock(bool playAni, UIDialog* last, Callback callback);
    void ShowTipVideoUnavailable(bool playAni, UIDialog* last, Callback callback);
    void ShowTipVideoOpen(bool playAni, UIDialog* last, Callback callback);
    void ShowTipVideoAddHints(bool playAni, UIDialog* last, Callback callback);
    void ShowTipRotateGuide(bool playAni, UIDialog* last, Callback callback);
    void ShowTipDragGuide(bool playAni, UIDialog* last, Callback callback);
    void ShowTipGetBrainMode(bool playAni, UIDialog* last, Callback callback);
    void ShowQuitWindow(bool playAni, UIDialog* last, Callback callback);
    // The more-games list from the result dialog's trophy: the more-list flag is set, the list
    // shown and moved to the front.
    void ShowTipMore();
    void ShowDaily(bool playAni, UIDialog* last, Callback callback);
    // A new daily-login tip over everything, on the stored number of consecutive login days.
    void ShowDailyLogin();
    // Plays "se_blockani" first.
    void ShowTipRate(bool playAni, UIDialog* last, Callback callback);
    void ShowTipTop(bool playAni, UIDialog* last, Callback callback);
    void ShowTipNoDaimond(bool playAni, UIDialog* last, Callback callback);
    // Hands a gift of `giftnum` hints over to the player and shows it on the gift pop-up
    // ("se_blockani" first), after any gift still on show; `onClick` runs once after its OK.
    // A gift `alreadyPaid` (with the win that earned it) is only shown.
    void ShowTipGetGift(int giftnum, std::string desc, Callback onClick = nullptr,
                        bool alreadyPaid = false);
    // A new result dialog for the won level of the family played, kept in mTipScore.
    void ShowScore(bool playAni, UIDialog* last, Callback callback);
    // A new unlock offer for a locked rotate mode; the mode is handed over once it shows.
    void ShowUnlock(bool playAni, UIDialog* last, Callback callback,
                    const data::DataGameModeSave& gamemode);

    // Stars: the sums of the family's progress list, and one mode's finished levels.
    int GetPresentStar();
    int GetPresentRotateStar();
    int GetGameModeLevelStar(int modeid);
    int GetRotateGameModeLevelStar(int modeid);
    // Rotate family and level 1 of rotate mode 1 not yet finished.
    bool NeedGuide();

    void SetGameSound(bool isOn);
    void SetGameMusic(bool isOn);
    // The menu music; every menu-like screen calls it before it is shown.
    void MusicIsNormal();
    // The music of play; the game screen calls it before it is shown.
    void MusicIsPlay();
    // Plays the sound of that name (a file name without extension) when sound is on.
    void PlayAudio(std::string_view clipname);
    void PlayBtnClickAudio() { PlayAudio("btn_click"); }
    // PlayAudio of the running controller; silent when there is none (a screen on its own).
    static void PlayAudioIfRunning(std::string_view clipname);

protected:
    void Awake() override;
    void Update() override;
    // After every other per-frame step: the blink value.
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    // Hides every fixed dialog that exists silently, in the start-up order.
    void HideFixedDialogs();
    // A watched rewarded video and today's share become hint gifts.
    void CheckVideoGift();
    void CheckShareGift();
    bool resumed = false;
};

} // namespace hex::ui
