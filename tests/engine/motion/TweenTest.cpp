/*
 * Checks easing curves by their numbers, then tweens and the tween component by stepping a test
 * host through simulated time and reading where the object is. Positions in mid-flight are
 * compared with a tolerance, because frames don't land exactly on the wanted moment; end positions
 * are compared closely, because a finished tween sets its end value. The tests also pin down how
 * delay, loops, pausing, disabling and destruction affect a running tween.
 */
#include "platform/engine/motion/Ease.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/motion/Tweening.h"
#include "support/TestHost.h"
#include "platform/engine/motion/TweenManager.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::Vector3;

TEST(Ease, CurvesHitTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For out-back at 0.5, t-1 is -0.5: 1 - 0.3376975 + 0.425395 = 1.0876975. In-back is its
    // mirror image, 1 minus out-back at 1-t, hence -0.0876975. In-out-quad in its first half is
    // 2t^2, so 0.25 gives 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutBack, 0.0f, 0.0f},
        {Ease::OutBack, 1.0f, 1.0f},
        // out-back overshoots: 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.8f, 1.0464506f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutQuad, 0.25f, 0.125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Tween, MovesFromWhereTheTargetIsWhenItStartsAfterTheDelay) {
    TestHost host;
    GameObject& board = host.GetScene().CreateGameObject("Board");
    board.GetTransform().SetLocalPosition({0, 1335, 0});
    bool done = false;
    engine::Tweening::LocalMoveY(board.GetTransform(), 385, 0.5f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.3f)
        .OnComplete([&] { done = true; });
    board.GetTransform().SetLocalPosition({0, 1000, 0}); // moved before the delay ended
    host.StepSeconds(0.3f);
    // Nothing has moved yet. The start value is read when the delay ends, so the tween sets out
    // from 1000, not from the 1335 that held when it was created.
    EXPECT_NEAR(board.GetTransform().LocalPosition().y, 1000, 1);
    host.StepSeconds(0.25f);
    // Half way through, out-back has already overshot the target.
    EXPECT_NEAR(board.GetTransform().LocalPosition().y, 1000 - 615 * 1.0877f, 3);
    // 0.85 s in all, past the 0.3 s delay and the 0.5 s duration.
    host.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(board.GetTransform().LocalPosition().y, 385);
    EXPECT_TRUE(done);
    EXPECT_EQ(host.GetEngine().GetTweens().Count(), 0); // removed when finished
}

TEST(Tween, LoopsBackAndForthAndReportsTheirTotalDuration) {
    TestHost host;
    GameObject& button = host.GetScene().CreateGameObject("Hint");
    // The reference is used before time moves on, since a finished tween is removed from the
    // manager.
    auto& tween = engine::Tweening::LocalMove(button.GetTransform(), {0, 15, 0}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, engine::LoopType::Yoyo);
    EXPECT_FLOAT_EQ(tween.Duration(true), 3.0f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 1.0f);
    // Half way through the second loop, which runs from 15 back to 0.
    host.StepSeconds(1.5f);
    EXPECT_NEAR(button.GetTransform().LocalPosition().y, 7.5f, 0.3f); // coming back
    host.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalPosition().y, 15); // third loop ends at the top

    // A loop count of -1 repeats without end, so the total duration is infinite.
    auto& endless = engine::Tweening::LocalMoveX(button.GetTransform(), 10, 1).SetLoops(-1);
    EXPECT_TRUE(std::isinf(endless.Duration(true)));
}

TEST(Tween, PausesWithItsObjectAndEndsWithItsDestruction) {
    TestHost host;
    GameObject& object = host.GetScene().CreateGameObject("A");
    engine::Tweening::LocalMoveX(object.GetTransform(), 100, 1).SetEase(Ease::Linear);
    host.StepSeconds(0.5f);
    object.SetActive(false);
    // Twice the tween's whole duration: had time gone on for the inactive object, it would be at
    // 100 by now.
    host.StepSeconds(2);
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, 50, 2);
    object.SetActive(true);
    host.StepSeconds(0.25f);
    // It goes on from 50 with the remaining time: a quarter second adds 25.
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, 75, 2);
    host.GetScene().Destroy(object);
    host.Step(2);
    EXPECT_EQ(host.GetEngine().GetTweens().Count(), 0);
}

TEST(Tween, PauseAllStopsEveryTweenOfATarget) {
    TestHost host;
    GameObject& object = host.GetScene().CreateGameObject("A");
    // Endless, so standing still later can't come from the tween having finished.
    engine::Tweening::LocalMoveY(object.GetTransform(), 15, 1).SetLoops(-1, engine::LoopType::Yoyo);
    host.StepSeconds(0.3f);
    host.GetEngine().GetTweens().PauseAll(object);
    float y = object.GetTransform().LocalPosition().y;
    host.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, y);
}

TEST(TweenAnimation, PlaysForwardsAndBackwardsBetweenItsStartAndEnd) {
    TestHost host;
    GameObject& tray = host.GetScene().CreateGameObject("Tray");
    tray.Rect().anchoredPosition = {0, -700};
    auto& anim = tray.AddComponent<engine::TweenAnimation>();
    anim.kind = engine::TweenAnimation::Kind::AnchorPos;
    anim.endValue = {0, -250, 0};
    anim.duration = 0.4f;
    anim.delay = 0.2f;
    anim.ease = Ease::Linear;
    EXPECT_EQ(anim.Loops(), 1);
    // The delay of 0.2 s is not part of the full duration.
    EXPECT_FLOAT_EQ(anim.FullDuration(), 0.4f);
    EXPECT_FLOAT_EQ(anim.Delay(), 0.2f);
    GameObject& laidOut = tray;
    auto& copy = anim;
    int completions = 0;
    copy.SetOnComplete([&] { ++completions; });
    copy.PlayForward();
    host.StepSeconds(0.2f);
    // Half of the 0.4 s has gone, so the tray is half way from -700 to -250. PlayForward starts at
    // once, without waiting for the delay.
    EXPECT_NEAR(laidOut.Rect().anchoredPosition.y, -475, 10);
    host.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(laidOut.Rect().anchoredPosition.y, -250);
    EXPECT_EQ(completions, 1);
    copy.PlayBackwards();
    host.StepSeconds(0.1f);
    // A quarter of the way back: 450 / 4 = 112.5 below -250.
    EXPECT_NEAR(laidOut.Rect().anchoredPosition.y, -362.5f, 10);
    host.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(laidOut.Rect().anchoredPosition.y, -700);
    // The callback belongs to the forward run; reaching the start again doesn't call it.
    EXPECT_EQ(completions, 1);
}

TEST(TweenAnimation, AutoPlayRestartsOnEnableAlongItsPath) {
    TestHost host;
    GameObject& cell = host.GetScene().CreateGameObject("Cell");
    cell.SetActive(false);
    auto& fall = cell.AddComponent<engine::TweenAnimation>();
    fall.kind = engine::TweenAnimation::Kind::LocalPath;
    fall.pathType = engine::PathType::Linear;
    fall.duration = 1;
    fall.ease = Ease::Linear;
    fall.autoPlay = true;
    // Disabled before the cell becomes active, because autoplay would otherwise start while the
    // path is still empty.
    fall.SetEnabled(false);
    cell.SetActive(true);
    fall.path = {{0, 0, 0}, {100, 0, 0}, {100, -100, 0}};
    fall.SetEnabled(true);
    host.StepSeconds(0.5f);
    // The path has two legs of 100 each, so at half time the cell is at the corner between them.
    EXPECT_NEAR(cell.GetTransform().LocalPosition().x, 100, 4);
    EXPECT_NEAR(cell.GetTransform().LocalPosition().y, 0, 4);
    // 1.1 s in all, past the duration of 1 s, so the cell rests exactly on the last point.
    host.StepSeconds(0.6f);
    EXPECT_EQ(cell.GetTransform().LocalPosition(), (Vector3{100, -100, 0}));
}

} // namespace
} // namespace hex::testing
