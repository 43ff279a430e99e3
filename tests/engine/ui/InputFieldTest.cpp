/*
 * Drives a text field the way a user does, with taps, drags, keys and typed text sent through the
 * host, and checks its text, caret, selection and label. A tap or ActivateInputField gives the
 * field focus, and only then do keys and typing reach it. Each edit goes into the field's own
 * text, is reported to onValueChanged and shows in the label, which holds just the part that fits.
 * Positions are byte offsets into UTF-8 that stay on character borders. Most tests measure text
 * with a fixed character width, so that caret places can be worked out by hand; the last one uses
 * the real font.
 */
#include "platform/engine/ui/InputField.h"

#include "engine/render/RecordingRenderer.h"
#include "engine/ui/UiScene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/backend/sdl/Fonts.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::GameObject;
using engine::InputField;
using engine::Key;
using engine::Vector2;

// A field 320 x 60 in the middle of the canvas; its label is 300 wide from x 210. With the
// monospace estimate at font size 20 a character is 12 units, so the label holds 25.
struct FieldScene : UiScene {
    GameObject& object = Panel("Field", canvas.GetTransform(), {320, 60});
    GameObject& label = Box("Text", object.GetTransform(), {300, 40});
    InputField& field = object.AddComponent<InputField>();
    engine::Text& text = label.AddComponent<engine::Text>();
    // What the field reported, in order. Both lists are destroyed before the host in the base
    // class, while the field's listeners still write to them.
    std::vector<std::string> changes, ends;

    FieldScene() {
        text.style.fontSize = 20;
        text.style.align = engine::TextStyle::Align::Left;
        field.textComponent = &text;
        // A fixed width per character makes the expected places the same on machines with
        // different fonts.
        field.SetTextMeasure(&InputField::MonospaceEstimate);
        field.onValueChanged.AddListener(
            [this](const std::string& value) { changes.push_back(value); });
        field.onEndEdit.AddListener([this](const std::string& value) { ends.push_back(value); });
        host.Step();
    }
    // Ending the scene ends the edit, which reports to the lists: clear it while they live.
    ~FieldScene() { host.GetScene().Clear(); }
    // The border in front of a character, not its middle: index 3 is x 210 + 36 = 246. y 640 is
    // the middle of the canvas and of the field.
    static Vector2 AtChar(float index) { return {210 + 12 * index, 640}; }
    // Taps the very start of the label, so in a field whose text fits the caret lands at 0.
    void Focus() { host.Tap(AtChar(0)); }
    std::string Clipboard() { return GetEngine().GetClipboard().GetText(); }
    // The held keys go with each key in turn, so {A, C} with Control is select all, then copy.
    void Keys(std::initializer_list<Key> keys, std::initializer_list<Key> held = {}) {
        for (Key key : keys)
            host.PressKey(key, held);
    }
};

TEST(InputField, TypingGoesInAtTheCaretAndEachEditIsReported) {
    FieldScene s;
    s.host.TypeText("ignored"); // not focused yet
    EXPECT_EQ(s.field.GetText(), "");
    s.Focus();
    ASSERT_TRUE(s.field.IsFocused());
    s.host.TypeText("hello");
    // Two steps back from 5 put the caret at 3, so "XY" lands after "hel" and leaves it at 5.
    // Backspace then takes the Y before the caret and Delete the l after it.
    s.Keys({Key::Left, Key::Left});
    s.host.TypeText("XY");
    EXPECT_EQ(s.field.GetText(), "helXYlo");
    EXPECT_EQ(s.field.CaretPosition(), 5u);
    s.Keys({Key::Backspace, Key::Delete});
    EXPECT_EQ(s.field.GetText(), "helXo");
    // One report for each typed piece or deletion, not for each letter; moving the caret reports
    // nothing.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"hello", "helXYlo", "helXlo", "helXo"}));
    EXPECT_EQ(s.text.text, "helXo");
}

// The defaults let a plain key be written as {Key::Left} in the table below.
struct Stroke {
    Key key;
    bool shift = false;
    bool control = false;
};

// The caret is the moving end of a selection, so after shift left it is the lower of the two
// offsets.
struct CaretCase {
    const char* name;
    std::vector<Stroke> strokes;
    std::size_t caret;
    std::string selected;
};

TEST(InputField, CaretKeysMoveAndShiftSelects) {
    // Activating puts the caret at the end, 6, and the cases start there. A plain arrow on a
    // selection goes to its edge and no further: shift left twice gives 4 to 6, and left then
    // stays at 4 instead of going to 3. With everything selected, right goes to 6 although the
    // caret was at 0.
    const CaretCase cases[] = {
        {"home", {{Key::Home}}, 0, ""},
        {"shift right twice from home",
         {{Key::Home}, {Key::Right, true}, {Key::Right, true}},
         2,
         "ab"},
        {"shift left three times from the end",
         {{Key::Left, true}, {Key::Left, true}, {Key::Left, true}},
         3,
         "def"},
        {"shift home", {{Key::Home, true}}, 0, "abcdef"},
        {"left collapses a selection to its start",
         {{Key::Left, true}, {Key::Left, true}, {Key::Left}},
         4,
         ""},
        {"right collapses a selection to its end", {{Key::Home, true}, {Key::Right}}, 6, ""},
        {"select all", {{Key::Home}, {Key::A, false, true}}, 6, "abcdef"},
        {"shift end after a step", {{Key::Home}, {Key::Right}, {Key::End, true}}, 6, "bcdef"},
    };
    for (const CaretCase& c : cases) {
        FieldScene s;
        s.field.SetText("abcdef");
        s.field.ActivateInputField();
        for (const Stroke& stroke : c.strokes) {
            std::vector<Key> held;
            if (stroke.shift)
                held.push_back(Key::Shift);
            if (stroke.control)
                held.push_back(Key::Control);
            // Modifiers go down before the key and up after it, so the key sees them and the next
            // stroke starts with none.
            engine::Input& input = s.GetEngine().GetInput();
            for (Key h : held)
                input.OnKey(h, true);
            s.host.PressKey(stroke.key);
            for (Key h : held)
                input.OnKey(h, false);
        }
        EXPECT_EQ(s.field.CaretPosition(), c.caret) << c.name;
        EXPECT_EQ(s.field.SelectedText(), c.selected) << c.name;
    }
}

TEST(InputField, CopyCutAndPasteGoThroughTheClipboard) {
    FieldScene s;
    s.field.SetText("hello world");
    s.Focus();
    s.Keys({Key::A, Key::C}, {Key::Control});
    EXPECT_EQ(s.Clipboard(), "hello world");
    // End drops the selection and goes to 11; five steps back with Shift select "world", from 6 to
    // 11.
    s.Keys({Key::End});
    s.Keys({Key::Left, Key::Left, Key::Left, Key::Left, Key::Left}, {Key::Shift});
    s.Keys({Key::X}, {Key::Control});
    EXPECT_EQ(s.Clipboard(), "world");
    EXPECT_EQ(s.field.GetText(), "hello ");
    s.Keys({Key::Home});
    // Pasting at 0 leaves the caret behind the pasted text, at 5, which is where the next paste
    // goes in.
    s.Keys({Key::V}, {Key::Control});
    EXPECT_EQ(s.field.GetText(), "worldhello ");
    EXPECT_EQ(s.field.CaretPosition(), 5u);

    // The field has one line, so the line break and the tab are dropped and "1;23" arrives.
    s.GetEngine().GetClipboard().SetText("1;\n2\t3");
    s.Keys({Key::V}, {Key::Control});
    EXPECT_EQ(s.field.GetText(), "world1;23hello ");
}

TEST(InputField, TheEngineUsesTheClipboardItIsGiven) {
    // Declared before the scene, so it outlives the engine that is given its address.
    struct Recording : engine::Clipboard {
        std::string text = "from the system";
        std::string GetText() override { return text; }
        bool SetText(std::string_view value) override {
            text = value;
            return true;
        }
    } system;
    FieldScene s;
    s.GetEngine().SetClipboard(&system);
    s.Focus();
    s.Keys({Key::V}, {Key::Control});
    EXPECT_EQ(s.field.GetText(), "from the system");
    s.GetEngine().SetClipboard(nullptr); // back to the engine's own
    s.Keys({Key::A, Key::C}, {Key::Control});
    EXPECT_EQ(s.Clipboard(), "from the system");
    // Both clipboards hold the same words by now, so the text alone could not show which one is in
    // use.
    EXPECT_NE(&s.GetEngine().GetClipboard(), static_cast<engine::Clipboard*>(&system));
}

TEST(InputField, TheCharacterLimitCountsCodePoints) {
    FieldScene s;
    s.field.characterLimit = 5;
    s.Focus();
    s.host.TypeText("abcdefgh");
    EXPECT_EQ(s.field.GetText(), "abcde");
    // Selects "de". Typing replaces it, and with "abc" left there is room for two more, so the z
    // is dropped.
    s.Keys({Key::Left, Key::Left}, {Key::Shift});
    s.host.TypeText("xyz"); // the selection's room and no more
    EXPECT_EQ(s.field.GetText(), "abcxy");
    s.field.SetText("123456789");
    EXPECT_EQ(s.field.GetText(), "12345");
    s.field.characterLimit = 3;
    s.field.SetText("");
    // Each accented letter takes 2 bytes, so three of them are 6 bytes but 3 characters. The
    // fourth character is over the limit and is left out whole.
    s.host.TypeText("\u00e9\u00e9\u00e9\u20ac");
    EXPECT_EQ(s.field.GetText(), "\u00e9\u00e9\u00e9");
}

TEST(InputField, EditingStepsOverWholeUtf8CodePoints) {
    FieldScene s;
    s.Focus();
    s.host.TypeText("a\u00e9\u2603\U0001F600b");
    // The characters take 1, 2, 3, 4 and 1 bytes. The two presses remove the b and the whole
    // 4-byte face, which leaves 6 bytes; one step left over the 3-byte snowman gives 3.
    s.Keys({Key::Backspace, Key::Backspace});
    EXPECT_EQ(s.field.GetText(), "a\u00e9\u2603");
    s.Keys({Key::Left});
    EXPECT_EQ(s.field.CaretPosition(), 3u);
    s.Keys({Key::Left}, {Key::Shift});
    EXPECT_EQ(s.field.SelectedText(), "\u00e9");
    s.Keys({Key::C}, {Key::Control});
    EXPECT_EQ(s.Clipboard(), "\u00e9");
    s.Keys({Key::Delete});
    EXPECT_EQ(s.field.GetText(), "a\u2603");
    // One lead byte without its follower and a 4-byte character cut after 3; the x and y around
    // them survive.
    s.GetEngine().GetClipboard().SetText("x\xC3y\xF0\x9F\x98"); // broken bytes are dropped
    s.Keys({Key::V}, {Key::Control});
    EXPECT_EQ(s.field.GetText(), "axy\u2603");
    // The snowman now fills bytes 3 to 6, so 4 moves down to 3 and only byte 2, the y, stays
    // selected.
    s.field.SetSelection(2, 4); // inside the snowman: snapped to its start
    EXPECT_EQ(s.field.CaretPosition(), 3u);
    EXPECT_EQ(s.field.SelectedText(), "y");
}

TEST(InputField, APressElsewhereOrEnterEndsTheEdit) {
    FieldScene s;
    GameObject& other = s.Panel("Other", s.canvas.GetTransform(), {100, 100}, {0, 300});
    int clicks = 0;
    other.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    s.Focus();
    s.host.TypeText("abc");
    s.host.Tap({100, 100}); // empty canvas
    EXPECT_FALSE(s.field.IsFocused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"abc"}));
    // Typing after the edit has ended goes nowhere.
    s.host.TypeText("d");
    EXPECT_EQ(s.field.GetText(), "abc");

    s.Focus();
    s.Keys({Key::Enter});
    EXPECT_FALSE(s.field.IsFocused());
    s.Focus();
    s.host.Tap(UiScene::CanvasPoint(other));
    EXPECT_FALSE(s.field.IsFocused());
    // The press that ends the edit is not swallowed: the button still gets its click.
    EXPECT_EQ(clicks, 1);
    s.Focus();
    s.object.SetActive(false); // ends too, without a word: it may be going away
    EXPECT_FALSE(s.field.IsFocused());
    // The tap on the canvas, Enter and the tap on the button reported; switching the field off did
    // not.
    EXPECT_EQ(s.ends.size(), 3u);
    EXPECT_EQ(s.GetEngine().GetEventSystem().GetSelectedGameObject(), nullptr);
}

TEST(InputField, AReadOnlyFieldSelectsAndCopiesButDoesNotChange) {
    FieldScene s;
    s.field.SetText("fixed");
    // Set after the text, since the text is given while the field can still change.
    s.field.readOnly = true;
    s.Focus();
    s.host.TypeText("x");
    s.Keys({Key::Backspace});
    s.Keys({Key::A, Key::X}, {Key::Control});
    EXPECT_EQ(s.field.GetText(), "fixed");
    // The refused cut left the selection in place, so there is still something to copy.
    s.Keys({Key::C}, {Key::Control});
    EXPECT_EQ(s.Clipboard(), "fixed");
    EXPECT_EQ(s.changes,
              (std::vector<std::string>{"fixed"})); // set by code, before it was read-only
}

TEST(InputField, APressPlacesTheCaretAndADragSelects) {
    FieldScene s;
    s.field.SetText("abcdefghij");
    // x 250 is 4 into the character that spans 246 to 258, nearer its left border, so the caret
    // goes to 3.
    s.host.Tap(FieldScene::AtChar(3) + Vector2{4, 0});
    EXPECT_EQ(s.field.CaretPosition(), 3u);
    s.host.Drag(FieldScene::AtChar(2), FieldScene::AtChar(6), 4);
    EXPECT_EQ(s.field.SelectionAnchor(), 2u);
    EXPECT_EQ(s.field.CaretPosition(), 6u);
    EXPECT_EQ(s.field.SelectedText(), "cdef");
    s.GetEngine().GetInput().OnKey(Key::Shift, true); // shift-press extends from the anchor
    // The anchor stays at 2 from the drag and only the caret moves, to 8.
    s.host.Tap(FieldScene::AtChar(8));
    s.GetEngine().GetInput().OnKey(Key::Shift, false);
    EXPECT_EQ(s.field.SelectedText(), "cdefgh");
}

TEST(InputField, ALongTextShowsThePartAroundTheCaret) {
    FieldScene s;
    const std::string digits = "0123456789012345678901234567890123456789"; // 40
    s.Focus();
    s.host.TypeText(digits);
    EXPECT_EQ(s.text.text, digits.substr(15)); // the last 25, caret at the end
    s.Keys({Key::Home});
    EXPECT_EQ(s.text.text, digits.substr(0, 25));
    // Brings the view back to the end first; otherwise the start would be showing already and the
    // check would prove nothing.
    s.Keys({Key::End});
    s.host.Tap({100, 100});
    EXPECT_EQ(s.text.text, digits.substr(0, 25)); // unfocused it shows the start
}

TEST(InputField, ItDrawsABlinkingCaretAndTheSelectionUnderTheText) {
    FieldScene s;
    RecordingRenderer renderer;
    s.GetEngine().SetRenderer(&renderer);
    s.field.SetText("abcd");
    s.host.Step();
    EXPECT_EQ(renderer.Order(), (std::vector<std::string>{"abcd"})); // not focused: no caret
    s.field.ActivateInputField();
    s.host.Step();
    // The caret's rectangle comes before the text, so the letters are drawn over it.
    ASSERT_EQ(renderer.Order(), (std::vector<std::string>{"rect", "abcd"}));
    const engine::Quad& caret = renderer.calls[0].quad;
    // Four characters of 12 put the caret at 210 + 48 = 258, and it is 2 wide, 1 to each side.
    EXPECT_NEAR(caret.p[0].x, 210 + 48 - 1, 0.01f);
    EXPECT_NEAR(caret.p[1].x, 210 + 48 + 1, 0.01f);
    s.host.StepSeconds(0.7f); // the off half of a blink
    EXPECT_EQ(renderer.Order(), (std::vector<std::string>{"abcd"}));
    s.host.PressKey(Key::A, {Key::Control});
    s.host.Step();
    // One rectangle again, now the selection: it runs over the four characters, from 210 to 258.
    ASSERT_EQ(renderer.Order(), (std::vector<std::string>{"rect", "abcd"}));
    EXPECT_NEAR(renderer.calls[0].quad.p[0].x, 210, 0.01f);
    EXPECT_NEAR(renderer.calls[0].quad.p[1].x, 258, 0.01f);
    EXPECT_EQ(renderer.calls[0].color, s.field.selectionColor);
    // The renderer is destroyed before s, so the engine has to drop it first.
    s.GetEngine().SetRenderer(nullptr);
}

TEST(InputField, ThePlaceholderShowsWhileEmpty) {
    FieldScene s;
    GameObject& hint = s.Box("Placeholder", s.object.GetTransform(), {300, 40});
    auto& hintText = hint.AddComponent<engine::Text>();
    s.field.placeholder = &hintText;
    s.field.SetText("");
    EXPECT_TRUE(hintText.IsEnabled());
    s.field.SetText("x");
    EXPECT_FALSE(hintText.IsEnabled());
}

TEST(InputField, ACopiedFieldKeepsItsTextAndShowsItInItsOwnLabel) {
    FieldScene s;
    s.field.SetText("level 7");
    s.field.ActivateInputField();
    // Copied while the original is being edited: the text comes along, the focus does not.
    GameObject& copy = s.GetScene().Instantiate(s.object, &s.canvas.GetTransform());
    auto& copied = *copy.GetComponent<InputField>();
    EXPECT_EQ(copied.GetText(), "level 7");
    EXPECT_FALSE(copied.IsFocused());
    copied.SetText("level 8");
    // The copy's label reference has to lead to its own child. Had it kept the original's label,
    // the text there would now read "level 8".
    EXPECT_EQ(copy.GetTransform().Find("Text")->GetGameObject().GetComponent<engine::Text>()->text,
              "level 8");
    EXPECT_EQ(s.text.text, "level 7");
}

TEST(InputField, ByDefaultTheCaretFollowsTheGlyphsOfTheFont) {
    FieldScene s;
    s.field.SetTextMeasure(nullptr); // back to the default
    engine::TextStyle style = s.text.style;
    // Without a font there is no width to compare with, so the test is skipped.
    if (engine::Fonts::Shared().AdvanceTo("W", 1, style) <= 0)
        GTEST_SKIP() << "no font file on this machine";
    s.field.SetText("iiiiWWWW");
    s.field.ActivateInputField();
    s.Keys({Key::Home});
    // Selects the four narrow letters; the width of the selection's rectangle then shows how the
    // field measures them.
    s.Keys({Key::Right, Key::Right, Key::Right, Key::Right}, {Key::Shift});
    RecordingRenderer renderer;
    s.GetEngine().SetRenderer(&renderer);
    s.host.Step();
    float narrow = renderer.calls.at(0).quad.p[1].x - renderer.calls.at(0).quad.p[0].x;
    s.Keys({Key::End});
    s.Keys({Key::Left, Key::Left, Key::Left, Key::Left}, {Key::Shift});
    s.host.Step();
    float wide = renderer.calls.at(0).quad.p[1].x - renderer.calls.at(0).quad.p[0].x;
    s.GetEngine().SetRenderer(nullptr);
    EXPECT_NEAR(narrow, engine::Fonts::Shared().AdvanceTo("iiii", 4, style), 0.01f);
    // With a fixed character width both selections would be equally wide, so this shows that the
    // glyphs are measured.
    EXPECT_GT(wide, 2 * narrow); // a proportional face, not the estimate
}

} // namespace
} // namespace hex::testing
