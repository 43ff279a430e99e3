#include "platform/device/AdPlaceholders.h"

#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/OverlayRoot.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <array>
#include <cmath>

namespace hex::device {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// A key's position plus one is its network number, which also picks its colour, so this array and
// kColours must keep the same length and order.
constexpr std::array<std::string_view, 5> kNetworks = {"admob", "fb", "ironsrc", "u3d", "vg"};
constexpr std::array<Color, 5> kColours = {{
    {0.86f, 0.36f, 0.24f, 1},
    {0.24f, 0.44f, 0.86f, 1},
    {0.56f, 0.34f, 0.80f, 1},
    {0.12f, 0.62f, 0.58f, 1},
    {0.42f, 0.68f, 0.22f, 1},
}};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kFaintInk{1, 1, 1, 0.78f};
// Positions are measured from the centre of the canvas, so its edges lie at 360 units left and
// right and 640 up and down.
constexpr float kCanvasWidth = 720;
constexpr float kCanvasHeight = 1280;
constexpr float kBottomBannerHeight = 100;
constexpr float kTopBannerHeight = 90;
constexpr float kProgressWidth = 560;

// The third key has number 3 and takes kColours[2]; an unknown key has number 0 and gets grey
// instead of an index below the array.
Color Colour(std::string_view network) {
    int number = AdPlaceholders::NetworkNumber(network);
    return number > 0 ? kColours[static_cast<std::size_t>(number - 1)] : Color{0.4f, 0.4f, 0.4f, 1};
}

// The two escaped bytes are the UTF-8 form of the middle dot, so the label does not depend on the
// encoding of the source.
std::string Label(std::string_view network, std::string_view kind) {
    return "Test network " + std::to_string(AdPlaceholders::NetworkNumber(network)) + " \xC2\xB7 " +
           std::string(kind);
}

// With takesPointer set, the box catches taps that would otherwise reach what lies under it;
// decoration passes false so that it does not block its parent.
GameObject& Box(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color colour,
                bool takesPointer) {
    engine::Scene& scene = engine::Engine::Current().GetScene();
    GameObject& box = scene.CreateGameObject(name, &parent.GetTransform());
    box.Rect().anchoredPosition = at;
    box.Rect().SetSize(size);
    auto& image = box.AddComponent<engine::Image>();
    image.fillWithoutSprite = true;
    image.color = colour;
    image.raycastTarget = takesPointer;
    return box;
}

engine::Text& Line(GameObject& parent, const char* name, std::string text, Vector2 at,
                   float width, int size, bool bold, Color colour) {
    engine::Scene& scene = engine::Engine::Current().GetScene();
    GameObject& line = scene.CreateGameObject(name, &parent.GetTransform());
    line.Rect().anchoredPosition = at;
    // The line box is one and a half times the font size, so size 26 gets a height of 39.
    line.Rect().SetSize({width, static_cast<float>(size) * 1.5f});
    auto& label = line.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.style.fontSize = size;
    label.style.bold = bold;
    label.color = colour;
    label.raycastTarget = false;
    return label;
}

GameObject& SpriteButton(GameObject& parent, const char* name, const char* sprite, Vector2 at,
                         Vector2 size, std::function<void()> onClick) {
    engine::Engine& e = engine::Engine::Current();
    GameObject& button = e.GetScene().CreateGameObject(name, &parent.GetTransform());
    button.Rect().anchoredPosition = at;
    button.Rect().SetSize(size);
    auto& image = button.AddComponent<engine::Image>();
    image.sprite = e.GetSprites().Get("UI", sprite);
    image.fillWithoutSprite = true;
    button.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
    return button;
}

} // namespace

// Numbers start at 1, which leaves 0 to mean an unknown network.
int AdPlaceholders::NetworkNumber(std::string_view network) {
    for (std::size_t i = 0; i < kNetworks.size(); ++i)
        if (kNetworks[i] == network)
            return static_cast<int>(i + 1);
    return 0;
}

AdPlaceholders::~AdPlaceholders() {
    // Inactive at once: its buttons call back into this object until the destroy is done.
    if (GameObject* root = overlay.Get()) {
        root->SetActive(false);
        root->GetScene().Destroy(*root);
    }
}

GameObject& AdPlaceholders::Overlay() {
    // Above whatever the game has built since.
    return engine::OverlayRoot(engine::Engine::Current().GetScene(), overlay, "AdOverlay");
}

void AdPlaceholders::ShowBanner(std::string_view network, std::string_view placement,
                                std::optional<float> fromTop) {
    // A network has at most one banner, so a second call replaces the strip, even at the other end
    // of the canvas.
    HideBanner(network);
    GameObject& root = Overlay();
    const float height = fromTop ? kTopBannerHeight : kBottomBannerHeight;
    // The position is that of the strip's centre. With fromTop 50 it is 640 - 50 - 45 = 545, which
    // puts the top edge at 590, 50 below the canvas top. Without fromTop it is -640 + 50 = -590,
    // flush with the bottom.
    const float y = fromTop ? kCanvasHeight / 2 - *fromTop - height / 2
                            : -kCanvasHeight / 2 + height / 2;
    GameObject& strip = Box(root, "AdBanner", {0, y}, {kCanvasWidth, height}, Colour(network), true);
    Box(strip, "Badge", {-kCanvasWidth / 2 + 44, 0}, {56, 34}, {1, 1, 1, 0.9f}, false);
    Line(strip, "BadgeText", "Ad", {-kCanvasWidth / 2 + 44, 0}, 56, 20, true, Colour(network));
    Line(strip, "Label", Label(network, "banner"), {30, height / 2 - 34}, 560, 26, true, kInk);
    Line(strip, "Placement", std::string(placement), {30, -height / 2 + 28}, 560, 20, false,
         kFaintInk);
    banners.push_back({std::string(network), &strip});
    // A covering ad stays on top of a banner that appears under it.
    if (GameObject* shown = cover.Get())
        shown->GetTransform().SetAsLastSibling();
}

void AdPlaceholders::HideBanner(std::string_view network) {
    // The entry is dropped even if its strip has already gone from the scene, so no stale entries
    // stay in the list.
    std::erase_if(banners, [&](Banner& banner) {
        if (banner.network != network)
            return false;
        if (GameObject* strip = banner.object.Get())
            strip->GetScene().Destroy(*strip);
        return true;
    });
}

// An entry alone is not enough: its handle must still lead to a living strip.
bool AdPlaceholders::IsBannerShown(std::string_view network) const {
    for (const Banner& banner : banners)
        if (banner.network == network && banner.object)
            return true;
    return false;
}

void AdPlaceholders::ShowInterstitial(std::string_view network, std::string_view placement,
                                      std::function<void()> onClick, std::function<void()> onClose) {
    // An ad replaced here gets no close or end callback.
    CloseCover();
    GameObject& root = Overlay();
    GameObject& shade = Box(root, "AdInterstitial", {0, 0}, {kCanvasWidth, kCanvasHeight},
                            {0.02f, 0.03f, 0.06f, 0.88f}, true);
    cover = &shade;
    GameObject& panel = Box(shade, "Panel", {0, 0}, {620, 960}, Colour(network), true);
    // A tap on the card only reports the click; the ad stays up until its Close button is used.
    panel.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
    Line(panel, "Label", Label(network, "interstitial"), {0, 250}, 580, 34, true, kInk);
    Line(panel, "Placement", std::string(placement), {0, 190}, 580, 22, false, kFaintInk);
    Box(panel, "Picture", {0, -80}, {540, 380}, {1, 1, 1, 0.16f}, false);
    Line(panel, "Hint", "Tap the card to click the ad", {0, -380}, 580, 24, false, kFaintInk);
    // The button's centre sits 56 units in from the right and top edges of the 620 by 960 panel.
    SpriteButton(panel, "Close", "g_close", {310 - 56, 480 - 56}, {80, 80},
                 [this, onClose = std::move(onClose)] {
                     // The cover comes down before onClose runs, so a callback that shows another
                     // ad does not have that new ad closed here.
                     CloseCover();
                     if (onClose)
                         onClose();
                 });
}

void AdPlaceholders::ShowVideo(std::string_view network, std::string_view placement,
                               std::string_view kind, float length, bool waitForPlayer,
                               std::function<void(VideoEnd)> onEnd) {
    CloseCover();
    GameObject& root = Overlay();
    GameObject& screen = Box(root, "AdVideo", {0, 0}, {kCanvasWidth, kCanvasHeight},
                             {0.03f, 0.04f, 0.07f, 1}, true);
    cover = &screen;
    Color colour = Colour(network);
    Box(screen, "Picture", {0, 80}, {kCanvasWidth, 540}, colour, false);
    Line(screen, "Label", Label(network, kind), {0, 250}, 660, 34, true, kInk);
    Line(screen, "Placement", std::string(placement), {0, 190}, 660, 24, false, kFaintInk);

    Video state;
    state.length = length;
    state.remaining = length;
    state.waitForPlayer = waitForPlayer;
    state.counting = true;
    state.onEnd = std::move(onEnd);
    state.countdown = &Line(screen, "Countdown", "", {0, 40}, 400, 120, true, kInk);
    Line(screen, "Unit", "seconds left", {0, -60}, 400, 26, false, kFaintInk);
    Box(screen, "Track", {0, -420}, {kProgressWidth, 16}, {1, 1, 1, 0.18f}, false);
    GameObject& fill = Box(screen, "Progress", {-kProgressWidth / 2, -420}, {0, 16}, colour, false);
    // With the pivot on the left edge, the bar stays fixed at the start of the track and grows to
    // the right as its width is set.
    fill.Rect().pivot = {0, 0.5f};
    state.progress = &fill;
    GameObject& skip = SpriteButton(screen, "Skip", "g_btn_blue", {200, -540}, {220, 90},
                                    [this] { EndVideo(VideoEnd::Skipped); });
    Line(skip, "Text", "Skip", {0, 4}, 200, 36, true, kInk);
    GameObject& close = SpriteButton(screen, "Close", "g_close", {kCanvasWidth / 2 - 70, 570},
                                     {80, 80}, [this] { EndVideo(VideoEnd::Closed); });
    // Hidden until Update reaches the end of a countdown that waits for the player.
    close.SetActive(false);
    state.close = &close;
    video = std::move(state);
    // Fills in the countdown text before the first frame. The state must already be in `video`, as
    // Update reads it there. With a length of 0 and no waiting, the video ends here and onEnd runs
    // before ShowVideo returns.
    Update(0);
}

void AdPlaceholders::Update(float deltaTime) {
    if (!video || !video->counting)
        return;
    // Clamped so that a long frame cannot take the time below zero and push the bar past its
    // track.
    video->remaining = std::max(0.0f, video->remaining - deltaTime);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is over.
    const int seconds = static_cast<int>(std::ceil(video->remaining));
    // The text is rebuilt only when the whole second changes; shownSeconds starts at -1, so the
    // first pass always writes it.
    if (seconds != video->shownSeconds && video->countdown) {
        video->shownSeconds = seconds;
        video->countdown->text = std::to_string(seconds);
    }
    if (GameObject* fill = video->progress.Get()) {
        // With 15 of 30 seconds left this is 0.5, a bar 280 wide. A length of zero counts as done,
        // which avoids dividing by it.
        float done = video->length > 0 ? 1 - video->remaining / video->length : 1;
        fill->Rect().SetSize({kProgressWidth * done, 16});
    }
    if (video->remaining > 0)
        return;
    // Stops later frames from coming back here while the video waits for its Close button.
    video->counting = false;
    // EndVideo clears `video`, so nothing after it may touch the state; hence the return.
    if (!video->waitForPlayer)
        return EndVideo(VideoEnd::CountdownDone);
    if (GameObject* close = video->close.Get())
        close->SetActive(true);
}

// Does nothing once the video has ended, so a second tap cannot report another end.
void AdPlaceholders::EndVideo(VideoEnd end) {
    if (!video)
        return;
    // Moved out first because CloseCover destroys the state that holds it. It is called last so
    // that it may start another ad.
    auto onEnd = std::move(video->onEnd);
    CloseCover();
    if (onEnd)
        onEnd(end);
}

// Drops a running video without calling its onEnd; EndVideo is the way to close one and report it.
void AdPlaceholders::CloseCover() {
    video.reset();
    if (GameObject* shown = cover.Get())
        shown->GetScene().Destroy(*shown);
    // Cleared right away, so IsCovering is false at once and does not depend on when the scene
    // finishes the destroy.
    cover.Reset();
}

} // namespace hex::device
