#pragma once

#include "platform/engine/scene/Handle.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::engine {
class GameObject;
class Text;
class RectTransform;
} // namespace hex::engine

namespace hex::device {

// How the simulated networks' ads look: drawn above the game's canvas on an overlay of the
// scene, each with a neutral label ("Test network 2 · banner"), its placement id and its
// network's colour. While an interstitial or a video is shown, it takes the pointer.
class AdPlaceholders {
public:
    enum class VideoEnd { CountdownDone, Skipped, Closed };

    AdPlaceholders() = default;
    ~AdPlaceholders();
    AdPlaceholders(const AdPlaceholders&) = delete;
    AdPlaceholders& operator=(const AdPlaceholders&) = delete;

    // A strip at the bottom of the canvas, or with its top `fromTop` units below the top.
    void ShowBanner(std::string_view network, std::string_view placement,
                    std::optional<float> fromTop);
    void HideBanner(std::string_view network);
    bool IsBannerShown(std::string_view network) const;

    void ShowInterstitial(std::string_view network, std::string_view placement,
                          std::function<void()> onClick, std::function<void()> onClose);
    // A countdown of `length` seconds with a progress bar and a Skip button. When
    // `waitForPlayer`, the end of the countdown shows a Close button; otherwise it closes.
    void ShowVideo(std::string_view network, std::string_view placement, std::string_view kind,
                   float length, bool waitForPlayer, std::function<void(VideoEnd)> onEnd);
    // An interstitial or a video is on screen.
    bool IsCovering() const { return static_cast<bool>(cover); }

    // Once a frame: the video countdown.
    void Update(float deltaTime);

    // The look of a network, by provider key: "Test network 1" to "Test network 5".
    static int NetworkNumber(std::string_view network);

private:
    struct Banner {
        std::string network;
        engine::Handle<engine::GameObject> object;
    };
    struct Video {
        float length = 0;
        float remaining = 0;
        int shownSeconds = -1;
        bool waitForPlayer = false;
        bool counting = false;
        std::function<void(VideoEnd)> onEnd;
        engine::Handle<engine::Text> countdown;
        engine::Handle<engine::GameObject> progress;
        engine::Handle<engine::GameObject> close;
    };

    engine::GameObject& Overlay();
    void CloseCover();
    void EndVideo(VideoEnd end);

    engine::Handle<engine::GameObject> overlay;
    std::vector<Banner> banners;
    engine::Handle<engine::GameObject> cover;
    std::optional<Video> video;
};

} // namespace hex::device
