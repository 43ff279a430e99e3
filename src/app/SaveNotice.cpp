#include "app/SaveNotice.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace hex::app {

namespace {

std::string NoticeText(const engine::PrefStore& prefs) {
    switch (prefs.Mode()) {
    case engine::PrefMode::ReadOnly:
        return "Your save is read-only: progress will not be kept.";
    case engine::PrefMode::Locked:
        return "Your save is in use by another program; saved when free.";
    case engine::PrefMode::Memory:
        return "The save folder is not writable: progress will not be kept.";
    case engine::PrefMode::Unsaved:
        return "Progress could not be saved (" + prefs.Problem() + "); trying again.";
    case engine::PrefMode::Durable:
        break;
    }
    return {};
}

// The run (engine) that has shown its notice.
std::uint64_t shownInRun = 0;

void ShowNotice(engine::Engine& engine, engine::Transform& canvas, const std::string& text) {
    engine::GameObject& notice = engine.GetScene().CreateGameObject("SaveNotice", &canvas);
    notice.Rect().anchoredPosition = {0, 616};
    notice.Rect().SetSize({720, 48});
    auto& band = notice.AddComponent<engine::Image>();
    band.fillWithoutSprite = true;
    band.color = {0.08f, 0.06f, 0.16f, 0.85f};
    band.raycastTarget = false;
    engine::GameObject& line = engine.GetScene().CreateGameObject("Text", &notice.GetTransform());
    line.Rect().SetSize({700, 48});
    auto& label = line.AddComponent<engine::Text>();
    label.text = text;
    label.style.fontSize = 22;
    label.color = {1, 0.92f, 0.7f, 1};
    notice.AddComponent<SaveNotice>();
}

} // namespace

void SaveNotice::Update() {
    shownFor += GetEngine().GetTime().DeltaTime();
    if (shownFor >= kSeconds || GetEngine().GetPrefs().Mode() == engine::PrefMode::Durable)
        GetGameObject().SetActive(false);
}

void SaveWatch::Update() {
    engine::Engine& engine = GetEngine();
    const engine::PrefMode now = engine.GetPrefs().Mode();
    if (now == seen)
        return;
    seen = now;
    if (now != engine::PrefMode::Durable)
        ShowNotice(engine, GetGameObject().GetTransform(), NoticeText(engine.GetPrefs()));
}

void AddSaveNotice(engine::Engine& engine, engine::Transform& canvas) {
    const engine::PrefStore& prefs = engine.GetPrefs();
    canvas.GetGameObject().AddComponent<SaveWatch>(prefs.Mode());
    const std::string text = NoticeText(prefs);
    if (text.empty() || shownInRun == engine.RunId())
        return;
    shownInRun = engine.RunId();
    ShowNotice(engine, canvas, text);
}

} // namespace hex::app
