/*
 * Plays a text script into the game's input, a slice each frame. Load reads the file and Parse
 * checks each step before the first one runs, so RunStep reads its words without testing them
 * again. BeforeFrame starts the Run coroutine and resumes it once a frame; Run drives one RunStep
 * at a time, which drives Tap, DragFor or Solve. Each of them passes a yield on to its caller, so
 * a co_yield at any depth gives the engine one frame. Fail only stores a message, which ends Run
 * and makes BeforeFrame return false.
 */
#include "app/Script.h"

#include "core/PieceDrop.h"
#include "core/UIBlock.h"
#include "core/UIBlockContainer.h"
#include "core/UIBlockEditor.h"
#include "core/UIGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatChars.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/Resources.h"
#include "rewards/UIDaily.h"
#include "ui/UILevel.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuItem.h"
#include "ui/dialog/UIDialog.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace hex::app {

namespace {

using engine::Vector2;

// Each swipe passes through this canvas point at its middle.
constexpr Vector2 kCentre{360, 640};

// The whole text must be one finite number: "12px", "", "inf" and "nan" all give nothing.
std::optional<float> Number(const std::string& text) {
    float value = 0;
    auto [end, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A step's length in seconds: from 0 to an hour (a longer one is a typing slip).
constexpr float kLongestStepSeconds = 3600;
// How long `solve` waits for a level coming in.
constexpr float kLevelWaitSeconds = 10;
// How long the first piece and the first board cell must keep their places before `solve` takes
// the level as at rest.
constexpr float kRestSeconds = 0.1f;

bool Seconds(const std::string& text) {
    const auto value = Number(text);
    return value && *value >= 0 && *value <= kLongestStepSeconds;
}

// Counts from 0. "-1", "2x", an empty text and a number too large for int are refused.
std::optional<int> Index(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// An empty part in the middle is kept, but getline gives none after a last separator: "A//B" has
// three parts, "A/B/" only two.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// The keys a script presses, by name: "escape", "enter", "space", "tab", "backspace", the
// arrows "up" "down" "left" "right", the letters "q" "e" "a" "d" "r" "h" and "1" to "9".
std::optional<engine::Key> KeyNamed(const std::string& name) {
    using engine::Key;
    static const std::pair<const char*, Key> kNames[] = {{"escape", Key::Escape},
                                                         {"enter", Key::Enter},
                                                         {"space", Key::Space},
                                                         {"tab", Key::Tab},
                                                         {"backspace", Key::Backspace},
                                                         {"up", Key::Up},
                                                         {"down", Key::Down},
                                                         {"left", Key::Left},
                                                         {"right", Key::Right},
                                                         {"q", Key::Q},
                                                         {"e", Key::E},
                                                         {"a", Key::A},
                                                         {"d", Key::D},
                                                         {"r", Key::R},
                                                         {"h", Key::H},
                                                         {"shift", Key::Shift}};
    for (const auto& [text, key] : kNames)
        if (name == text)
            return key;
    // Relies on the digit keys following one another in Key: "3" is Digit1 + 2.
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (name[0] - '1'));
    return std::nullopt;
}

// Why the step cannot be read, or "" when it can.
std::string CheckStep(const std::vector<std::string>& w) {
    // There is a first word, because Parse skips blank lines before it calls this.
    const std::string& verb = w[0];
    // True when the words from `from` on are exactly `count` numbers, with nothing after them.
    const auto numbers = [&](std::size_t from, std::size_t count) {
        if (w.size() != from + count)
            return false;
        for (std::size_t i = from; i < w.size(); ++i)
            if (!Number(w[i]))
                return false;
        return true;
    };
    if (verb == "tap") {
        if (w.size() == 3)
            return numbers(1, 2) ? "" : "expected tap X Y";
        if (w.size() != 2)
            return "expected tap DIALOG/FIELD[/INDEX] or tap X Y";
        // Only the form is checked here. Whether the dialog and the field exist is known when the
        // step runs, in FindTarget.
        const auto path = Split(w[1], '/');
        if (path.size() < 2 || path.size() > 3 || path[0].empty() || path[1].empty())
            return "expected tap DIALOG/FIELD[/INDEX]";
        if (path.size() == 3 && !Index(path[2]))
            return "the index is not a whole number from 0";
        return "";
    }
    if (verb == "swipe")
        return w.size() == 2 &&
                       (w[1] == "left" || w[1] == "right" || w[1] == "up" || w[1] == "down")
                   ? ""
                   : "expected swipe left|right|up|down";
    // The count is tested first, which keeps w[5] within the words.
    if (verb == "drag")
        return numbers(1, 5) && Seconds(w[5]) ? ""
                                              : "expected drag X1 Y1 X2 Y2 SECONDS (0 to 3600)";
    if (verb == "key")
        return w.size() == 2 && KeyNamed(w[1])
                   ? ""
                   : "expected key NAME (escape, enter, tab, up, 1, ...)";
    if (verb == "wait")
        return numbers(1, 1) && Seconds(w[1]) ? "" : "expected wait SECONDS (0 to 3600)";
    if (verb == "clock")
        return w.size() == 2 && engine::Clock::ParseLocalIso(w[1])
                   ? ""
                   : "expected clock YYYY-MM-DDTHH:MM:SS";
    if (verb == "shot")
        return w.size() == 2 ? "" : "expected shot FILE";
    if (verb == "solve")
        return w.size() == 1 ? "" : "solve takes nothing";
    return "unknown step";
}

// The first active object of this name at or below `root`.
engine::GameObject* FindActive(engine::GameObject& root, const std::string& name) {
    // An inactive object hides everything below it. The search goes depth first, a parent before
    // its children.
    if (!root.ActiveInHierarchy())
        return nullptr;
    if (root.GetName() == name)
        return &root;
    for (engine::Transform* child : root.GetTransform().Children())
        if (engine::GameObject* found = FindActive(child->GetGameObject(), name))
            return found;
    return nullptr;
}

// An element of a list field of the dialog, by the field's name.
engine::GameObject* ListElement(ui::UIDialog& dialog, const std::string& field, int index) {
    // Generic, as the lists hold different types. An index past the end or an empty slot gives
    // nullptr, which FindTarget reports as a missing element.
    const auto at = [index](const auto& list) -> engine::GameObject* {
        const auto i = static_cast<std::size_t>(index);
        if (i >= list.size() || !list[i])
            return nullptr;
        return &list[i]->GetGameObject();
    };
    // This field can be reached in every dialog; the ones below only when the dialog is of the
    // class that has them.
    if (field == "mCloseBtn")
        return at(dialog.mCloseBtn);
    if (auto* menu = dynamic_cast<ui::UIMenu*>(&dialog); menu && field == "uiMenuItemList")
        return at(menu->uiMenuItemList);
    if (auto* daily = dynamic_cast<rewards::UIDaily*>(&dialog); daily && field == "mModeBtn")
        return at(daily->mModeBtn);
    if (auto* level = dynamic_cast<ui::UILevel*>(&dialog)) {
        if (field == "uiLevelItemList")
            return at(level->uiLevelItemList);
        if (field == "toggleArray")
            return at(level->toggleArray);
    }
    return nullptr;
}

// The editor is no UIDialog, so it has a lookup of its own; uiColorBtn is the one list a script
// can reach there.
engine::GameObject* EditorListElement(core::UIBlockEditor& editor, const std::string& field,
                                      int index) {
    const auto i = static_cast<std::size_t>(index);
    if (field != "uiColorBtn" || i >= editor.uiColorBtn.size() || !editor.uiColorBtn[i])
        return nullptr;
    return &editor.uiColorBtn[i]->GetGameObject();
}

// The mean of the four corners is the middle of a turned rectangle too. The result is in canvas
// units, which Tap converts to the screen.
Vector2 CentreOf(engine::GameObject& object) {
    Vector2 corners[4];
    object.Rect().WorldCorners(corners);
    const Vector2 world = (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
    return engine::Camera::WorldToCanvas(world);
}

} // namespace

Script::Script(std::string scriptName, std::vector<Step> scriptSteps)
    : name(std::move(scriptName)), steps(std::move(scriptSteps)) {}

// Move a script only before its first BeforeFrame: a started Run keeps the address of the object
// it was called on. The engine and saveShot pointers are not carried over, since BeforeFrame sets
// both at each call.
Script::Script(Script&& other) noexcept
    : name(std::move(other.name)), steps(std::move(other.steps)), error(std::move(other.error)),
      running(std::move(other.running)), started(other.started) {}

Script::~Script() = default;

std::optional<Script> Script::Parse(const std::string& source, const std::string& scriptName,
                                    std::string& message) {
    std::vector<Step> steps;
    std::istringstream in(source);
    std::string text;
    // Blank lines and comments are counted too, so the number in a message is the line in the
    // file.
    for (int line = 1; std::getline(in, text); ++line) {
        // getline leaves the carriage return of a CRLF file; it would end up in the text that
        // messages quote.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // A comment takes a whole line. In "tap 10 20 # note" the extra words make the step wrong.
        if (w.empty() || w[0][0] == '#')
            continue;
        // The first bad line refuses the whole script, so a typing slip near the end shows before
        // anything is played.
        if (const std::string why = CheckStep(w); !why.empty()) {
            message = scriptName + ":" + std::to_string(line) + ": " + text + ": " + why;
            return std::nullopt;
        }
        steps.push_back({line, text, std::move(w)});
    }
    return Script(scriptName, std::move(steps));
}

std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& message) {
    const auto text = engine::Resources::ReadFile(file, engine::Resources::kMaxDataFileBytes);
    if (!text) {
        message = file.string() + ": the script cannot be read (not a regular file of at most " +
                  std::to_string(engine::Resources::kMaxDataFileBytes) + " bytes)";
        return std::nullopt;
    }
    return Parse(*text, file.string(), message);
}

// Records the failure but stops nothing: the calling coroutine has to return by itself, and Run
// then sees the error. A message reads like "a.txt:4: tap UIMenu/x: no active dialog UIMenu".
void Script::Fail(const Step& step, const std::string& why) {
    error = name + ":" + std::to_string(step.line) + ": " + step.text + ": " + why;
}

// The caller steps the engine after BeforeFrame, so this is the length of the frame before the
// present one.
float Script::LastFrameSeconds() const {
    return engine->GetTime().UnscaledDeltaTime();
}

bool Script::BeforeFrame(engine::Engine& e, const std::function<bool(const std::string&)>& shot) {
    // Both are set before the coroutine runs, which reads them. GameRun::Frame passes a temporary
    // function, so saveShot is good only during this call and has to be renewed each frame.
    engine = &e;
    saveShot = &shot;
    if (!started) {
        started = true;
        running.emplace(Run());
    }
    // False for a finished script and for a failed one alike; the caller tells them apart by
    // Error().
    return running && running->Advance() && error.empty();
}

Script::Frames Script::Run() {
    // The steps hold references into this list, so it must not change during the run. A step that
    // does not yield, such as clock or shot, shares its frame with the step after it.
    for (const Step& step : steps) {
        Frames sub = RunStep(step);
        while (sub.Advance())
            co_yield 0;
        if (!error.empty())
            co_return;
    }
}

// Timed in frames, not seconds: one for the press, `moves` on the way, `hold` at the end with the
// button still down, and one after the release. With 8 moves and 3 held frames that makes 13.
Script::Frames Script::Drag(Vector2 from, Vector2 to, int moves, int hold) {
    engine::Input& input = engine->GetInput();
    const engine::Camera& camera = engine->GetCamera();
    input.OnMouseMove(camera.CanvasToScreen(from));
    input.OnMouseButton(0, true, camera.CanvasToScreen(from));
    co_yield 0;
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        // Converted anew for each move, since Frame sets the camera's window size every frame and
        // it may have changed.
        input.OnMouseMove(camera.CanvasToScreen(from + (to - from) * t));
        co_yield 0;
    }
    for (int i = 0; i < hold; ++i)
        co_yield 0;
    input.OnMouseButton(0, false, camera.CanvasToScreen(to));
    co_yield 0;
}

// Moves in game seconds, whatever the frames last: a window's first frame lasts microseconds.
Script::Frames Script::DragFor(Vector2 from, Vector2 to, float seconds) {
    engine::Input& input = engine->GetInput();
    const engine::Camera& camera = engine->GetCamera();
    input.OnMouseMove(camera.CanvasToScreen(from));
    input.OnMouseButton(0, true, camera.CanvasToScreen(from));
    co_yield 0;
    // With frames of 0.1 s, a drag of 0.25 s puts the pointer at 0.4, 0.8 and then 1 of the way;
    // the cap keeps it from passing `to`. With 0 seconds the loop is skipped and the release at
    // `to` follows one frame after the press.
    for (float moved = 0; moved < seconds;) {
        moved += LastFrameSeconds();
        const float t = seconds > 0 ? std::min(1.0f, moved / seconds) : 1.0f;
        input.OnMouseMove(camera.CanvasToScreen(from + (to - from) * t));
        co_yield 0;
    }
    input.OnMouseButton(0, false, camera.CanvasToScreen(to));
    co_yield 0;
}

// Press and release lie in different frames, so the engine steps once with the button down.
Script::Frames Script::Tap(Vector2 at) {
    engine::Input& input = engine->GetInput();
    const engine::Camera& camera = engine->GetCamera();
    input.OnMouseMove(camera.CanvasToScreen(at));
    input.OnMouseButton(0, true, camera.CanvasToScreen(at));
    co_yield 0;
    input.OnMouseButton(0, false, camera.CanvasToScreen(at));
    co_yield 0;
}

// Every piece of the level turned back (rotate family) and dragged onto its cells.
// A level still coming in (after Next or Retry) is waited for; a step that could not win the
// level fails the run.
Script::Frames Script::Solve(const Step& step) {
    core::UIGame* game = nullptr;
    // Where the first piece and the first board cell were: both come to rest after sliding in.
    std::optional<std::pair<engine::Vector3, engine::Vector3>> was;
    float still = 0;
    for (float waited = 0;; waited += LastFrameSeconds()) {
        // Looked up again each round, because the game screen may come in during the wait.
        game = nullptr;
        if (engine::GameObject* canvas = engine->GetScene().Find("Canvas"))
            game = canvas->GetComponentInChildren<core::UIGame>();
        std::optional<std::pair<engine::Vector3, engine::Vector3>> now;
        if (game && game->InPlay() && !game->blockCombinationInBoardList.empty() &&
            !game->blockCombinationInBoardList.front().empty()) {
            core::UIBlockContainer* piece = game->blockContainerList.front().Get();
            core::UIBlock* cell = game->blockCombinationInBoardList.front().front().Get();
            if (piece && cell)
                now.emplace(piece->GetTransform().Position(), cell->GetTransform().Position());
        }
        // At rest for a few frames of game time, however short the frames are.
        still = now && was == now ? still + LastFrameSeconds() : 0;
        // The first sighting has nothing to compare with and counts 0. With frames of 0.04 s,
        // three unchanged rounds after it give 0.12 and end the wait. Getting past here means
        // `now` was set, so `game` is not null below.
        if (still >= kRestSeconds)
            break;
        was = now;
        // Tested after the rest check, so a level that comes to rest in the last round is still
        // played.
        if (waited >= kLevelWaitSeconds) {
            Fail(step, "no level is being played");
            co_return;
        }
        co_yield 0;
    }
    namespace drop = core::piece_drop;
    // A copy, because the loop gives frames to the game, which may change its own list meanwhile.
    // For the same reason each handle is asked for its piece only when its turn comes.
    const auto pieces = game->blockContainerList;
    for (const auto& handle : pieces) {
        core::UIBlockContainer* piece = handle.Get();
        // Ids count from 1 and the board's lists from 0: piece 3 belongs on the cells at index 2.
        // A piece with no such list is skipped.
        if (!piece || piece->id < 1 ||
            static_cast<std::size_t>(piece->id) > game->blockCombinationInBoardList.size())
            continue;
        // A turn of 0.3 or 359.8 degrees counts as upright, so rounding costs no further tap.
        // After six taps the piece is dragged however it stands, and the check for the win
        // decides.
        for (int taps = 0; taps < 6; ++taps) {
            const float turn = drop::Turn(*piece);
            if (turn < 0.5f || turn > 359.5f)
                break;
            // Asked again before each tap, as the piece may lie differently after a turn. Without
            // a point the turning stops, and the same question before the drag fails the step if
            // there is still none.
            const auto at = drop::PressPoint(*engine, *piece);
            if (!at)
                break;
            Frames tap = Tap(*at);
            while (tap.Advance())
                co_yield 0;
            co_yield 0;
        }
        std::vector<Vector2> cells;
        for (const auto& cell :
             game->blockCombinationInBoardList[static_cast<std::size_t>(piece->id - 1)])
            if (cell)
                cells.push_back(drop::CanvasOf(cell->GetTransform()));
        const auto from = drop::PressPoint(*engine, *piece);
        if (!from) {
            Fail(step, "piece " + std::to_string(piece->id) + " cannot be reached");
            co_return;
        }
        Frames move = Drag(*from, drop::DropPointOver(*piece, cells, *from), 8, 3);
        while (move.Advance())
            co_yield 0;
        for (int i = 0; i < 3; ++i)
            co_yield 0;
    }
    // The last piece settles before the win is seen.
    for (float waited = 0; !game->mWin && waited < 1; waited += LastFrameSeconds())
        co_yield 0;
    // Reached once the game is won or about a second has passed since the last piece was dropped.
    if (!game->mWin)
        Fail(step, "the level was not won");
}

std::optional<Vector2> Script::FindTarget(engine::Engine& engine, const std::string& text,
                                          std::string& why) {
    const auto path = Split(text, '/');
    // Repeats the check of CheckStep, because *Index(path[2]) below needs a valid index.
    if (path.size() < 2 || path.size() > 3 || (path.size() == 3 && !Index(path[2]))) {
        why = "expected DIALOG/FIELD[/INDEX]";
        return std::nullopt;
    }
    ui::UIDialog* dialog = nullptr;
    if (engine::GameObject* canvas = engine.GetScene().Find("Canvas")) {
        std::vector<ui::UIDialog*> dialogs;
        canvas->GetComponentsInChildren(dialogs);
        // No break: of several active dialogs of the same class, the last one listed is taken.
        for (ui::UIDialog* d : dialogs)
            if (d->ClassName() == path[0])
                dialog = d;
    }
    // The level editor is a screen of its own, not a dialog of the game.
    core::UIBlockEditor* editor = path[0] == "UIBlockEditor"
                                      ? engine.GetScene().FindObjectOfType<core::UIBlockEditor>()
                                      : nullptr;
    if (!dialog && !editor) {
        why = "no active dialog " + path[0];
        return std::nullopt;
    }
    engine::GameObject& root = dialog ? dialog->GetGameObject() : editor->GetGameObject();
    engine::GameObject* target = nullptr;
    // Three parts name an element of a list field, counted from 0, so UIMenu/uiMenuItemList/2 is
    // the third item. Two parts name an object, searched for by its own name below the dialog or
    // the editor.
    if (path.size() == 3)
        target = dialog ? ListElement(*dialog, path[1], *Index(path[2]))
                        : EditorListElement(*editor, path[1], *Index(path[2]));
    else
        target = FindActive(root, path[1]);
    // FindActive gives only active objects, but a list element can be switched off and must not be
    // tapped then.
    if (!target || !target->ActiveInHierarchy()) {
        why = path[0] + " has no " + (path.size() == 3 ? path[1] + " element " + path[2] : path[1]);
        return std::nullopt;
    }
    return CentreOf(*target);
}

Script::Frames Script::RunStep(const Step& step) {
    const auto& w = step.words;
    const std::string& verb = w[0];
    if (verb == "tap") {
        Vector2 at;
        if (w.size() == 3) {
            at = {*Number(w[1]), *Number(w[2])};
        } else {
            std::string why;
            // Looked up once, without waiting: a dialog that takes time to open needs a wait step
            // before the tap.
            const auto target = FindTarget(*engine, w[1], why);
            if (!target) {
                Fail(step, why);
                co_return;
            }
            at = *target;
        }
        Frames tap = Tap(at);
        while (tap.Advance())
            co_yield 0;
    } else if (verb == "swipe") {
        // Half the way, from the end back to the start, so its sign is against the movement:
        // "left" goes from x 510 to 210, "up" from y 490 to 790.
        const Vector2 half = w[1] == "left"    ? Vector2{150, 0}
                             : w[1] == "right" ? Vector2{-150, 0}
                             : w[1] == "up"    ? Vector2{0, -150}
                                               : Vector2{0, 150};
        Frames swipe = DragFor(kCentre + half, kCentre - half, 0.3f);
        while (swipe.Advance())
            co_yield 0;
    } else if (verb == "drag") {
        Frames move =
            DragFor({*Number(w[1]), *Number(w[2])}, {*Number(w[3]), *Number(w[4])}, *Number(w[5]));
        while (move.Advance())
            co_yield 0;
    } else if (verb == "key") {
        const engine::Key key = *KeyNamed(w[1]);
        engine->GetInput().OnKey(key, true);
        co_yield 0;
        // No yield follows, so the release reaches the engine in the same frame as the start of
        // the next step.
        engine->GetInput().OnKey(key, false);
    } else if (verb == "wait") {
        const float seconds = *Number(w[1]);
        // Yields before the first reading, so the frame before this step is not counted. With
        // frames of 1/60 s, "wait 0.04" lasts three frames, and "wait 0" still takes one.
        co_yield 0;
        for (float waited = LastFrameSeconds(); waited < seconds; waited += LastFrameSeconds())
            co_yield 0;
    } else if (verb == "clock") {
        engine->GetClock().StartAtLocal(w[1]);
    } else if (verb == "shot") {
        // An empty function would throw when called, so it fails the step like a picture that was
        // not saved.
        if (!*saveShot || !(*saveShot)(w[1]))
            Fail(step, "the picture could not be saved");
    } else if (verb == "solve") {
        Frames solve = Solve(step);
        while (solve.Advance())
            co_yield 0;
    }
}

} // namespace hex::app
