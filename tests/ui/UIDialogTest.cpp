/*
 * Checks how a dialog waits for its animations, returns to the dialog it came from and is created
 * from a template. A recording subclass writes its hooks to the fixture's log with the time in
 * hundredths of a second, which equals the frame count because the host steps 0.01 s a frame. The
 * entries carry no dialog name, so the tests that read the log use a single dialog. Time stands
 * still between steps, so a result seen without a step came from the call itself.
 */
#include "ui/dialog/UIDialog.h"

#include "data/Singleton.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hex::ui {
namespace {

// A dialog that records its hooks with the time they ran.
class RecordingDialog : public engine::Cloneable<RecordingDialog, UIDialog> {
public:
    std::vector<std::string>* log = nullptr;

    void AfterShow() override {
        // Recorded ahead of the base hook, so the entry comes before anything the base hook sets
        // off.
        Record("AfterShow");
        UIDialog::AfterShow();
    }
    void AfterClose() override {
        Record("AfterClose");
        UIDialog::AfterClose();
    }
    void BeforeShow() override { Record("BeforeShow"); }

private:
    void Record(const std::string& what) {
        if (log)
            log->push_back(
                what + "@" +
                std::to_string(static_cast<int>(GetEngine().GetTime().Elapsed() * 100 + 0.5f)));
    }
};

class UIDialogTest : public ::testing::Test {
protected:
    UIDialogTest() {
        testing::TestHost::Options options;
        options.frameSeconds = 0.01f;
        host = std::make_unique<testing::TestHost>(options);
        canvas = &host->GetScene().CreateGameObject("Canvas");
    }

    // The dialog is given a list even when `delays` is empty, so this never makes one without a
    // list. `loops` applies to each of its animations.
    RecordingDialog& MakeDialog(const char* name, std::vector<float> delays, int loops = 1) {
        engine::GameObject& object =
            host->GetScene().CreateGameObject(name, &canvas->GetTransform());
        object.SetActive(false);
        auto& dialog = object.AddComponent<RecordingDialog>();
        dialog.log = &log;
        dialog.aniDialog.emplace();
        for (float delay : delays) {
            auto& animation = object.AddComponent<engine::TweenAnimation>();
            animation.kind = engine::TweenAnimation::Kind::Scale;
            animation.endValue = {1, 1, 1};
            animation.duration = 0.3f;
            animation.delay = delay;
            animation.loops = loops;
            dialog.aniDialog->push_back(&animation);
        }
        return dialog;
    }

    std::unique_ptr<testing::TestHost> host;
    engine::GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(UIDialogTest, Dialog_ShowAndCloseSequencesWaitForTheirAnimations) {
    RecordingDialog& dialog = MakeDialog("Dialog", {0, 0.1f, 0.2f});
    dialog.Show(true, nullptr, nullptr);
    host->StepSeconds(0.6f);
    // 0.2 delay + 0.3 duration, within a frame.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "BeforeShow@0");
    EXPECT_TRUE(log[1] == "AfterShow@50" || log[1] == "AfterShow@51") << log[1];
    ASSERT_EQ(dialog.aniOneByOne.size(), 3u);
    // The dialog keeps the animations it waits for in aniOneByOne and their delays in aniDelay,
    // here in the order they were added.
    EXPECT_EQ(dialog.aniDelay, (std::vector<float>{0, 0.1f, 0.2f}));

    log.clear();
    dialog.Close(true, false, nullptr);
    host->Step();
    // The last started plays backwards first, at the first delay.
    EXPECT_TRUE(dialog.aniOneByOne[2]->GetTween()->IsBackwards());
    // The first animation turns back 0.2 s into the close, and one frame is just 0.01 s.
    EXPECT_FALSE(dialog.aniOneByOne[0]->GetTween()->IsBackwards());
    // The close takes 0.2 + 0.3 = 0.5 s, so this passes its end. The tweens can still be asked for
    // their direction afterwards.
    host->StepSeconds(0.6f);
    EXPECT_TRUE(dialog.aniOneByOne[0]->GetTween()->IsBackwards());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 11), "AfterClose@");
    EXPECT_FALSE(dialog.IsShow());
}

TEST_F(UIDialogTest, Dialog_EndlessDecorationIsNotWaitedFor) {
    RecordingDialog& dialog = MakeDialog("Dialog", {0.2f}, 99);
    dialog.Show(true, nullptr, nullptr);
    host->StepSeconds(0.1f);
    // The animation would not start before 0.2 s, yet AfterShow came after a single frame: an
    // animation with 99 loops is left out of the wait, and the dialog behaves as if its list were
    // empty.
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeShow@0", "AfterShow@1"}));
    EXPECT_TRUE(dialog.aniOneByOne.empty());
}

TEST_F(UIDialogTest, Dialog_CloseBringsBackTheDialogItCameFrom) {
    RecordingDialog& home = MakeDialog("Home", {});
    RecordingDialog& menu = MakeDialog("Menu", {});
    home.Show(false, nullptr, nullptr);
    menu.Show(false, &home, nullptr);
    // Hides Home by hand, so that if it is on show later, Menu's close must have brought it back.
    home.Close(false, false, nullptr);
    ASSERT_FALSE(home.IsShow());

    bool closed = false;
    // Stores what the callback saw at the moment it ran, which tests the order and not just the
    // final state. With false as the first argument the close ends inside the call, even though
    // the dialog has an empty list.
    menu.Close(false, true, [&] { closed = home.IsShow(); });
    EXPECT_TRUE(closed) << "the close callback runs after the previous dialog is back";
    EXPECT_FALSE(menu.IsShow());

    menu.Show(false, &home, nullptr);
    home.Close(false, false, nullptr);
    // The same steps with false as the second argument: Home stays hidden.
    menu.Close(false, false, nullptr);
    EXPECT_FALSE(home.IsShow());
}

TEST_F(UIDialogTest, Dialog_CreateWithoutANameUsesTheTypeName) {
    // The template has to be registered before Create, under "Prefabs/" and the type's name. The
    // builder adds the dialog to the root object it is given.
    host->GetEngine().GetTemplates().Register(
        "Prefabs/RecordingDialog",
        [](engine::GameObject& root) { root.AddComponent<RecordingDialog>(); });
    RecordingDialog* made = UIDialog::Create<RecordingDialog>(canvas->GetTransform(), "");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_EQ(made->GetGameObject().Rect().sizeDelta, engine::Vector2(0, 0));
    // A name that no template was registered under gives null, so callers must check the result.
    EXPECT_FALSE(UIDialog::Create<RecordingDialog>(canvas->GetTransform(), "Missing"));
}

} // namespace
} // namespace hex::ui
