#pragma once

#include <string>
#include <string_view>

namespace hex::engine {
class GameObject;
}
namespace hex::promo {
struct SelfAdIconData;
}

namespace hex::ads {

class AdBase;

// The game's access point to the ad controller, online switches and analytics. Off Android
// there are no ads: no videos, no redirect, and the quit flow shows the game's own window.
class AdSdk {
public:
    AdSdk() = delete;

    static void Init(engine::GameObject& canvas);
    // The application came to the foreground or went to the background.
    static void OnResume();
    static void OnPause();

    // The back key on the home screen: the promotion's quit dialog when own promotion has a
    // picture for it, else the quit window, else the task goes to the back.
    static void ShowQuit();
    // Leaves the game: on a phone the task moves to the back; on a desktop the program ends
    // (everything is saved as it changes).
    static void SentToBack();
    // A video when the menus change screens, paced by the ad controller.
    static void ShowSwitchMenuVideo();
    static bool canWatchVideo();
    static void ShowRewardedVideo();
    // The rewarded video last reported, until it is forgotten; none off Android.
    static AdBase* GetCurrentVideo();
    static void DeleteCurrentVideo();
    // Stands in for the ad controller's report of a video (tests, a simulated device).
    static void SetCurrentVideo(AdBase* video);
    // The paced interstitial after a won level, given the levels started so far.
    static void ShowSmartInterstitial(int times);
    // The rating prompt's pace ("rate_pop"), 0: never.
    static int GetRatePopTimes();
    // The link the share posts: the online one, else the game's own page.
    static std::string GetFbShareUrl();

    // The online switch that sends Play and Daily to an address instead.
    static bool IsForceRedirect();
    static std::string GetRedirectUrl();

    // Own promotion. The gift icon shows the promotion of its app, or the more-games list;
    // the list sets the more-list flag so no banner comes up over it. The trophy button of
    // the result shows while IsShowSelfAd.
    static bool IsShowSelfAd();
    static bool IsShowRewardBoard();
    static void ShowSelfAd(const promo::SelfAdIconData& iconData);
    static void ShowMore();
    static void SetUIMoreState(bool isshow);
    static bool IsShowingMoreDialog();
    static void ShowBanner();
    static void HideBanner();

    static void UmengStartLevel(std::string_view level);
    static void UmengFinishLevel(std::string_view level);
    static void UmengFailLevel(std::string_view level);
    static void UmengOnEvent(std::string_view eventId);
    static void UmengOnEvent(std::string_view eventId, std::string_view value);
};

} // namespace hex::ads
