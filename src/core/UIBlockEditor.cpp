/*
 * Keeps a grid of numbered, coloured cells in step with one line of text that describes it. SetUp
 * sizes the grid, finds its cells by name and adds the click listeners; painting, clearing and
 * loading then change cells and call UpdateText, which rebuilds the line in the text field.
 * Writing, copying and the check before leaving read that field, not the cells, so a cell changed
 * without UpdateText goes unnoticed by them. The line last opened, loaded or written is held in
 * keptLine, and Leave compares against it to decide whether to ask.
 */
#include "core/UIBlockEditor.h"

#include "core/DataLevelCsv.h"
#include "core/UITipLeaveEditor.h"
#include "core/grid/LevelLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace hex::core {

namespace Log = engine::Log;

namespace {

// Column and row count from 1, so column 3, row 2 gives "Block3_2". The screen builder composes
// the same string on its own; both must change together or SetUp finds no cells.
std::string CellName(int column, int row) {
    return "Block" + std::to_string(column) + "_" + std::to_string(row);
}

std::string ColorText(engine::Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

// A button without an Image reads as white, so callers need no check of their own.
engine::Color ImageColor(const engine::Button& button) {
    const auto* image = button.GetGameObject().GetComponent<engine::Image>();
    return image ? image->color : engine::Color::White();
}

void SetImageColor(engine::Button& button, engine::Color color) {
    if (auto* image = button.GetGameObject().GetComponent<engine::Image>())
        image->color = color;
}

void SetButtonsActive(std::vector<engine::Handle<engine::Button>>& buttons, bool active) {
    for (auto& button : buttons)
        if (button)
            button->GetGameObject().SetActive(active);
}

// Whole numbers only: a load field with anything else names no level.
std::optional<int> FieldNumber(const engine::Handle<engine::InputField>& field) {
    return field ? grid::ParseLevelValue(field->GetText()) : std::nullopt;
}

} // namespace

void UIBlockEditor::Awake() {
    DataLevelCsv::Instance();
}

// SetUp comes first because Load writes into the grids it sizes. A load that fails leaves the
// field empty, and the check below then fills in the line of the untouched grid.
void UIBlockEditor::Start() {
    SetUp();
    if (loadOnStart)
        Load();
    // The empty grid's line is shown too, so that an untouched grid reads as unchanged.
    if (Line().empty())
        UpdateText();
    // Taken last, after either path has filled the field. Left empty, it would differ from the
    // line of an untouched grid, and Leave would ask about changes nobody made.
    keptLine = Line();
}

// Meant to run once, from Start: it adds listeners without removing earlier ones, so a second run
// would make one press act twice.
void UIBlockEditor::SetUp() {
    // Both grids get their full size, with empty handles, before any lookup. A cell that is not
    // found therefore leaves a gap in its place instead of shifting its neighbours, and later code
    // tests each handle before use.
    boardblocks.assign(static_cast<std::size_t>(x),
                       std::vector<engine::Handle<engine::Button>>(static_cast<std::size_t>(y)));
    blocks.assign(static_cast<std::size_t>(x),
                  std::vector<engine::Handle<engine::Text>>(static_cast<std::size_t>(y)));
    btnObj.clear();
    engine::Transform& own = GetGameObject().GetTransform();
    for (int i = 1; i <= x; ++i)
        for (int j = 1; j <= y; ++j) {
            // One name serves two lookups: the number text is a child of this object, the
            // paintable button a child of parentBlockImage.
            const std::string name = CellName(i, j);
            engine::Transform* textCell = own.Find(name);
            Log::Info("Block Name = " + name);
            engine::Text* text =
                textCell ? textCell->GetGameObject().GetComponent<engine::Text>() : nullptr;
            if (text) {
                text->color = engine::Color::White();
                text->text = "-1";
            }
            engine::Transform* imageCell =
                parentBlockImage ? parentBlockImage->GetTransform().Find(name) : nullptr;
            engine::Button* button =
                imageCell ? imageCell->GetGameObject().GetComponent<engine::Button>() : nullptr;
            // A cell needs both halves. If either is missing, neither handle is stored and no
            // listener is added, so the cell cannot be painted and adds nothing between its
            // separators in the line.
            if (!text || !button) {
                Log::Error("UIBlockEditor: the layout has no cell " + name);
                continue;
            }
            // The listener holds a handle instead of the bare pointer, so a press that arrives
            // after the editor is gone does nothing.
            engine::Handle<UIBlockEditor> self(this);
            button->onClick.AddListener([self, i, j] {
                if (self)
                    self->Paint(i, j);
            });
            // Names count from 1 and the grids from 0: Block1_1 is stored at [0][0] and, with the
            // default size, Block9_6 at [8][5].
            boardblocks[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = button;
            blocks[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = text;
        }

    for (std::size_t k = 0; k < uiColorBtn.size(); ++k) {
        if (!uiColorBtn[k])
            continue;
        // The object's name carries the value to paint, and ChooseColor reads it back: button 0 is
        // named "-1", button 2 "1". Renaming a button later would change what it paints.
        uiColorBtn[k]->GetGameObject().SetName(std::to_string(static_cast<int>(k) - 1));
        engine::Handle<UIBlockEditor> self(this);
        const int index = static_cast<int>(k);
        uiColorBtn[k]->onClick.AddListener([self, index] {
            if (self)
                self->ChooseColor(index);
        });
    }

    engine::Handle<UIBlockEditor> self(this);
    // Takes actions that return nothing. Write returns a bool, so it does not fit this signature
    // and gets its own listener below.
    auto bind = [&self](engine::Handle<engine::Button>& button, void (UIBlockEditor::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self)
                    ((*self).*action)();
            });
    };
    bind(restart, &UIBlockEditor::Clear);
    bind(drawboard, &UIBlockEditor::Load);
    bind(showusedbtn, &UIBlockEditor::ShowUsed);
    if (write)
        write->onClick.AddListener([self] {
            if (self)
                self->Write();
        });
}

// Takes the 1-based column and row bound in SetUp. Colour and number change together, since the
// line is built from the number while the user judges by the colour.
void UIBlockEditor::Paint(int column, int row) {
    auto& button =
        boardblocks[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)];
    auto& text = blocks[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)];
    if (button)
        SetImageColor(*button, selectedColor);
    if (text)
        text->text = selectedNumber;
    UpdateText();
}

// The value and colour are copied out of the button, so painting goes on with them after the
// button itself has been hidden.
void UIBlockEditor::ChooseColor(int index) {
    engine::Button& button = *uiColorBtn[static_cast<std::size_t>(index)];
    selectedNumber = button.GetGameObject().GetName();
    selectedColor = ImageColor(button);
    Log::Info("On Color Button Click selectedNumber = " + selectedNumber +
              ", selectedColor = " + ColorText(selectedColor));
    // Index 2 is value 1, so -1 and 0 are not listed and stay on screen. The button is not hidden
    // here but by the next UpdateText, that is, once something is painted. Choosing it twice
    // before that lists it twice, which only repeats the same SetActive.
    if (index >= 2)
        btnObj.push_back(uiColorBtn[static_cast<std::size_t>(index)]);
}

// Joins values with ';' inside a column and columns with ',': two columns of three give
// "-1;0;1,-1;-1;2". It also hides the chosen piece colours, so calling it affects more than the
// text.
void UIBlockEditor::UpdateText() {
    std::string line;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i > 0)
            line += ',';
        for (std::size_t j = 0; j < blocks[i].size(); ++j) {
            if (j > 0)
                line += ';';
            if (blocks[i][j])
                line += blocks[i][j]->text;
        }
    }
    if (uiTextInput)
        uiTextInput->SetText(line);
    // The list is kept, not emptied, so the buttons stay hidden through later rebuilds until
    // ShowUsed brings them back.
    SetButtonsActive(btnObj, false);
}

// Resets the cells but neither keptLine nor the chosen colour. Clearing a painted level therefore
// counts as a change when leaving, and the next press paints with the colour chosen before.
void UIBlockEditor::Clear() {
    for (auto& column : blocks)
        for (auto& text : column)
            if (text) {
                text->color = engine::Color::White();
                text->text = "-1";
            }
    for (auto& column : boardblocks)
        for (auto& button : column)
            if (button)
                SetImageColor(*button, engine::Color::Black());
    // UpdateText hides the listed buttons and ShowUsed shows them again and forgets them, so every
    // colour chosen earlier is on offer once more.
    UpdateText();
    ShowUsed();
    ShowStatus("");
}

// Every check comes before the first cell is touched, so a load that is refused leaves the grid,
// the line and keptLine as they were.
void UIBlockEditor::Load() {
    const std::string family = uiTextInputPlayModeName ? uiTextInputPlayModeName->GetText() : "";
    const std::optional<int> chapter = FieldNumber(uiTextInputGameModeID);
    const std::optional<int> level = FieldNumber(uiTextInputLevelID);
    if (!chapter || !level) {
        ShowProblem("Chapter and level must be whole numbers");
        return;
    }
    const std::string line = DataLevelCsv::Instance()->GetLevelCsvString(family, *chapter, *level);
    if (line.empty()) {
        ShowProblem("There is no level " + std::to_string(*level) + " in chapter " +
                    std::to_string(*chapter));
        return;
    }
    // The grid only holds what it can draw: x columns of y values from -1 to the last colour.
    std::string error;
    const auto columns = grid::ParseLevelLine(line, &error);
    // Button k stands for k - 1, so the highest value is two below the count: 14 buttons end at
    // index 13, which is value 12.
    const int lastValue = static_cast<int>(uiColorBtn.size()) - 2;
    if (!columns)
        return ShowProblem("The level line cannot be read: " + error);
    if (static_cast<int>(columns->size()) != x)
        return ShowProblem("The level has " + std::to_string(columns->size()) +
                           " columns; the grid needs " + std::to_string(x));
    for (const auto& column : *columns) {
        if (static_cast<int>(column.size()) != y)
            return ShowProblem("A column has " + std::to_string(column.size()) +
                               " values; the grid needs " + std::to_string(y));
        // This range also keeps the lookup uiColorBtn[value + 1] below within bounds: -1 reads
        // index 0 and lastValue reads the last one.
        for (int value : column)
            if (value < -1 || value > lastValue)
                return ShowProblem("The value " + std::to_string(value) + " has no colour button");
    }

    // The text field gets the line from UpdateText below: measuring a long line for the field
    // is the costly part of a load, so it is done once.
    for (int i = 0; i < x; ++i)
        for (int j = 0; j < y; ++j) {
            const int value = (*columns)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (auto& text = blocks[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
                text->text = std::to_string(value);
            auto& button = boardblocks[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (button && uiColorBtn[static_cast<std::size_t>(value + 1)])
                SetImageColor(*button,
                              ImageColor(*uiColorBtn[static_cast<std::size_t>(value + 1)]));
        }
    // Emptying the list first means that UpdateText hides nothing. Values that came with the level
    // are not added to it, so their colour buttons stay visible.
    ShowUsed();
    UpdateText();
    ShowStatus("");
    // Read back from the field rather than taken from the catalogue's line, so that Leave later
    // compares two texts from the same source.
    keptLine = Line();
}

// Forgetting the buttons after showing them keeps the next UpdateText from hiding them again; each
// returns to the list when it is next chosen.
void UIBlockEditor::ShowUsed() {
    SetButtonsActive(btnObj, true);
    btnObj.clear();
}

// Without a path it returns false and shows no message. Binary mode keeps the newline a single
// byte on every platform.
bool UIBlockEditor::Write() {
    if (writePath.empty())
        return false;
    const std::string line = Line();
    // Library calls set errno but do not clear it, so an old value would otherwise be reported as
    // the reason for this failure.
    errno = 0;
    std::ofstream out(writePath, std::ios::app | std::ios::binary);
    if (out)
        out << line << '\n';
    // The stream buffers its output, so an error such as a full disk may appear only here. Left to
    // the destructor, it would come after success had been reported.
    if (out)
        out.flush();
    if (!out) {
        const std::string reason = errno ? std::strerror(errno) : "write failed";
        ShowProblem("Cannot write " + writePath + ": " + reason);
        return false;
    }
    Log::Info("UIBlockEditor: line appended to " + writePath);
    ShowStatus("Line written to " + writePath);
    // Moved forward only after the write succeeded; after a failure the line still counts as
    // changed and Leave asks.
    keptLine = line;
    return true;
}

// A changed line does not end the run here: the question is opened, and nothing happens if there
// is no question or it is already showing.
void UIBlockEditor::Leave() {
    if (Line() == keptLine) {
        GetEngine().GetApplication().RequestQuit();
        return;
    }
    UITipLeaveEditor* question = uiTipLeave.Get();
    if (!question || question->IsShow())
        return;
    // The keys go to the question, not to a field being typed in.
    GetEngine().GetEventSystem().SetSelectedGameObject(nullptr);
    question->Show(true, nullptr, nullptr);
}

std::string UIBlockEditor::Line() const {
    return uiTextInput ? uiTextInput->GetText() : "";
}

void UIBlockEditor::ShowStatus(const std::string& message) {
    if (uiStatus)
        uiStatus->text = message;
}

void UIBlockEditor::ShowProblem(const std::string& message) {
    Log::Error("UIBlockEditor: " + message);
    ShowStatus(message);
}

// Whether the question is open is sampled once, before the back key is handled. A question opened
// by that key is therefore not taken as already asked by a close request in the same frame.
void UIBlockEditor::Update() {
    engine::Input& input = GetEngine().GetInput();
    // While the question is open, it takes the back key itself.
    const bool asking = uiTipLeave && uiTipLeave->IsShow();
    if (!asking && input.TakeBackKey())
        Leave();
    // The close button and Ctrl+Q ask as the back key does; asked again, the run ends.
    if (input.TakeCloseRequest()) {
        if (asking)
            GetEngine().GetApplication().RequestQuit();
        else
            Leave();
    }
    if (!input.ControlHeld())
        return;
    // A focused field copies its own selection; elsewhere Ctrl+C takes the whole line.
    const bool editing = (uiTextInput && uiTextInput->IsFocused()) ||
                         (uiTextInputPlayModeName && uiTextInputPlayModeName->IsFocused()) ||
                         (uiTextInputGameModeID && uiTextInputGameModeID->IsFocused()) ||
                         (uiTextInputLevelID && uiTextInputLevelID->IsFocused());
    // Holding the condition on uiTextInput here matters because the clipboard text is read from it
    // directly.
    if (input.GetKeyDown(engine::Key::C) && !editing && uiTextInput) {
        GetEngine().GetClipboard().SetText(uiTextInput->GetText());
        ShowStatus("Line copied");
    }
    // Unlike copying, writing works while a field is being typed in. Without a path the shortcut
    // is ignored.
    if (input.GetKeyDown(engine::Key::S) && !writePath.empty())
        Write();
}

// Passes each handle the editor holds through the map, including the ones SetUp found and the list
// of chosen colours. A handle member added to the class needs its own call here, or a clone keeps
// the handle it was copied with.
void UIBlockEditor::RemapReferences(const engine::CloneMap& map) {
    for (auto& button : uiColorBtn)
        map.Remap(button);
    map.Remap(parentBlockImage);
    map.Remap(uiTextInput);
    for (auto& column : blocks)
        for (auto& text : column)
            map.Remap(text);
    for (auto& column : boardblocks)
        for (auto& button : column)
            map.Remap(button);
    for (auto& button : btnObj)
        map.Remap(button);
    map.Remap(uiTextInputPlayModeName);
    map.Remap(uiTextInputGameModeID);
    map.Remap(uiTextInputLevelID);
    map.Remap(drawboard);
    map.Remap(showusedbtn);
    map.Remap(restart);
    map.Remap(write);
    map.Remap(uiStatus);
    map.Remap(uiTipLeave);
}

} // namespace hex::core
