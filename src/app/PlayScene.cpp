#include "app/PlayScene.h"

#include "core/DataLevelCsv.h"
#include "core/GameLayouts.h"
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "ui/UIControl.h"

#include <charconv>
#include <optional>

namespace hex::app {

namespace {

using core::Define;

// The daily screen's three modes, as it builds them for a day's levels.
data::DataGameModeSave DailyMode(int chapter) {
    switch (chapter) {
    case 26:
        return {26, "DailyEasy", "block 3 to 6 levels", "0 To Unlock", false, 1};
    case 27:
        return {27, "DailyNormal", "block 5 to 7 levels", "60 To Unlock", true, 1};
    default:
        return {28, "DailyHard", "block 7 to 10 levels", "120 To Unlock", true, 1};
    }
}

std::optional<int> Number(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Define::GameMode> Family(const std::string& name) {
    if (name == "normal")
        return Define::GameMode::normal;
    if (name == "rotate")
        return Define::GameMode::rotate;
    if (name == "daily")
        return Define::GameMode::daily;
    return std::nullopt;
}

int LevelCount(Define::GameMode family, int chapter) {
    const core::DataLevelCsv* levels = core::DataLevelCsv::Instance();
    const auto& list =
        family == Define::GameMode::rotate ? levels->rotateLevelData : levels->allLevelData;
    const auto index = static_cast<std::size_t>(chapter - 1);
    return index < list.size() ? static_cast<int>(list[index].size()) : 0;
}

} // namespace

engine::Handle<core::UIGame> BuildPlayScene(engine::Engine& engine,
                                            const std::vector<std::string>& play) {
    const auto family = play.size() == 3 ? Family(play[0]) : std::nullopt;
    const auto chapter = play.size() == 3 ? Number(play[1]) : std::nullopt;
    const auto level = play.size() == 3 ? Number(play[2]) : std::nullopt;
    const bool daily = family == Define::GameMode::daily;
    if (!family || !chapter || !level ||
        (daily ? *chapter < 26 || *chapter > 28 : *chapter < 1 || *chapter > 25)) {
        engine::Log::Error("--play: expected normal|rotate CHAPTER (1 to 25) LEVEL or daily "
                           "CHAPTER (26 to 28) LEVEL");
        return nullptr;
    }
    const int count = LevelCount(*family, *chapter);
    if (*level < 1 || *level > count) {
        engine::Log::Error("--play: chapter " + std::to_string(*chapter) + " has levels 1 to " +
                           std::to_string(count));
        return nullptr;
    }

    engine::Scene& scene = engine.GetScene();
    engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas.Rect().SetSize({engine::Camera::kCanvasWidth, engine::Camera::kCanvasHeight});
    engine::GameObject& root = scene.CreateGameObject("UIControl", nullptr, false);
    auto& control = root.AddComponent<ui::UIControl>();
    core::UIGame& game = core::BuildUIGame(engine, canvas.GetTransform());

    control.gameMode = *family;
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    if (daily)
        control.mPresentMode = DailyMode(*chapter);
    else if (*family == Define::GameMode::rotate)
        control.mPresentMode = *progress.GetRotateGameModeData(*chapter);
    else
        control.mPresentMode = *progress.GetGameModeData(*chapter);
    control.mPresentLevelId = *level;
    if (daily)
        control.mDailyLevel = {*level, Define::LevelState::unLock};
    game.Show(false, nullptr, nullptr);
    return &game;
}

bool PlaySceneOpen(const engine::Handle<core::UIGame>& game) {
    const core::UIGame* screen = game.Get();
    return screen && screen->IsShow();
}

} // namespace hex::app
