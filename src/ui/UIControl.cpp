/*
 * Ties the screens, tips, sound and ads of the game together behind one shared object, gUIControl.
 * Awake publishes that object, hides the fixed dialogs, applies the sound settings, opens the home
 * screen and starts the ads. From then on each frame polls for a finished video or share and pays
 * its hints, while LateUpdate moves a shared alpha value up and down. Other screens come here to
 * open a dialog. Most dialogs are kept in handles and reused, but the score, unlock and daily
 * login tips are created for each request.
 */
#include "ui/UIControl.h"

#include "ads/AdBase.h"
#include "ads/AdSdk.h"
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/AudioSource.h"
#include "platform/engine/services/Log.h"
#include "promo/GiftHandOver.h"
#include "promo/UIMore.h"
#include "rewards/FBSdk.h"
#include "rewards/UIDaily.h"
#include "rewards/UIGuides.h"
#include "rewards/UINotices.h"
#include "rewards/UITipDailyLogin.h"
#include "rewards/UITipGetGift.h"
#include "rewards/UITipRate.h"
#include "rewards/UITipScore.h"
#include "rewards/UITipTop.h"
#include "rewards/UITipUnlock.h"
#include "rewards/UITipVideoAddHints.h"
#include "ui/GameAdScreens.h"
#include "ui/SoundManager.h"
#include "ui/UIHome.h"
#include "ui/UILevel.h"
#include "ui/UILogin.h"
#include "ui/UIMenu.h"
#include "ui/UIOption.h"
#include "ui/UIQuitWindow.h"
#include "utils/Utils.h"

#include <numeric>

namespace hex::ui {

namespace {

// A dialog that is missing from the scene is skipped in silence, and its callback is dropped
// without being run. Callers must not count on the callback for work that has to happen.
template <class T>
void ShowDialog(const engine::Handle<T>& dialog, bool playAni, UIDialog* last, Callback callback) {
    if (T* shown = dialog.Get())
        shown->Show(playAni, last, std::move(callback));
}

template <class T> void HideSilently(const engine::Handle<T>& dialog) {
    if (T* hidden = dialog.Get())
        hidden->HideSilently();
}

// Switches the component, while Activate below switches its whole object. Keeping the two apart
// lets the music setting and the choice of track change without overwriting each other.
void Enable(const engine::Handle<engine::AudioSource>& source, bool on) {
    if (engine::AudioSource* audio = source.Get())
        audio->SetEnabled(on);
}

void Activate(const engine::Handle<engine::AudioSource>& source, bool on) {
    if (engine::AudioSource* audio = source.Get())
        audio->GetGameObject().SetActive(on);
}

// Gives one star for each finished level. A mode without data counts as 0, so callers can pass on
// a lookup that found nothing.
int Finished(const data::DataGameModeSave* mode) {
    if (!mode)
        return 0;
    int count = 0;
    for (const data::DataGameLevelSave& level : mode->levels)
        count += level.levelState == core::Define::LevelState::isFinish ? 1 : 0;
    return count;
}

} // namespace

UIControl::~UIControl() {
    // Clears the shared pointer only if it still means this object; a control that has taken over
    // in the meantime stays published.
    if (gUIControl == this)
        gUIControl = nullptr;
}

void UIControl::Awake() {
    GetEngine().GetTime().SetTargetFrameRate(60);
    utils::Utils::GetAllPackages();
    deviceType = core::Define::DeviceType::phone;
    // Published before the dialogs are hidden and shown, since code reached from them may use
    // gUIControl.
    gUIControl = this;
    // The handler captures nothing and looks up the control when a gift arrives. False tells the
    // giver that no control took the gift, and in that case the callback has not been moved away.
    promo::SetGiftHandOver([](int amount, const std::string& text, Callback done) {
        UIControl* control = gUIControl;
        if (!control)
            return false;
        control->ShowTipGetGift(amount, text, std::move(done));
        return true;
    });
    mAlpha = 0;
    // Comes before the home screen is shown, because the list includes uihome and would hide it
    // again.
    HideFixedDialogs();
    data::DataSetting* setting = data::DataSetting::Instance();
    // With no settings object the result is false, so sound and music start switched off.
    SetGameSound(setting && setting->GetGameSound());
    SetGameMusic(setting && setting->GetGameMusic());
    ShowDialog(uihome, true, nullptr, nullptr);
    if (engine::GameObject* root = canvas.Get()) {
        // The screens are registered before Init, so the ad controller already has them when it
        // starts.
        GameAdScreens::Register();
        ads::AdSdk::Instance()->Init(root);
    }
    SoundManager::Instance();
}

// The dialogs of later parts of the game join this list as they come.
void UIControl::HideFixedDialogs() {
    HideSilently(uiLogin);
    HideSilently(uihome);
    HideSilently(uimenu);
    HideSilently(uirotatemenu);
    HideSilently(uilevel);
    HideSilently(uirotatelevel);
    HideSilently(uigame);
    HideSilently(uioption);
    HideSilently(uitipquit);
    HideSilently(uiTipRate);
    HideSilently(uiTipGetGift);
    HideSilently(uiTipTop);
    HideSilently(uiTipLock);
    HideSilently(uiTipVideoUnavailable);
    HideSilently(uiTipVideoOpen);
    HideSilently(uiTipVideoAddHints);
    HideSilently(uiTipNoDaimond);
    HideSilently(uiTipGetBrainMode);
    HideSilently(uiTipRotateGuide);
    HideSilently(uiTipDragGuide);
    HideSilently(uiDaily);
}

void UIControl::Update() {
    // The first frame: the game is in the foreground.
    if (!resumed) {
        // Set once and not cleared here, so this call is made for the first frame only; later
        // returns to the game come through OnApplicationPause.
        resumed = true;
        ads::AdSdk::Instance()->OnResume();
    }
    // The video is checked first. A gift it puts on show makes the share check wait, since both
    // use the same pop-up.
    CheckVideoGift();
    CheckShareGift();
}

// While a gift is on show the video waits for a later frame.
void UIControl::CheckVideoGift() {
    currentVideo = ads::AdSdk::Instance()->GetCurrentVideo();
    if (!currentVideo)
        return;
    // The flags must disagree before anything happens. While neither is set the video is still
    // open and is looked at again next frame; with both set it is left in place too.
    if (currentVideo->videoFinish && !currentVideo->videoFail) {
        if (rewards::UITipVideoOpen* open = uiTipVideoOpen.Get(); open && open->IsShow())
            open->HideSilently();
        // The gift and the deletion belong together. Deleting the video while the pop-up is busy
        // would lose the hint, and keeping it after the gift would pay again on a later frame.
        if (rewards::UITipGetGift* gift = uiTipGetGift.Get(); gift && !gift->IsShow()) {
            ShowTipGetGift(1, "Thank you for watching ads video.Got hints as a gift!");
            ads::AdSdk::Instance()->DeleteCurrentVideo();
        }
    } else if (currentVideo->videoFail && !currentVideo->videoFinish) {
        ads::AdSdk::Instance()->DeleteCurrentVideo();
    }
    // The pointer is valid for this check only, since the video may just have been deleted.
    currentVideo = nullptr;
}

void UIControl::CheckShareGift() {
    rewards::FBSdk* share = rewards::FBSdk::Instance();
    if (!share || !share->TodayShareSuccess())
        return;
    data::DataGameUser* user = data::DataGameUser::Instance();
    rewards::UITipGetGift* gift = uiTipGetGift.Get();
    // The pop-up must exist and be free before the task is finished; otherwise the share stays
    // pending and is tried on a later frame.
    if (!user || !user->CanShare() || !gift || gift->IsShow())
        return;
    // The task is closed and the share time stored before the gift is shown, because this check
    // runs every frame and must not find the same share again.
    share->FinishTodayShareTask();
    user->SetUserShareTime();
    ShowTipGetGift(2, "Finish daily share task.\nGot hints as a gift!");
    // The screens that offer sharing are refreshed last, so they read the state after the share
    // has been recorded.
    if (UIOption* option = uioption.Get(); option && option->IsShow())
        option->UpdateBtnState();
    if (rewards::UITipScore* score = mTipScore.Get())
        score->UpdateBtnState();
    if (UIHome* home = uihome.Get(); home && home->IsShow())
        home->UpdateFreeHints();
}

void UIControl::OnApplicationPause(bool paused) {
    if (paused)
        ads::AdSdk::Instance()->OnPause();
    else
        ads::AdSdk::Instance()->OnResume();
}

void UIControl::ShowMenu(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uimenu, playAni, last, std::move(callback));
}
void UIControl::ShowRotateMenu(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uirotatemenu, playAni, last, std::move(callback));
}
void UIControl::ShowLevel(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uilevel, playAni, last, std::move(callback));
}
void UIControl::ShowRotateLevel(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uirotatelevel, playAni, last, std::move(callback));
}
void UIControl::ShowGame(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uigame, playAni, last, std::move(callback));
}
void UIControl::ShowOption(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uioption, playAni, last, std::move(callback));
}
void UIControl::ShowTipQuit(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uitipquit, playAni, last, std::move(callback));
}
void UIControl::ShowTipLock(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipLock, playAni, last, std::move(callback));
}
void UIControl::ShowTipVideoUnavailable(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipVideoUnavailable, playAni, last, std::move(callback));
}
void UIControl::ShowTipVideoOpen(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipVideoOpen, playAni, last, std::move(callback));
}
void UIControl::ShowTipVideoAddHints(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipVideoAddHints, playAni, last, std::move(callback));
}
void UIControl::ShowTipRotateGuide(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipRotateGuide, playAni, last, std::move(callback));
}
void UIControl::ShowTipDragGuide(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipDragGuide, playAni, last, std::move(callback));
}
void UIControl::ShowTipGetBrainMode(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipGetBrainMode, playAni, last, std::move(callback));
}
void UIControl::ShowTipMore() {
    promo::UIMore* more = uiMore.Get();
    if (!more)
        return;
    // The controller is told before the list opens, and only when there is a list, so its state
    // does not change for a request that shows nothing.
    ads::AdSdk::Instance()->SetUIMoreState(true);
    more->Show(true, nullptr, nullptr);
    // As the last sibling the list is drawn over the other dialogs under the same parent.
    more->GetTransform().SetAsLastSibling();
}

void UIControl::ShowQuitWindow(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiQuitWindow, playAni, last, std::move(callback));
}

void UIControl::ShowDaily(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiDaily, playAni, last, std::move(callback));
}

void UIControl::ShowDailyLogin() {
    engine::GameObject* root = canvas.Get();
    if (!root)
        return;
    auto* tip = UIDialog::Create<rewards::UITipDailyLogin>(root->GetTransform(), "");
    if (!tip) {
        engine::Log::Error("UIControl: no daily-login tip to show");
        return;
    }
    tip->GetTransform().SetLocalScale({1, 1, 1});
    tip->Show(true, nullptr, nullptr);
    // The day comes from the stored login streak, and is set after Show on the tip that was just
    // created.
    tip->SetDate(data::DataGameUser::Instance()->GetDataContinuousLogin().days);
}

void UIControl::ShowTipRate(bool playAni, UIDialog* last, Callback callback) {
    PlayAudio("se_blockani");
    ShowDialog(uiTipRate, playAni, last, std::move(callback));
}
void UIControl::ShowTipTop(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipTop, playAni, last, std::move(callback));
}
void UIControl::ShowTipNoDaimond(bool playAni, UIDialog* last, Callback callback) {
    ShowDialog(uiTipNoDaimond, playAni, last, std::move(callback));
}

// With the pop-up present, the amount, the callback and the note about payment all pass to Give.
// Without it the hints are added here: an amount of 2 that is not yet paid adds 2, while one
// marked alreadyPaid adds none.
void UIControl::ShowTipGetGift(int giftnum, std::string desc, Callback onClick, bool alreadyPaid) {
    if (rewards::UITipGetGift* gift = uiTipGetGift.Get()) {
        gift->Give(giftnum, std::move(desc), std::move(onClick), alreadyPaid);
        return;
    }
    // A scene without the pop-up still pays and goes on.
    if (data::DataGameUser* user = data::DataGameUser::Instance();
        user && giftnum > 0 && !alreadyPaid)
        user->AddUserTipGifts(giftnum);
    // Runs even when nothing was paid, so a caller waiting for the click is not left hanging.
    engine::Invoke(onClick);
}

void UIControl::ShowScore(bool playAni, UIDialog* last, Callback callback) {
    engine::GameObject* root = canvas.Get();
    if (!root)
        return;
    // The mode decides the class as well as the name passed to Create: rotate levels get
    // UITipScore_Brain, the others the plain UITipScore.
    const bool rotate = gameMode == core::Define::GameMode::rotate;
    rewards::UITipScore* score =
        rotate
            ? UIDialog::Create<rewards::UITipScore_Brain>(root->GetTransform(), "UITipScore_Brain")
            : UIDialog::Create<rewards::UITipScore>(root->GetTransform(), "UITipScore");
    if (!score)
        return;
    // Kept so that CheckShareGift can refresh the button of the tip now in use. It is a handle
    // because a new tip is created for each finished level.
    mTipScore = score;
    score->Show(playAni, last, std::move(callback));
    PlayAudio("g_levelcomplete");
    // Only a phone has the ad configuration; elsewhere the paced interstitial does nothing.
    if (data::DataStatistics* statistics = data::DataStatistics::Instance())
        ads::AdSdk::Instance()->ShowSmartInterstitial(statistics->playTimes());
}

void UIControl::ShowUnlock(bool playAni, UIDialog* last, Callback callback,
                           const data::DataGameModeSave& gamemode) {
    engine::GameObject* root = canvas.Get();
    if (!root)
        return;
    rewards::UITipUnlock* unlock =
        UIDialog::Create<rewards::UITipUnlock>(root->GetTransform(), "UITipUnlock");
    if (!unlock)
        return;
    // The mode may follow after Show because the tip first reads it in UnlockNow, when the player
    // taps. Both calls must stay together: without the second, the tip would unlock whatever mode
    // a default record names.
    unlock->Show(playAni, last, std::move(callback));
    unlock->SetGameMode(gamemode);
}

int UIControl::GetPresentStar() {
    std::vector<int>& list = data::DataGameProgress::Instance()->GetDataGameModeProgressList();
    // Adds up the stored progress of the modes, so entries of 10, 12 and 8 give 30; an empty list
    // gives 0.
    return std::accumulate(list.begin(), list.end(), 0);
}

int UIControl::GetPresentRotateStar() {
    std::vector<int>& list =
        data::DataGameProgress::Instance()->GetRotateDataGameModeProgressList();
    return std::accumulate(list.begin(), list.end(), 0);
}

int UIControl::GetGameModeLevelStar(int modeid) {
    // Counts the finished levels from the level records, not from the progress list that
    // GetPresentStar adds up.
    return Finished(data::DataGameProgress::Instance()->GetGameModeData(modeid));
}

int UIControl::GetRotateGameModeLevelStar(int modeid) {
    return Finished(data::DataGameProgress::Instance()->GetRotateGameModeData(modeid));
}

// The guide is wanted only in rotate mode, and until level 1 of mode 1 is finished. A missing
// record counts as unfinished, so a new player gets the guide.
bool UIControl::NeedGuide() {
    if (gameMode != core::Define::GameMode::rotate)
        return false;
    const data::DataGameLevelSave* first =
        data::DataGameProgress::Instance()->GetRotateGameLevelData(1, 1);
    return !first || first->levelState != core::Define::LevelState::isFinish;
}

void UIControl::SetGameSound(bool isOn) {
    // Changes the audio source held here. The named effects do not pass through it: PlayAudio
    // reads the stored setting for itself at each call.
    Enable(mAudioSound, isOn);
}

void UIControl::SetGameMusic(bool isOn) {
    // Both tracks follow the setting, so a later change from one to the other keeps the music on
    // or off as chosen.
    Enable(mAudioMusicNormal, isOn);
    Enable(mAudioMusicPlay, isOn);
}

// This and MusicIsPlay set both objects each time, so exactly one of the tracks is active
// whichever was before.
void UIControl::MusicIsNormal() {
    Activate(mAudioMusicNormal, true);
    Activate(mAudioMusicPlay, false);
}

void UIControl::MusicIsPlay() {
    Activate(mAudioMusicNormal, false);
    Activate(mAudioMusicPlay, true);
}

void UIControl::PlayAudio(std::string_view clipname) {
    data::DataSetting* setting = data::DataSetting::Instance();
    // The setting is tested here because SoundManager does not look at it; calling PlaySound
    // directly would sound even with effects switched off.
    if (!setting || !setting->GetGameSound())
        return;
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySound(clipname);
}

// For callers that may run before Awake or after the control is gone, when gUIControl is null; the
// sound is then left out.
void UIControl::PlayAudioIfRunning(std::string_view clipname) {
    if (gUIControl)
        gUIControl->PlayAudio(clipname);
}

// After every other per-frame step; not clamped, so it overshoots by at most one step.
void UIControl::LateUpdate() {
    // Half the frame time makes the speed 0.5 per second whatever the frame rate, so the way from
    // 0.35 to 0.8 takes 0.9 s. Awake's start value of 0 lies below this band, and the first frames
    // climb into it.
    const float d = GetEngine().GetTime().DeltaTime() * 0.5f;
    if (mAlphaRise) {
        mAlpha += d;
        // The direction turns only after the limit has been reached. At 60 frames per second a
        // step is about 0.008, so the value can pass 0.8 by less than that before it falls again.
        if (mAlpha >= 0.8f)
            mAlphaRise = false;
    } else {
        mAlpha -= d;
        if (mAlpha <= 0.35f)
            mAlphaRise = true;
    }
}

} // namespace hex::ui
