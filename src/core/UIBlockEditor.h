#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"

#include <string>
#include <vector>

namespace hex::engine {
class Button;
class GameObject;
class InputField;
class Text;
class Transform;
} // namespace hex::engine

namespace hex::engine {
class Engine;
}

namespace hex::core {

class UITipLeaveEditor;

// What the editor starts with: the load fields (filled in, the level loaded at start when
// all three are given) and the file Write appends to (no Write button without one).
struct EditorSettings {
    std::string family;
    std::string chapter;
    std::string level;
    std::string writePath;
};

// The level makers' screen: a grid of paintable cells, a row of colour buttons and a text
// field that always holds the grid's level line. Levels are painted or loaded from the
// catalogue, then copied (or, on the desktop, appended to a file).
class UIBlockEditor : public engine::Cloneable<UIBlockEditor> {
public:
    int x = 9;
    int y = 6;
    // Button k paints the value k - 1: -1 (no cell), 0 (lock), then piece ids 1, 2, ...
    std::vector<engine::Handle<engine::Button>> uiColorBtn;
    engine::Handle<engine::GameObject> parentBlockImage;
    engine::Handle<engine::InputField> uiTextInput;
    std::vector<std::vector<engine::Handle<engine::Text>>> blocks;
    engine::Color selectedColor = engine::Color::Black();
    std::string selectedNumber = "-1";
    std::vector<std::vector<engine::Handle<engine::Button>>> boardblocks;
    std::vector<engine::Handle<engine::Button>> btnObj;
    engine::Handle<engine::InputField> uiTextInputPlayModeName;
    engine::Handle<engine::InputField> uiTextInputGameModeID;
    engine::Handle<engine::InputField> uiTextInputLevelID;
    engine::Handle<engine::Button> drawboard;
    engine::Handle<engine::Button> showusedbtn;
    engine::Handle<engine::Button> restart;

    // Desktop additions: where Write (and Ctrl+S) appends the line, empty for none; the line
    // beside the fields that says why a load or a write did not happen.
    std::string writePath;
    bool loadOnStart = false;
    engine::Handle<engine::Button> write;
    engine::Handle<engine::Text> uiStatus;
    // Asked before the back key, the close button or Ctrl+Q leaves a line with changes.
    engine::Handle<UITipLeaveEditor> uiTipLeave;

    void UpdateText();
    void Clear();
    // Loads the level named by the three load fields; a level the editor cannot show keeps
    // the grid as it is and says why.
    void Load();
    void ShowUsed();
    // Appends the line and a newline to writePath; false (with the reason shown) on failure.
    bool Write();
    // Ends the run at once when the line is the one opened, loaded or last written; else asks.
    void Leave();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetUp();
    void Paint(int column, int row);
    void ChooseColor(int index);
    std::string Line() const;
    void ShowStatus(const std::string& message);
    // Logged as an error too.
    void ShowProblem(const std::string& message);

    // The line as it was opened, loaded or last written: leaving it loses nothing.
    std::string keptLine;
};

// The editor's screen under the canvas.
UIBlockEditor& BuildUIBlockEditor(engine::Engine& engine, engine::Transform& canvas,
                                  const EditorSettings& settings);

} // namespace hex::core
