#pragma once

#include <string>
#include <string_view>

namespace hex::engine {
class GameObject;
}

namespace hex::ads {

// The game's access point to the ad controller, online switches and analytics. Off Android
// there are no ads: no videos, no redirect, and the quit flow shows the game's own window.
class AdSdk {
public:
    AdSdk() = delete;

    static void Init(engine::GameObject& canvas);
    // The application came to the foreground or went to the background.
    static void OnResume();
    static void OnPause();

    // The back key on the home screen: the quit window, else the task goes to the back.
    static void ShowQuit();
    // Leaves the game: on a phone the task moves to the back; on a desktop the program ends
    // (everything is saved as it changes).
    static void SentToBack();
    // A video when the menus change screens, paced by the ad controller.
    static void ShowSwitchMenuVideo();
    static bool canWatchVideo();
    static void ShowRewardedVideo();

    // The online switch that sends Play and Daily to an address instead.
    static bool IsForceRedirect();
    static std::string GetRedirectUrl();

    static void UmengStartLevel(std::string_view level);
    static void UmengFinishLevel(std::string_view level);
    static void UmengFailLevel(std::string_view level);
    static void UmengOnEvent(std::string_view eventId);
    static void UmengOnEvent(std::string_view eventId, std::string_view value);
};

} // namespace hex::ads
