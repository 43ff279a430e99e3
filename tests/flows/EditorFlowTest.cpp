/*
 * Drives the level editor scene in a headless host the way a user would, by taps, typed text and
 * key presses, and checks what it shows. A test first calls Open, which builds the scene and finds
 * the editor that the other helpers reach through. Actions then go in at canvas points taken from
 * the editor's own controls, and results are read back from the level line in its text field, the
 * grid, the status text and the quit request. Tables of cases carry functions that act on the
 * shared fixture, so the leave and close tests run one body over many ways of editing, answering
 * and closing.
 */
#include "app/EditorScene.h"
#include "app/Script.h"
#include "core/DataLevelCsv.h"
#include "core/UIBlockEditor.h"
#include "core/UITipLeaveEditor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/FocusNavigator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace hex::flows {

using engine::Vector2;

namespace {

// Nine columns joined by commas, each of six -1 values joined by semicolons. The comma is put
// before each column but the first, so none trails at the end.
std::string EmptyLine() {
    std::string line;
    for (int column = 0; column < 9; ++column)
        line += std::string(column ? "," : "") + "-1;-1;-1;-1;-1;-1";
    return line;
}

// Reads the whole file as one string. A file that cannot be opened gives an empty string, so a
// missing output shows up as a failed comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The editor scene of --editor, used by clicks in the headless host.
// Public, so that the tables of cases below can act through it.
class EditorFlowTest : public ::testing::Test {
public:
    // Must run before any helper that uses editor. load is family, chapter and level, as in
    // {"normal", "1", "7"}, and empty for the empty grid; an empty writePath leaves the editor
    // without its write button. Two frames pass before the editor is looked up.
    void Open(const std::vector<std::string>& load = {}, const std::string& writePath = "") {
        app::BuildEditorScene(host.GetEngine(), load, writePath);
        host.Step(2);
        editor = host.GetScene().FindObjectOfType<core::UIBlockEditor>();
        ASSERT_NE(editor, nullptr);
    }

    // Turns a component's world position into the canvas point that a tap takes. Static, so a
    // case's lambda can use it on any component.
    static Vector2 CanvasOf(const engine::Component& c) {
        return engine::Camera::WorldToCanvas(c.GetGameObject().GetTransform().Position().XY());
    }

    // The buttons start with the one for -1, so a value sits one place further on: value 3 is
    // uiColorBtn[4].
    void TapColor(int value) { host.Tap(CanvasOf(*editor->uiColorBtn[value + 1])); }
    // Column and row count from 1, column first: (2, 3) is boardblocks[1][2].
    void TapCell(int column, int row) {
        host.Tap(CanvasOf(*editor->boardblocks[column - 1][row - 1]));
    }
    void TapButton(const engine::Handle<engine::Button>& button) { host.Tap(CanvasOf(*button)); }
    std::string Line() const { return editor->uiTextInput->GetText(); }

    // Only fills in the fields, as text, so that wrong input can be given too. The level is loaded
    // by a tap on drawboard or a call of Load() afterwards.
    void FillLoadFields(const std::string& family, const std::string& chapter,
                        const std::string& level) {
        editor->uiTextInputPlayModeName->SetText(family);
        editor->uiTextInputGameModeID->SetText(chapter);
        editor->uiTextInputLevelID->SetText(level);
    }

    // Leaving is seen as a quit request on the application; the host stays alive, so a test can go
    // on checking after it.
    bool Left() { return host.GetEngine().GetApplication().QuitRequested(); }
    // An empty handle counts as not asking, so this can be called before there is a question at
    // all.
    bool Asking() const { return editor->uiTipLeave && editor->uiTipLeave->IsShow(); }
    // The back key, then time for the question to pop up or close.
    void Back() {
        host.PressBack();
        host.StepSeconds(0.6f);
    }
    // Finds the button by its path under the question, so it fails with the reason in why when
    // that button cannot be reached. The wait afterwards is the same as in Back().
    void TapQuestion(const std::string& button) {
        std::string why;
        const auto at = app::Script::FindTarget(host.GetEngine(), "UITipLeaveEditor/" + button, why);
        ASSERT_TRUE(at) << why;
        host.Tap(*at);
        host.StepSeconds(0.6f);
    }
    // Gives an empty name when nothing has the focus, so comparing it with a button's name is
    // simply false.
    std::string Focused() {
        const engine::GameObject* focused = host.GetEngine().GetFocus().Focused();
        return focused ? focused->GetName() : "";
    }

    // Declared before the host, so it is destroyed after it and the folder outlasts the scene that
    // may write there.
    testing::TempFolder writeFolder;
    testing::TestHost host;
    // Found in the scene by Open and not owned here; null until then.
    core::UIBlockEditor* editor = nullptr;
};

TEST_F(EditorFlowTest, PaintingACellWritesItsValueAndHidesTheUsedColour) {
    Open();
    TapColor(3);
    TapCell(2, 3);
    // Column 2, row 3 is the ninth value of the line.
    std::string expected = EmptyLine();
    // A column takes 17 characters and its comma one more, so column 2 starts at 18. Skipping two
    // values of "-1;" adds 6, which lands on row 3 at 24, where the two characters of -1 become 3.
    expected.replace(expected.find("-1;-1;-1;-1;-1;-1", 18) + 6, 2, "3");
    EXPECT_EQ(Line(), expected);
    EXPECT_EQ(editor->blocks[1][2]->text, "3");
    EXPECT_EQ(editor->boardblocks[1][2]->GetGameObject().GetComponent<engine::Image>()->color,
              editor->uiColorBtn[4]->GetGameObject().GetComponent<engine::Image>()->color);
    EXPECT_FALSE(editor->uiColorBtn[4]->GetGameObject().ActiveSelf());
    // The neighbouring button, for value 2, stays: only the colour that was used is hidden.
    EXPECT_TRUE(editor->uiColorBtn[3]->GetGameObject().ActiveSelf());

    TapButton(editor->showusedbtn);
    EXPECT_TRUE(editor->uiColorBtn[4]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(editor->btnObj.empty());
}

TEST_F(EditorFlowTest, ClearGivesNineColumnsOfSixEmptyValues) {
    Open({"normal", "1", "7"});
    // Without this check an already empty line would let the test pass although clearing did
    // nothing.
    ASSERT_NE(Line(), EmptyLine());
    TapColor(5);
    TapCell(1, 1);
    TapButton(editor->restart);
    EXPECT_EQ(Line(), EmptyLine());
    // Index 6 is the button of value 5, the colour painted above; clearing takes it out of use, so
    // it has to be back.
    EXPECT_TRUE(editor->uiColorBtn[6]->GetGameObject().ActiveSelf());
    EXPECT_EQ(editor->boardblocks[0][0]->GetGameObject().GetComponent<engine::Image>()->color,
              engine::Color::Black());
}

TEST_F(EditorFlowTest, LoadButtonShowsTheLevelOfTheFields) {
    Open();
    FillLoadFields("rotate", "3", "12");
    TapButton(editor->drawboard);
    EXPECT_EQ(Line(), core::DataLevelCsv::Instance()->GetLevelCsvString("rotate", 3, 12));
}

TEST_F(EditorFlowTest, EveryShippedLevelLoadsToExactlyItsLine) {
    Open();
    // The lists count chapters and levels from 0 and the fields from 1, hence the + 1 below.
    const auto* levels = core::DataLevelCsv::Instance();
    int loaded = 0;
    for (const char* family : {"normal", "rotate"}) {
        const auto& list =
            std::string(family) == "rotate" ? levels->rotateLevelData : levels->allLevelData;
        for (std::size_t chapter = 0; chapter < list.size(); ++chapter)
            for (std::size_t level = 0; level < list[chapter].size(); ++level) {
                FillLoadFields(family, std::to_string(chapter + 1), std::to_string(level + 1));
                // Called directly instead of through a tap, so no frames have to be stepped for
                // each of the thousands of levels.
                editor->Load();
                ASSERT_EQ(Line(), list[chapter][level])
                    << family << " " << chapter + 1 << " " << level + 1;
                ASSERT_EQ(editor->uiStatus->text, "");
                ++loaded;
            }
    }
    // Keeps the test from passing on empty or cut-down level lists, over which the loops would
    // check little or nothing.
    EXPECT_GT(loaded, 4000);
}

struct BadLoad {
    std::string chapter;
    std::string level;
    std::string line; // put in place of normal 1 1 when not empty
    // The start of the expected status text, not all of it; also the name printed for the case.
    std::string reason;
    friend void PrintTo(const BadLoad& bad, std::ostream* out) { *out << bad.reason; }
};

class EditorBadLoadTest : public EditorFlowTest, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(EditorBadLoadTest, KeepsTheGridAndSaysWhy) {
    const BadLoad& bad = GetParam();
    if (!bad.line.empty())
        core::DataLevelCsv::Instance()->allLevelData[0][0] = bad.line;
    // The scene opens on a good level, normal 1 7, while a broken line can only sit at 1 1. The
    // grid therefore has something to keep when the load fails.
    Open({"normal", "1", "7"});
    const std::string before = Line();
    FillLoadFields("normal", bad.chapter, bad.level);
    TapButton(editor->drawboard);
    EXPECT_EQ(Line(), before);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(editor->uiStatus->text.rfind(bad.reason, 0), 0u) << editor->uiStatus->text;
}

// The lines fail in different ways: two columns instead of nine; nine columns with five values in
// the first; a first column of six with an x in it, which is reported ahead of the short columns
// after it. The last two have a full 9 by 6 shape and one bad value: 13 is refused while the line
// is read, whereas -2 gets past that and is refused for lack of a button, as the buttons begin at
// -1.
INSTANTIATE_TEST_SUITE_P(
    Loads, EditorBadLoadTest,
    ::testing::Values(BadLoad{"one", "1", "", "Chapter and level must be whole numbers"},
                      BadLoad{"1", "", "", "Chapter and level must be whole numbers"},
                      BadLoad{"1", "999", "", "There is no level 999 in chapter 1"},
                      BadLoad{"40", "1", "", "There is no level 1 in chapter 40"},
                      BadLoad{"1", "1", "1;1,2;2", "The level has 2 columns"},
                      BadLoad{"1", "1", "1;1;1;1;1,2,3,4,5,6,7,8,9", "A column has 5 values"},
                      BadLoad{"1", "1", "1;x;1;1;1;1,2,3,4,5,6,7,8,9", "The level line cannot"},
                      BadLoad{"1", "1",
                              "13;1;1;1;1;1,2;2;2;2;2;2,3;3;3;3;3;3,4;4;4;4;4;4,5;5;5;5;5;5,"
                              "6;6;6;6;6;6,7;7;7;7;7;7,8;8;8;8;8;8,9;9;9;9;9;9",
                              "The level line cannot be read: column 1, row 1: value 13"},
                      BadLoad{"1", "1",
                              "-2;1;1;1;1;1,2;2;2;2;2;2,3;3;3;3;3;3,4;4;4;4;4;4,5;5;5;5;5;5,"
                              "6;6;6;6;6;6,7;7;7;7;7;7,8;8;8;8;8;8,9;9;9;9;9;9",
                              "The value -2 has no colour button"}),
    testing::CaseName());

TEST_F(EditorFlowTest, WriteAppendsTheLineAndReportsAFolderItCannotWrite) {
    testing::TempFolder folder;
    const std::filesystem::path out = folder.Path() / "levels.txt";
    Open({"normal", "1", "7"}, out.string());
    ASSERT_TRUE(editor->write);
    TapButton(editor->write);
    TapColor(0);
    TapCell(1, 1);
    // The second write goes through the shortcut, so the button and Ctrl+S are both shown to
    // append to the same file, one line each.
    host.PressKey(engine::Key::S, {engine::Key::Control});
    const std::string first = core::DataLevelCsv::Instance()->GetLevelCsvString("normal", 1, 7);
    EXPECT_EQ(ReadFile(out), first + "\n" + Line() + "\n");

    // The folder "missing" is never created, so the file in it cannot be opened for writing.
    editor->writePath = (folder.Path() / "missing" / "levels.txt").string();
    TapButton(editor->write);
    EXPECT_EQ(editor->uiStatus->text.rfind("Cannot write", 0), 0u) << editor->uiStatus->text;
}

TEST_F(EditorFlowTest, NoWriteButtonWithoutAnOutputFile) {
    Open();
    // Both are checked: the editor's handle is empty, and no such object stands in the scene
    // either.
    EXPECT_FALSE(editor->write);
    EXPECT_EQ(host.Find("UIBlockEditor/Write"), nullptr);
}

TEST_F(EditorFlowTest, ControlCCopiesTheLine) {
    Open({"normal", "2", "4"});
    // Nothing is tapped or selected first; the shortcut copies the whole line by itself.
    host.PressKey(engine::Key::C, {engine::Key::Control});
    EXPECT_EQ(host.GetEngine().GetClipboard().GetText(), Line());
}

// What was done before the back key, and whether the line then counts as changed.
struct LeaveCase {
    std::string done;
    std::vector<std::string> load;
    // Null when nothing is done. It gets the fixture as its base type, which is why the helpers
    // there are public.
    std::function<void(EditorFlowTest&)> edit;
    bool asks;
    friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.done; }
};

class EditorLeaveTest : public EditorFlowTest, public ::testing::WithParamInterface<LeaveCase> {};

// Puts value 2 at column 4, row 2. On a loaded level this counts as a change only if that cell
// does not hold 2 already.
void Paint(EditorFlowTest& on) {
    on.TapColor(2);
    on.TapCell(4, 2);
}

TEST_P(EditorLeaveTest, TheBackKeyAsksOnlyWhenTheLineChanged) {
    const LeaveCase& c = GetParam();
    // An output file is given in each case, because the case that writes needs the write button.
    Open(c.load, (writeFolder.Path() / "levels.txt").string());
    if (c.edit)
        c.edit(*this);
    Back();
    // Exactly one of the two happens: an unchanged line leaves at once, a changed one opens the
    // question and stays.
    EXPECT_EQ(Left(), !c.asks);
    EXPECT_EQ(Asking(), c.asks);
}

// The cases show that the line itself is compared, not whether something was edited: it counts as
// changed when it differs from the one last opened, loaded or written. Clearing is thus a change
// on a loaded level, but not on a grid that began empty.
INSTANTIATE_TEST_SUITE_P(
    Leave, EditorLeaveTest,
    ::testing::Values(
        LeaveCase{"nothing, on the empty grid", {}, nullptr, false},
        LeaveCase{"nothing, on a loaded level", {"normal", "1", "7"}, nullptr, false},
        LeaveCase{"a cell painted", {}, Paint, true},
        LeaveCase{"a loaded level cleared", {"normal", "1", "7"},
                  [](EditorFlowTest& on) { on.TapButton(on.editor->restart); }, true},
        LeaveCase{"the empty grid painted and cleared again", {}, [](EditorFlowTest& on) {
                      Paint(on);
                      on.TapButton(on.editor->restart);
                  }, false},
        LeaveCase{"a cell painted, then the line written", {}, [](EditorFlowTest& on) {
                      // Writing makes the painted line the one to compare with, so nothing is left
                      // to lose.
                      Paint(on);
                      on.TapButton(on.editor->write);
                  }, false},
        LeaveCase{"a cell painted, then another level loaded", {}, [](EditorFlowTest& on) {
                      // Loading replaces the painted line, and the loaded one is compared from
                      // then on.
                      Paint(on);
                      on.FillLoadFields("rotate", "2", "5");
                      on.TapButton(on.editor->drawboard);
                  }, false},
        LeaveCase{"the line typed into", {"normal", "1", "7"}, [](EditorFlowTest& on) {
                      // The tap gives the field the focus, without which the typed 9 would not
                      // reach it.
                      on.host.Tap(EditorFlowTest::CanvasOf(*on.editor->uiTextInput));
                      on.host.TypeText("9");
                  }, true}),
    testing::CaseName());

// An answer to the question, and whether it leaves.
struct Answer {
    std::string given;
    // Runs while the question is open and lets its own 0.6 seconds pass, so the checks after it
    // find the question already closed.
    std::function<void(EditorFlowTest&)> answer;
    bool leaves;
    friend void PrintTo(const Answer& a, std::ostream* out) { *out << a.given; }
};

class EditorAnswerTest : public EditorFlowTest, public ::testing::WithParamInterface<Answer> {};

// Tab moves the focus onto the question's button, Enter presses it.
void PressByKeys(EditorFlowTest& on, const std::string& button) {
    // Presses no Tab if the button has the focus already, and gives up after four, so a button
    // that cannot be reached fails the check below instead of looping forever.
    for (int i = 0; i < 4 && on.Focused() != button; ++i)
        on.host.PressKey(engine::Key::Tab);
    ASSERT_EQ(on.Focused(), button);
    on.host.PressKey(engine::Key::Enter);
    on.host.StepSeconds(0.6f);
}

// The line typed into: the field keeps the keys until the question opens.
TEST_P(EditorAnswerTest, NoStaysAndYesLeaves) {
    Open({"normal", "1", "7"});
    host.Tap(CanvasOf(*editor->uiTextInput));
    host.TypeText("9");
    const std::string typed = Line();
    Back();
    ASSERT_TRUE(Asking());
    GetParam().answer(*this);
    EXPECT_EQ(Left(), GetParam().leaves);
    // After leaving there is no editing to go on with; the rest is about staying.
    if (GetParam().leaves)
        return;
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Line(), typed);
    // Staying must not count the typed line as saved, so the next back key has to ask again.
    Back();
    EXPECT_TRUE(Asking()) << "the line is still changed";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EditorAnswerTest,
    ::testing::Values(
        Answer{"Stay clicked", [](EditorFlowTest& on) { on.TapQuestion("Stay"); }, false},
        Answer{"Stay by keys", [](EditorFlowTest& on) { PressByKeys(on, "Stay"); }, false},
        Answer{"the back key", [](EditorFlowTest& on) { on.Back(); }, false},
        Answer{"Leave clicked", [](EditorFlowTest& on) { on.TapQuestion("Leave"); }, true},
        Answer{"Leave by keys", [](EditorFlowTest& on) { PressByKeys(on, "Leave"); }, true}),
    testing::CaseName());

// The two ways a desktop asks the window to close.
void PressClose(EditorFlowTest& on) {
    on.host.PressClose();
    on.host.StepSeconds(0.6f);
}
void PressControlQ(EditorFlowTest& on) {
    on.host.PressKey(engine::Key::Q, {engine::Key::Control});
    on.host.StepSeconds(0.6f);
}

struct CloseCase {
    std::string asked;
    std::function<void(EditorFlowTest&)> close;
    // Serves as both setup and expectation: whether a cell is painted before closing, and so
    // whether the question must open.
    bool changed;
    friend void PrintTo(const CloseCase& c, std::ostream* out) {
        *out << c.asked << (c.changed ? ", line changed" : ", line kept");
    }
};

class EditorCloseTest : public EditorFlowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(EditorCloseTest, ClosingAsksOnlyWhenTheLineChanged) {
    const CloseCase& c = GetParam();
    Open({"normal", "1", "7"});
    if (c.changed)
        Paint(*this);
    c.close(*this);
    EXPECT_EQ(Left(), !c.changed);
    EXPECT_EQ(Asking(), c.changed);
}

INSTANTIATE_TEST_SUITE_P(Close, EditorCloseTest,
                         ::testing::Values(CloseCase{"the close button", PressClose, false},
                                           CloseCase{"the close button", PressClose, true},
                                           CloseCase{"Ctrl+Q", PressControlQ, false},
                                           CloseCase{"Ctrl+Q", PressControlQ, true}),
                         testing::CaseName());

// Uses the same Answer type with a list of its own, since here a repeated close is an answer too,
// and one that leaves, while the back key still only shuts the question.
class EditorCloseAnswerTest : public EditorFlowTest,
                              public ::testing::WithParamInterface<Answer> {};

// Asked by the close button: a second close while the question is open is the player
// insisting.
TEST_P(EditorCloseAnswerTest, StayKeepsTheLineLeaveAndASecondCloseEndTheRun) {
    Open({"normal", "1", "7"});
    Paint(*this);
    const std::string painted = Line();
    PressClose(*this);
    ASSERT_TRUE(Asking());
    GetParam().answer(*this);
    EXPECT_EQ(Left(), GetParam().leaves);
    if (GetParam().leaves)
        return;
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Line(), painted);
    // This is the second close of the run but the first since staying, so it must ask again and
    // not be taken for insisting.
    PressClose(*this);
    EXPECT_TRUE(Asking()) << "a close after staying asks again";
    EXPECT_FALSE(Left());
}

// The question is opened by the close button, yet Ctrl+Q ends the run as well: either way of
// closing counts as the second request.
INSTANTIATE_TEST_SUITE_P(
    Answers, EditorCloseAnswerTest,
    ::testing::Values(Answer{"Stay clicked", [](EditorFlowTest& on) { on.TapQuestion("Stay"); },
                             false},
                      Answer{"the back key", [](EditorFlowTest& on) { on.Back(); }, false},
                      Answer{"Leave clicked",
                             [](EditorFlowTest& on) { on.TapQuestion("Leave"); }, true},
                      Answer{"the close button again", PressClose, true},
                      Answer{"Ctrl+Q", PressControlQ, true}),
    testing::CaseName());

} // namespace hex::flows
