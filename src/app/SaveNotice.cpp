/*
 * Tells the player when progress is not reaching the disk. AddSaveNotice puts a SaveWatch on the
 * canvas and shows a line for a save that is already held back; SaveWatch then shows one whenever
 * the mode changes to anything but Durable. Each line carries a SaveNotice, which dismisses it
 * once the mode is Durable.
 */
#include "app/SaveNotice.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/PrefStore.h"
#include "platform/engine/ui/NoticeLine.h"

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
    engine::ShowNoticeLine(engine, canvas, "SaveNotice", text, 616, SaveNotice::kSeconds)
        .GetGameObject()
        .AddComponent<SaveNotice>();
}

} // namespace

void SaveNotice::Update() {
    if (GetEngine().GetPrefs().Mode() == engine::PrefMode::Durable)
        if (auto* line = GetGameObject().GetComponent<engine::NoticeLine>())
            line->Dismiss();
}

void SaveWatch::Update() {
    engine::Engine& engine = GetEngine();
    const engine::PrefMode now = engine.GetPrefs().Mode();
    if (now == seen)
        return;
    // Kept for Durable too, so that a second failure after a recovery counts as a change and is
    // shown again.
    seen = now;
    if (now != engine::PrefMode::Durable)
        ShowNotice(engine, GetGameObject().GetTransform(), NoticeText(engine.GetPrefs()));
}

void AddSaveNotice(engine::Engine& engine, engine::Transform& canvas) {
    const engine::PrefStore& prefs = engine.GetPrefs();
    // Added before the early return, so a later canvas is watched too. Starting from the present
    // mode keeps its first Update from repeating the notice below.
    canvas.GetGameObject().AddComponent<SaveWatch>(prefs.Mode());
    const std::string text = NoticeText(prefs);
    if (text.empty() || shownInRun == engine.RunId())
        return;
    shownInRun = engine.RunId();
    ShowNotice(engine, canvas, text);
}

} // namespace hex::app
