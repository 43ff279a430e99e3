/*
 * Runs the home screen: it refreshes the lock, the share badge and the video button before a
 * showing, does the unlock and daily work after it, and turns clicks into navigation. CreatItem
 * wires the buttons; Play and DailyTask share OpenFamily, while RotateMode makes its own star
 * test. Leaving for a family goes through Close, whose callback shows the next screen with this
 * one as its last dialog. Showing and clicking both need the running UIControl.
 */
#include "ui/UIHome.h"

#include "ads/AdSdk.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/services/Application.h"
#include "rewards/FBSdk.h"
#include "rewards/UINotices.h"
#include "rewards/UITipVideoAddHints.h"
#include "ui/DailyStep.h"
#include "ui/UIControl.h"

#include <cctype>
#include <string>

namespace hex::ui {

namespace {

// %XX sequences and '+' of an address that came escaped.
std::string UrlUnescape(std::string_view text) {
    // "%41+b" becomes "A b". A '%' without two hex digits after it, as at the end of "50%", is
    // copied as it stands, and the digit test also keeps std::stoi from throwing.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += c == '+' ? ' ' : c;
        }
    }
    return out;
}

UIControl& Control() {
    return *UIControl::gUIControl;
}

} // namespace

// A handle added to the class needs a line here too, or a cloned screen keeps the reference it was
// copied with.
void UIHome::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mDailyFreeHints);
    map.Remap(mLockIcon);
    map.Remap(mFreeHint);
    map.Remap(mDailyHint);
    map.Remap(mPlay);
    map.Remap(mDaily);
    map.Remap(mRotate);
    map.Remap(mOption);
    for (auto& animation : mLockAnim)
        map.Remap(animation);
}

void UIHome::CreatItem() {
    // The listeners hold a handle, not a raw pointer, so a click that arrives after the screen is
    // gone does nothing.
    engine::Handle<UIHome> self(this);
    const auto bind = [self](void (UIHome::*action)()) {
        return [self, action] {
            if (UIHome* home = self.Get())
                (home->*action)();
        };
    };
    SetBtnOnClick(mFreeHint.Get(), bind(&UIHome::WatchAds));
    SetBtnOnClick(mDailyHint.Get(), bind(&UIHome::FBShare));
    SetBtnOnClick(mPlay.Get(), bind(&UIHome::Play));
    SetBtnOnClick(mDaily.Get(), bind(&UIHome::DailyTask));
    SetBtnOnClick(mRotate.Get(), bind(&UIHome::RotateMode));
    SetBtnOnClick(mOption.Get(), bind(&UIHome::Option));
}

void UIHome::BeforeShow() {
    Control().MusicIsNormal();
    if (engine::GameObject* lock = mLockIcon.Get()) {
        lock->SetActive(data::DataGameProgress::Instance()->GetDataGameModeLock().rotateLock);
        // The unlock animation shrinks the icon to nothing; full size is restored here in case the
        // lock is shown again.
        lock->GetTransform().SetLocalScale({1, 1, 1});
    }
    UpdateFreeHints();
    if (engine::Button* video = mFreeHint.Get())
        video->GetGameObject().SetActive(ads::AdSdk::HasVideoNetworks());
}

void UIHome::AfterShow() {
    UIDialog::AfterShow();
    // Both conditions count: 30 stars with the lock already open start nothing.
    if (Control().GetPresentStar() >= 30 &&
        data::DataGameProgress::Instance()->GetDataGameModeLock().rotateLock)
        UnlockRotateFamily();
    if (!DailyStepDue()) {
        ads::AdSdk::Instance()->ShowSwitchMenuVideo();
        return;
    }
    // While the daily step runs, the navigation buttons and the back key are ignored. The menu
    // video call above is skipped on such a showing.
    mCanClick = false;
    RunDailyStep();
    mCanClick = true;
}

void UIHome::UnlockRotateFamily() {
    data::DataGameProgress::Instance()->UnlockGameMode("rotate");
    // The animations start together but their durations are added up, so the brain mode tip waits
    // at least as long as the longest one. Without animations the wait is 0.
    float total = 0;
    for (const auto& handle : mLockAnim)
        if (engine::TweenAnimation* animation = handle.Get()) {
            animation->PlayForward();
            total += animation->FullDuration();
        }
    StartRoutine(DoWaitFor(total, [] { Control().ShowTipGetBrainMode(true, nullptr, nullptr); }));
}

void UIHome::OpenFamily(core::Define::GameMode family,
                        void (UIControl::*show)(bool playAni, UIDialog* last, Callback callback)) {
    if (!mCanClick)
        return;
    Control().PlayBtnClickAudio();
    // With the redirect on, the family does not open, even when the address is empty.
    if (ads::AdSdk::Instance()->IsForceRedirect()) {
        const std::string address = ads::AdSdk::Instance()->GetRedirectUrl();
        if (!address.empty())
            GetEngine().GetApplication().OpenURL(UrlUnescape(address));
        return;
    }
    // The family is set before closing starts, so it is in place when the callback shows the next
    // screen.
    Control().gameMode = family;
    engine::Handle<UIHome> self(this);
    Close(true, false, [self, show] { (Control().*show)(true, self.Get(), nullptr); });
}

void UIHome::Play() {
    OpenFamily(core::Define::GameMode::normal, &UIControl::ShowMenu);
}

void UIHome::DailyTask() {
    OpenFamily(core::Define::GameMode::daily, &UIControl::ShowDaily);
}

void UIHome::RotateMode() {
    if (!mCanClick)
        return;
    Control().PlayBtnClickAudio();
    // The star count decides here, not the stored lock flag: 29 stars bring up the lock tip, 30
    // open the menu. The redirect of OpenFamily does not apply.
    if (Control().GetPresentStar() < 30) {
        Control().ShowTipLock(true, nullptr, nullptr);
        return;
    }
    Control().gameMode = core::Define::GameMode::rotate;
    engine::Handle<UIHome> self(this);
    Close(true, false, [self] { Control().ShowRotateMenu(true, self.Get(), nullptr); });
}

void UIHome::Option() {
    if (!mCanClick)
        return;
    Control().PlayBtnClickAudio();
    Control().ShowOption(true, nullptr, nullptr);
}

void UIHome::WatchAds() {
    Control().PlayBtnClickAudio();
    // An empty result sends no event; otherwise the event carries the returned value as "True" or
    // "False".
    if (const auto offered = rewards::UITipVideoAddHints::OfferRewardedVideo())
        ads::AdSdk::Instance()->UmengOnEvent("UmengClickToWatchVideo", *offered ? "True" : "False");
}

void UIHome::FBShare() {
    Control().PlayBtnClickAudio();
    if (rewards::FBSdk* share = rewards::FBSdk::Instance())
        share->Share();
}

void UIHome::UpdateFreeHints() {
    if (engine::GameObject* badge = mDailyFreeHints.Get())
        badge->SetActive(data::DataGameUser::Instance()->CanShare());
}

void UIHome::DoClose() {
    if (!mCanClick)
        return;
    Control().PlayBtnClickAudio();
    // With another dialog open over this screen, the back key gives only the click sound.
    if (IsOnlyActiveDialog())
        ads::AdSdk::Instance()->ShowQuit();
}

} // namespace hex::ui
