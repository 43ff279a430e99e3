/*
 * Builds a title screen on its own canvas: background, a logo of seven jewels, two lines of text
 * and a play button. The images and texts go through two small helpers that create an object,
 * place it and fill in its component. The jewels and the button start at scale zero and are
 * brought in by delayed tweens, so their order of appearance comes from the delays alone. A click
 * on the button plays a sound if the settings allow it and then calls the caller's function.
 */
#include "app/Showcase.h"

#include "data/DataSetting.h"
#include "platform/engine/services/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/motion/Tweening.h"

#include <array>
#include <cmath>

namespace hex::app {

namespace {

using engine::GameObject;
using engine::Vector2;

// Images do not take presses unless the caller turns that on afterwards, as is done for the play
// button.
GameObject& AddImage(engine::Engine& e, engine::Transform& parent, const char* name,
                     const char* sprite, Vector2 at, Vector2 size) {
    GameObject& o = e.GetScene().CreateGameObject(name, &parent);
    o.Rect().anchoredPosition = at;
    o.Rect().SetSize(size);
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = e.GetSprites().Get("UI", sprite);
    image.raycastTarget = false;
    return o;
}

// The box is 680 wide and 1.6 times the font size high, so size 72 gets a height of 115.2. A
// caller that needs another box resizes the returned object.
GameObject& AddText(engine::Engine& e, engine::Transform& parent, const char* name,
                    const char* text, Vector2 at, int size, bool bold, engine::Color color) {
    GameObject& o = e.GetScene().CreateGameObject(name, &parent);
    o.Rect().anchoredPosition = at;
    o.Rect().SetSize({680, static_cast<float>(size) * 1.6f});
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.style.fontSize = size;
    label.style.bold = bold;
    label.color = color;
    return o;
}

} // namespace

void BuildShowcase(engine::Engine& e, std::function<void()> onPlay) {
    // The stored settings are read at start, as the game does (a first run stores the defaults).
    data::DataSetting::Instance();
    engine::Scene& scene = e.GetScene();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas.Rect().SetSize({720, 1280});
    AddImage(e, canvas.GetTransform(), "Background", "g_screen_bg", {0, 0}, {720, 1280});

    // Seven jewels: one in the middle and a ring around it, the flat-topped stagger of the board.
    static constexpr std::array<const char*, 7> kJewels = {
        "g_block_cyan_medium",  "g_block_pink_medium",   "g_block_yellow_medium",
        "g_block_green_medium", "g_block_orange_medium", "g_block_purpleblue_medium",
        "g_block_red_medium"};
    GameObject& logo = scene.CreateGameObject("Logo", &canvas.GetTransform());
    logo.Rect().anchoredPosition = {0, 200};
    for (std::size_t i = 0; i < kJewels.size(); ++i) {
        Vector2 at{0, 0};
        // The first jewel stays in the middle. The others stand 60 degrees apart from 30 degrees
        // on: the second at about (81.9, 47.3), the third at (0, 94.6) straight above. The radius
        // is slightly less than the jewel height of 96, so the boxes of stacked jewels just
        // overlap.
        if (i > 0) {
            float angle = (30.0f + 60.0f * static_cast<float>(i - 1)) * engine::kDegToRad;
            at = {std::cos(angle) * 94.6f, std::sin(angle) * 94.6f};
        }
        GameObject& jewel = AddImage(e, logo.GetTransform(), "Jewel", kJewels[i], at, {106, 96});
        jewel.GetTransform().SetLocalScale({0, 0, 1});
        // The jewels start 0.08 s apart, the first after 0.2 s and the last after 0.68 s, which
        // makes the logo complete at 1.18 s.
        engine::Tweening::Scale(jewel.GetTransform(), {1, 1, 1}, 0.5f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.2f + 0.08f * static_cast<float>(i));
    }

    AddText(e, canvas.GetTransform(), "Title", "Hex Mosaic", {0, -40}, 72, true, {1, 1, 1, 1});
    AddText(e, canvas.GetTransform(), "Tagline", "Drag the pieces. Fill every cell.", {0, -120}, 30,
            false, {0.75f, 0.82f, 1, 1});

    GameObject& play =
        AddImage(e, canvas.GetTransform(), "Play", "g_btn_green", {0, -320}, {320, 110});
    play.GetComponent<engine::Image>()->raycastTarget = true;
    // The helper's box of 680 would reach far beyond the button, which is 320 wide, so the label
    // gets a smaller one.
    AddText(e, play.GetTransform(), "Label", "Play", {0, 4}, 44, true, {1, 1, 1, 1})
        .Rect()
        .SetSize({300, 80});
    auto& click = play.AddComponent<engine::AudioSource>();
    click.clip = engine::LoadAudioClip(
        e, (e.GetResources().AssetsFolder() / "Sound/btn_click.mp3").string());
    auto& button = play.AddComponent<engine::Button>();
    // The listener holds a handle, not the reference, so it can test whether the audio source
    // still exists when the click comes.
    engine::Handle<engine::AudioSource> sound(&click);
    // Clicks are silent while the stored sound setting is off.
    button.onClick.AddListener([sound, onPlay = std::move(onPlay)] {
        // The setting is read on each click, so a change takes effect at once. It silences only
        // the sound; `onPlay` runs either way unless it is empty.
        data::DataSetting* settings = data::DataSetting::Instance();
        if (sound && settings && settings->GetGameSound())
            sound->Play();
        if (onPlay)
            onPlay();
    });
    // The button starts to grow at 0.9 s, while the last jewels are still growing, and is full
    // size at 1.35 s, just after the logo.
    play.GetTransform().SetLocalScale({0, 0, 1});
    engine::Tweening::Scale(play.GetTransform(), {1, 1, 1}, 0.45f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.9f);
}

} // namespace hex::app
