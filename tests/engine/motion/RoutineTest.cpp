/*
 * Runs coroutines on a component in a test host and checks in which frame each wait lets them go
 * on. StartRoutine runs the body up to its first wait at once; after that the scheduler resumes it
 * as the host steps. The tests also cover how a routine ends: by finishing, by being stopped, or
 * along with the object it runs on.
 */
#include "platform/engine/motion/Routine.h"

#include "support/TestHost.h"
#include "platform/engine/Time.h"
#include "platform/engine/motion/RoutineScheduler.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::GameObject;
using engine::Routine;

// Adds nothing of its own; it gives a routine an owner to be started on.
struct Runner : engine::Cloneable<Runner> {};

// Each entry is written just after the wait it names, so the last entry tells where the routine is
// suspended. The list is passed by pointer and must outlive the routine.
Routine CountSteps(std::vector<std::string>* out) {
    out->push_back("begin");
    co_await engine::NextFrame();
    out->push_back("next frame");
    co_await engine::WaitForSeconds(0.5f);
    out->push_back("half second");
    co_await engine::WaitForEndOfFrame();
    out->push_back("end of frame");
    co_await engine::WaitForFixedStep();
    out->push_back("fixed step");
}

TEST(Routine, RunsAtOnceThenResumesAtEachWait) {
    TestHost host;
    std::vector<std::string> steps;
    auto& runner = host.GetScene().CreateGameObject("R").AddComponent<Runner>();
    runner.StartRoutine(CountSteps(&steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    host.Step();
    EXPECT_EQ(steps.back(), "next frame");
    host.StepSeconds(0.45f);
    EXPECT_EQ(steps.back(), "next frame");
    // Steps frame by frame up to the one where the wait ends, so the check doesn't depend on the
    // exact length of a frame.
    while (steps.size() == 2)
        host.Step();
    // The half second passed and, in the same frame, the frame ended.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"begin", "next frame", "half second", "end of frame"}));
    host.Step(2);
    EXPECT_EQ(steps.back(), "fixed step");
    EXPECT_EQ(host.GetEngine().GetRoutines().RunningCount(), 0);
}

TEST(Routine, ZeroSecondWaitContinuesOnTheNextFrame) {
    TestHost host;
    int resumed = -1;
    auto& runner = host.GetScene().CreateGameObject("R").AddComponent<Runner>();
    // Takes pointers as parameters instead of capturing: parameters are copied into the
    // coroutine's own frame, while captures stay in the lambda object and would dangle if it went
    // away first.
    auto wait = [](int* out, TestHost* h) -> Routine {
        co_await engine::WaitForSeconds(0);
        *out = h->GetEngine().GetTime().FrameCount();
    };
    host.Step(3);
    runner.StartRoutine(wait(&resumed, &host));
    host.Step();
    // Frames are numbered from 0, so after three steps the next one is frame 3: the wait took one
    // frame, not zero and not two.
    EXPECT_EQ(resumed, 3);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    TestHost host;
    int ticks = 0;
    auto loop = [](int* count) -> Routine {
        for (;;) {
            co_await engine::NextFrame();
            ++*count;
        }
    };
    GameObject& a = host.GetScene().CreateGameObject("A");
    GameObject& b = host.GetScene().CreateGameObject("B");
    a.AddComponent<Runner>().StartRoutine(loop(&ticks));
    b.AddComponent<Runner>().StartRoutine(loop(&ticks));
    host.Step(2);
    // Two routines, two frames each.
    EXPECT_EQ(ticks, 4);
    a.SetActive(false);         // stops at once
    host.GetScene().Destroy(b); // runs until the frame's end destroys it
    host.Step(3);
    // Only B counts once more, in the frame that destroys it: 4 + 1.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(host.GetEngine().GetRoutines().RunningCount(), 0);
    // An inactive object cannot start one either.
    EXPECT_EQ(a.GetComponent<Runner>()->StartRoutine(loop(&ticks)), 0u);
}

TEST(Routine, WaitsForAConditionCheckedEachFrame) {
    TestHost host;
    bool gate = false;
    bool passed = false;
    auto& runner = host.GetScene().CreateGameObject("R").AddComponent<Runner>();
    auto wait = [](bool* g, bool* p) -> Routine {
        // The condition holds a pointer to the flag, so it sees the later change; a copy would
        // stay false for good.
        co_await engine::WaitUntil([g] { return *g; });
        *p = true;
    };
    runner.StartRoutine(wait(&gate, &passed));
    host.Step(5);
    EXPECT_FALSE(passed);
    gate = true;
    host.Step();
    EXPECT_TRUE(passed);
}

TEST(Routine, CanStopItselfAndStartOthersWhileRunning) {
    TestHost host;
    auto& runner = host.GetScene().CreateGameObject("R").AddComponent<Runner>();
    std::vector<std::string> log;
    engine::RoutineId self = 0;
    auto child = [](std::vector<std::string>* out) -> Routine {
        out->push_back("child");
        co_return;
    };
    // Captures by reference, which works here because the lambda and what it refers to stay in
    // scope through the last step.
    auto parent = [&](std::vector<std::string>* out) -> Routine {
        // This wait also lets StartRoutine return, so that the id is stored before the routine
        // uses it to stop itself.
        co_await engine::NextFrame();
        runner.StartRoutine(child(out));
        // A running coroutine can't be cut off in mid-body: it goes on to its next wait and is
        // then not resumed. The child has run to its end by now, inside StartRoutine.
        runner.StopRoutine(self);
        co_await engine::NextFrame();
        out->push_back("never");
    };
    self = runner.StartRoutine(parent(&log));
    host.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
}

} // namespace
} // namespace hex::testing
