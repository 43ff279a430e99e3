/*
 * Builds the level editor's screen from code and fills in the public handles of its UIBlockEditor
 * component. Builder wraps the layout helpers with the engine, and BuildUIBlockEditor uses it to
 * place the grid, colour buttons, load fields, lower buttons, status line and leave question.
 * Apart from the question's leave button, the presses are bound by the editor's own SetUp, so the
 * handles must be filled before its Start runs. SetUp finds the grid cells by name and parent,
 * which makes both part of the contract between the two.
 */
#include "core/UIBlockEditor.h"
#include "core/UITipLeaveEditor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/LayoutKit.h"

#include <array>
#include <string>

namespace hex::core {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The grid takes the board's geometry (flat-topped cells at 0.9, odd columns half a row
// higher), so a painted level looks as it will in the game.
constexpr float kCellScale = 0.9f;
// Distance between column centres. Nine columns span 8 * 70.2 = 561.6, and with a well 112 * 0.9 =
// 100.8 wide the grid takes 662.4 of the screen's 720.
constexpr float kColumnStep = 70.2f;
constexpr float kRowStep = 81.9f;
constexpr float kGridTop = 500;

// Button k paints the value k - 1: no cell, lock, then the twelve piece colours.
constexpr std::array<Color, 14> kPaints = {{
    {0, 0, 0, 1},
    {0.45f, 0.48f, 0.56f, 1},
    {1.0f, 0.31f, 0.62f, 1},
    {1.0f, 0.8f, 0.12f, 1},
    {0.15f, 0.27f, 0.84f, 1},
    {0.12f, 0.75f, 0.31f, 1},
    {0.66f, 0.38f, 0.18f, 1},
    {0.12f, 0.62f, 1.0f, 1},
    {0.61f, 0.24f, 0.96f, 1},
    {0.61f, 0.88f, 0.16f, 1},
    {1.0f, 0.5f, 0.07f, 1},
    {0.43f, 0.36f, 1.0f, 1},
    {0.92f, 0.18f, 0.24f, 1},
    {0.1f, 0.84f, 0.85f, 1},
}};

// Carries the engine so that the calls below need only a parent, a name and a place. It owns none
// of the objects it makes.
struct Builder {
    engine::Engine& e;

    GameObject& Node(engine::Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
        return ui::layout::Node(e, parent, name.c_str(), at, size);
    }

    engine::Image& Picture(engine::Transform& parent, const std::string& name, const char* sprite,
                           Vector2 at, Vector2 size, bool takesPointer = false) {
        auto& image = *ui::layout::Picture(e, parent, name.c_str(), sprite, at, size)
                           .GetComponent<engine::Image>();
        // Pictures ignore the pointer unless asked not to, so that decoration does not take
        // presses meant for a cell or a button.
        image.raycastTarget = takesPointer;
        return image;
    }

    engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text,
                        Vector2 at, Vector2 size, int fontSize, Color color = Color::White()) {
        return ui::layout::Label(e, parent, name.c_str(), text, at, size, fontSize, true, color);
    }

    // The Button goes on the same object as the plate's Image, which is where the editor looks for
    // a button's colour. The caption is a child, so it moves with the plate.
    engine::Button& TextButton(engine::Transform& parent, const std::string& name,
                               const char* sprite, const std::string& caption, Vector2 at,
                               Vector2 size) {
        engine::Image& plate = Picture(parent, name, sprite, at, size, true);
        Label(plate.GetGameObject().GetTransform(), "Label", caption, {0, 4}, size, 28);
        return plate.GetGameObject().AddComponent<engine::Button>();
    }

    engine::InputField& Field(engine::Transform& parent, const std::string& name, Vector2 at,
                              Vector2 size, int fontSize, const std::string& text) {
        engine::Image& plate = Picture(parent, name, "g_panel", at, size, true);
        auto& field = plate.GetGameObject().AddComponent<engine::InputField>();
        // The text is 28 narrower than its plate, which leaves room at the sides.
        engine::Text& shown = Label(plate.GetGameObject().GetTransform(), "Text", "", {0, 0},
                                    {size.x - 28, size.y}, fontSize);
        shown.style.bold = false;
        shown.style.align = engine::TextStyle::Align::Left;
        field.textComponent = &shown;
        field.caretColor = Color::White();
        // Set after textComponent is assigned, so the field already has a text to show it in.
        field.SetText(text);
        return field;
    }
};

// Column and row count from 1, and column 5 is the middle at x = 0. Block1_1 lands at (-280.8,
// 452); Block2_1, in an even column, is lowered by half a row, 40.95, to (-210.6, 411.05).
Vector2 CellPosition(int column, int row) {
    const float lowered = column % 2 == 0 ? kRowStep / 2 : 0;
    return {static_cast<float>(column - 5) * kColumnStep,
            kGridTop - 48 - static_cast<float>(row - 1) * kRowStep - lowered};
}

} // namespace

UIBlockEditor& BuildUIBlockEditor(engine::Engine& e, engine::Transform& canvas,
                                  const EditorSettings& settings) {
    Builder b{e};
    b.Picture(canvas, "Background", "g_screen_bg", {0, 0}, {720, 1280});
    GameObject& root = b.Node(canvas, "UIBlockEditor", {0, 0}, {720, 1280});
    engine::Transform& screen = root.GetTransform();
    b.Picture(screen, "Ribbon", "g_title_ribbon", {0, 575}, {520, 100});
    b.Label(screen, "Title", "Level Editor", {0, 581}, {500, 60}, 40);

    // The image buttons first, the value texts above them (same names, the editor's own
    // children), so a press reaches the cell under its number.
    GameObject& wells = b.Node(screen, "Wells", {0, 0}, {720, 1280});
    // A separate parent is needed because each button shares its name with a number text; the
    // editor tells the two apart by where it searches.
    GameObject& images = b.Node(screen, "BlockImages", {0, 0}, {720, 1280});
    // Added before the cells are made, because its x and y decide how many there are.
    auto& editor = root.AddComponent<UIBlockEditor>();
    editor.parentBlockImage = &images;
    for (int c = 1; c <= editor.x; ++c)
        for (int r = 1; r <= editor.y; ++r) {
            // Must match the name SetUp composes; a different spelling makes it log the cell as
            // missing and leave it out.
            const std::string name = "Block" + std::to_string(c) + "_" + std::to_string(r);
            const Vector2 at = CellPosition(c, r);
            // The well is slightly larger than the cell drawn over it, 112 by 100 against 106 by
            // 96, so a rim stays visible. It takes no presses.
            b.Picture(wells.GetTransform(), name, "g_board_cell_center", at, {112, 100})
                .GetTransform()
                .SetLocalScale({kCellScale, kCellScale, 1});
            engine::Image& cell =
                b.Picture(images.GetTransform(), name, "g_hex_solid", at, {106, 96}, true);
            // The first paint is the colour of value -1, matching the number the label below
            // starts with.
            cell.color = kPaints[0];
            cell.GetTransform().SetLocalScale({kCellScale, kCellScale, 1});
            cell.GetGameObject().AddComponent<engine::Button>();
            // Placed directly under the editor's own object, where SetUp searches for the number
            // texts.
            b.Label(screen, name, "-1", at, {80, 50}, 26);
        }

    // Two rows of seven colour buttons under the grid.
    b.Label(screen, "PaintTitle", "Paint", {0, -96}, {300, 40}, 26, {0.75f, 0.82f, 1, 1});
    // Index modulo 7, less 3, centres each row on x = 0. Button 9 has column 2 - 3 = -1 and row 1,
    // so it lies at (-96, -248).
    for (std::size_t k = 0; k < kPaints.size(); ++k) {
        const float column = static_cast<float>(k % 7) - 3;
        const float row = static_cast<float>(k / 7);
        const Vector2 at{column * 96, -160 - row * 88};
        engine::Image& plate =
            b.Picture(screen, "Color" + std::to_string(k), "g_hex_solid", at, {88, 80}, true);
        plate.color = kPaints[k];
        const std::string value = std::to_string(static_cast<int>(k) - 1);
        // This label is for the eye only. The value that gets painted comes from the object's
        // name, which SetUp replaces with the same number.
        b.Label(plate.GetGameObject().GetTransform(), "Value", value, {0, 0}, {80, 50}, 26);
        // The order matters: the editor derives the value from the position in this list, so it
        // must follow kPaints.
        editor.uiColorBtn.emplace_back(&plate.GetGameObject().AddComponent<engine::Button>());
    }

    editor.uiTextInput = &b.Field(screen, "LevelLine", {0, -350}, {680, 64}, 18, "");

    b.Label(screen, "FamilyTitle", "Family", {-240, -410}, {190, 36}, 22, {0.75f, 0.82f, 1, 1});
    b.Label(screen, "ChapterTitle", "Chapter", {-60, -410}, {150, 36}, 22, {0.75f, 0.82f, 1, 1});
    b.Label(screen, "LevelTitle", "Level", {80, -410}, {120, 36}, 22, {0.75f, 0.82f, 1, 1});
    editor.uiTextInputPlayModeName =
        &b.Field(screen, "PlayModeName", {-240, -455}, {190, 60}, 24, settings.family);
    editor.uiTextInputGameModeID =
        &b.Field(screen, "GameModeID", {-60, -455}, {150, 60}, 24, settings.chapter);
    editor.uiTextInputLevelID =
        &b.Field(screen, "LevelID", {80, -455}, {120, 60}, 24, settings.level);
    editor.drawboard = &b.TextButton(screen, "Load", "g_btn_green", "Load", {250, -455}, {170, 76});

    // Only the family decides this. A chapter or level that is not a whole number still starts a
    // load, which then ends in Load's own message.
    editor.loadOnStart = !settings.family.empty();
    const bool writes = !settings.writePath.empty();
    // Three buttons stand at -230, 0 and 230; without Write, the two left stand at -150 and 150,
    // so the row stays centred either way.
    const float step = writes ? 230.0f : 300.0f;
    const float first = writes ? -step : -step / 2;
    editor.restart =
        &b.TextButton(screen, "Clear", "g_btn_orange", "Clear", {first, -545}, {210, 80});
    editor.showusedbtn = &b.TextButton(screen, "ShowUsed", "g_btn_blue", "Show used",
                                       {first + step, -545}, {210, 80});
    // Without a path both the button handle and the editor's writePath stay empty, so neither a
    // button nor Ctrl+S can write.
    if (writes) {
        editor.writePath = settings.writePath;
        editor.write = &b.TextButton(screen, "Write", "g_btn_green", "Write",
                                     {first + 2 * step, -545}, {210, 80});
    }
    editor.uiStatus = &b.Label(screen, "Status", "", {0, -610}, {680, 40}, 22, {1, 0.85f, 0.5f, 1});
    editor.uiStatus->style.bold = false;

    GameObject& panel = ui::layout::PopupObject(e, canvas, "UITipLeaveEditor", {560, 520});
    // The component sits on the panel's parent, not on the panel itself.
    auto& question = panel.GetTransform().Parent()->GetGameObject().AddComponent<UITipLeaveEditor>();
    ui::layout::PopupEntries(question, panel);
    // The listener keeps a handle and looks it up at each press, so it does nothing once the
    // question has been destroyed.
    engine::Handle<UITipLeaveEditor> leaving(&question);
    ui::layout::LeaveQuestion(e, question, panel, "Leave Editor?",
                              "Your changes to the level line\nare not kept.", "Leave")
        .onClick.AddListener([leaving] {
            if (UITipLeaveEditor* tip = leaving.Get())
                tip->Leave();
        });
    editor.uiTipLeave = &question;
    return editor;
}

} // namespace hex::core
