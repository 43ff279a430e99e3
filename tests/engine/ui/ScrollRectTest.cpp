/*
 * Drives a ScrollRect with simulated presses, drags, releases and wheel notches, and reads the
 * result back from the anchored position of its content. The tests run a frame between an input
 * and the check on it, so a missing Step leaves the old offset in place. ScrollScene supplies one
 * vertical list for most of the work, while the pager test builds its own nested pair of views.
 * Speeds are in canvas units per second, at 60 frames a second.
 */
#include "platform/engine/ui/ScrollRect.h"

#include "engine/ui/UiScene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::GameObject;
using engine::ScrollRect;
using engine::Vector2;
using Movement = ScrollRect::MovementType;

// A 400 x 400 view in the middle of the canvas (y 440 to 840) over a 400 x 1200 list
// anchored at its top: the list scrolls from y 0 (top shown) to 800 (bottom shown).
struct ScrollScene : UiScene {
    // Members initialize in this order after the UiScene base, so the canvas exists before the
    // view, and the view before its content and its ScrollRect.
    GameObject& view = Panel("View", canvas.GetTransform(), {400, 400});
    GameObject& content = Box("Content", view.GetTransform(), {400, 1200});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();

    explicit ScrollScene(Movement movement = Movement::Clamped) {
        view.AddComponent<engine::RectMask>();
        auto& rect = content.Rect();
        // With anchor and pivot both at the top centre, anchoredPosition.y is itself the distance
        // scrolled: 0 lines the two tops up, and 1200 - 400 = 800 lines the bottoms up.
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.pivot = {0.5f, 1};
        rect.anchoredPosition = {0, 0};
        scroll.content = &content;
        scroll.horizontal = false;
        scroll.movementType = movement;
    }
    float Y() const { return content.Rect().anchoredPosition.y; }
    // Five frames of 30 units each, then the release.
    void Fling(float fromY = 450) {
        // x 360 is the middle of the canvas, and the start has to lie between y 440 and 840 or the
        // press misses the view.
        host.Press({360, fromY});
        host.Step();
        // The pointer travels 150 units in all, from 450 to 600 by default. 30 units in a sixtieth
        // of a second is a speed of 1800.
        for (int i = 1; i <= 5; ++i) {
            host.MoveTo({360, fromY + 30.0f * static_cast<float>(i)});
            host.Step();
        }
        // No idle frame comes between the last move and the release, so the pointer is still in
        // motion when it lets go.
        host.Release();
        host.Step();
    }
};

struct EndCase {
    const char* name;
    Movement movement;
    // Pointer heights at the press and at the last move.
    float fromY, toY;
    // The content offset expected once everything has settled.
    float end;
};

// Both drags cover 820 units, 20 more than the 800 the list can scroll. Upwards that passes the
// bottom by 20; downwards it starts at the top and has nowhere to go.
TEST(ScrollRect, ADragMovesTheContentAndItStopsAtTheEnds) {
    const EndCase cases[] = {
        {"clamped, past the bottom", Movement::Clamped, 450, 1270, 800},
        {"clamped, past the top", Movement::Clamped, 830, 10, 0},
        {"elastic, past the bottom", Movement::Elastic, 450, 1270, 800},
        {"elastic, past the top", Movement::Elastic, 830, 10, 0},
    };
    for (const EndCase& c : cases) {
        // A new scene per case puts the list back at offset 0, which the distances above rely on.
        ScrollScene s(c.movement);
        s.host.Press({360, c.fromY});
        s.host.Step();
        for (int i = 1; i <= 10; ++i) {
            // Ten moves of 82 units; the last one lands exactly on toY. The pointer leaves the
            // view on the way, and the drag has to go on regardless.
            s.host.MoveTo({360, c.fromY + (c.toY - c.fromY) * static_cast<float>(i) / 10});
            s.host.Step();
        }
        // Clamped content may not leave the range even while held. Elastic content has to be
        // visibly beyond the end, and abs covers a stretch in either direction.
        if (c.movement == Movement::Clamped)
            EXPECT_NEAR(s.Y(), c.end, 0.01f) << c.name;
        else
            EXPECT_GT(std::abs(s.Y() - c.end), 5)
                << c.name << ": stretched past the end while held";
        s.host.Release();
        // Time for the elastic list to spring back. The position gets a wider tolerance here, but
        // the velocity must be exactly zero, so no slow creep remains.
        s.host.StepSeconds(2);
        EXPECT_NEAR(s.Y(), c.end, 0.5f) << c.name;
        EXPECT_EQ(s.scroll.Velocity(), (Vector2{})) << c.name;
    }
}

TEST(ScrollRect, TheContentFollowsThePointerFromThePress) {
    ScrollScene s;
    s.host.Press({360, 500});
    s.host.Step();
    // Offsets count from the press at 500: 515 gives 15, 560 gives 60, 620 gives 120. The small
    // first move must show up in full, so no distance is lost to recognizing the drag.
    for (float y : {515.0f, 560.0f, 620.0f}) {
        s.host.MoveTo({360, y});
        s.host.Step();
        EXPECT_NEAR(s.Y(), y - 500, 0.01f);
    }
    s.host.Release();
    s.host.Step();
}

TEST(ScrollRect, AfterAFlingTheSpeedDecaysByTheDecelerationRatePerSecond) {
    ScrollScene s;
    s.content.Rect().SetSize({400, 20000}); // no end in reach
    s.Fling();
    // Without this the loop below would prove nothing: a list at rest has speed 0 in each frame
    // and meets both expectations.
    ASSERT_GT(s.scroll.Velocity().y, 500);
    // The rate is the share of speed left after a whole second, so a frame takes its 60th root. A
    // rate of 0.25, for example, would leave a quarter of the speed after 60 such factors.
    float rate = std::pow(s.scroll.decelerationRate, 1.0f / 60);
    float previous = s.Y();
    float previousSpeed = s.scroll.Velocity().y;
    for (int frame = 0; frame < 10; ++frame) {
        s.host.Step();
        float speed = s.scroll.Velocity().y;
        EXPECT_NEAR(speed, previousSpeed * rate, 0.01f);
        // The step is measured against the speed after this frame's decay, not the one before it.
        // A speed of 600 moves the list by 10 units.
        EXPECT_NEAR(s.Y() - previous, speed / 60, 0.01f); // it moves at that speed
        previous = s.Y();
        previousSpeed = speed;
    }
    s.host.StepSeconds(5);
    float stopped = s.Y();
    s.host.StepSeconds(1);
    // Exact equality on purpose: the coasting must have ended, not just become too slow to notice.
    EXPECT_EQ(s.Y(), stopped);
    EXPECT_GT(stopped, 150 + 50); // the drag itself was 150
}

TEST(ScrollRect, WithoutInertiaOrAfterAPressTheContentDoesNotCoast) {
    ScrollScene s;
    s.content.Rect().SetSize({400, 20000});
    // With inertia off the list must stay where the release left it, although the fling is the
    // same as the one below.
    s.scroll.inertia = false;
    s.Fling();
    float released = s.Y();
    s.host.StepSeconds(1);
    EXPECT_EQ(s.Y(), released);

    // Inertia goes back on so that the second fling has a speed for the press to stop.
    s.scroll.inertia = true;
    s.Fling();
    s.host.Press({360, 600}); // a finger on the list stops it
    s.host.Step();
    // Read after the frame that handles the press; the motion before it doesn't count.
    float held = s.Y();
    s.host.StepSeconds(0.5f);
    EXPECT_EQ(s.Y(), held);
    s.host.Release();
    s.host.StepSeconds(0.5f);
    // Letting go must not bring the old speed back either, as the finger did not move while it was
    // down.
    EXPECT_EQ(s.Y(), held);
}

TEST(ScrollRect, AButtonInsideGetsATapButNotADragAndNothingOutsideTheViewIsHit) {
    ScrollScene s;
    // The content's centre starts at canvas y 840 - 600 = 240. The item is therefore centred at
    // 740, inside the view, and the hidden one at 240, below the view's lower edge at 440.
    GameObject& item = s.Panel("Item", s.content.GetTransform(), {300, 100}, {0, 500});
    GameObject& hidden = s.Panel("Hidden", s.content.GetTransform(), {300, 100}, {0, 0});
    int clicks = 0, hiddenClicks = 0;
    item.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    hidden.AddComponent<engine::Button>().onClick.AddListener([&] { ++hiddenClicks; });
    s.host.Tap(UiScene::CanvasPoint(item) + Vector2{5, 5}); // a small move is still a tap
    EXPECT_EQ(clicks, 1);
    s.host.Tap(UiScene::CanvasPoint(hidden)); // below the view: clipped away by its mask
    EXPECT_EQ(hiddenClicks, 0);
    // The content follows the pointer, so the button travels along with it. It is the drag that
    // must withhold the click, leaving the count at 1.
    s.host.Drag(UiScene::CanvasPoint(item), UiScene::CanvasPoint(item) + Vector2{0, 100}, 5);
    EXPECT_EQ(clicks, 1);
    // At least 100 rather than exactly: inertia is on, so the list may coast on after the release.
    EXPECT_GE(s.Y(), 100);
}

TEST(ScrollRect, ThePassThroughHearsBeginEveryDragAndEnd) {
    ScrollScene s;
    std::string phases;
    s.scroll.SetDragPassThrough([&](ScrollRect::DragPhase phase, engine::PointerEventData&) {
        phases += phase == ScrollRect::DragPhase::Begin  ? 'B'
                  : phase == ScrollRect::DragPhase::Drag ? 'D'
                                                         : 'E';
    });
    // The move that starts the drag reports both a begin and a drag, hence five Ds for five moves.
    s.host.Drag({360, 500}, {360, 600}, 5);
    EXPECT_EQ(phases, "BDDDDDE");
    phases.clear();
    s.host.Tap({360, 500});
    // A tap doesn't turn into a drag, so not even a begin or an end may be reported.
    EXPECT_EQ(phases, "");
}

TEST(ScrollRect, DisabledInTheMiddleOfADragItPicksTheDragUpWithoutAJump) {
    ScrollScene s;
    s.host.Press({360, 450});
    s.host.Step();
    s.host.MoveTo({360, 490});
    s.host.Step();
    EXPECT_NEAR(s.Y(), 40, 0.01f);
    // Moves made while the component is off are lost to it: the pointer goes on to 530 and the
    // offset stays at 40.
    s.scroll.SetEnabled(false);
    s.host.MoveTo({360, 530});
    s.host.Step();
    EXPECT_NEAR(s.Y(), 40, 0.01f);
    s.scroll.SetEnabled(true);
    // The first move after enabling only sets a new reference point. Measured from the press, 540
    // - 450 would make the list jump to 90.
    s.host.MoveTo({360, 540});
    s.host.Step();
    EXPECT_NEAR(s.Y(), 40, 0.01f);
    // From the new reference at 540 the move adds 20 to the 40 already scrolled.
    s.host.MoveTo({360, 560});
    s.host.Step();
    EXPECT_NEAR(s.Y(), 60, 0.01f);
    s.host.Release();
    s.host.Step();
}

TEST(ScrollRect, NormalizedPositionsSetAndReadBack) {
    ScrollScene s;
    s.scroll.horizontal = true;
    s.content.Rect().SetSize({1000, 1200}); // x from -300 (right end shown) to 300 (left end shown)
    // Vertically 1 is the top, the starting position. Horizontally the wider content starts
    // centred, halfway along its 600 units of travel.
    EXPECT_FLOAT_EQ(s.scroll.VerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(s.scroll.HorizontalNormalizedPosition(), 0.5f);
    // For 0.3 the content has to sit at x 300 - 180 = 120 and y 800 * 0.7 = 560.
    for (float value : {0.0f, 0.3f, 0.5f, 1.0f}) {
        s.scroll.SetNormalizedPosition({value, value});
        EXPECT_NEAR(s.scroll.HorizontalNormalizedPosition(), value, 1e-5f);
        EXPECT_NEAR(s.scroll.VerticalNormalizedPosition(), value, 1e-5f);
        EXPECT_NEAR(s.content.Rect().anchoredPosition.x, 300 - 600 * value, 1e-3f);
        EXPECT_NEAR(s.Y(), 800 * (1 - value), 1e-3f);
        s.host.Step(); // and it stays there
        EXPECT_NEAR(s.scroll.VerticalNormalizedPosition(), value, 1e-5f);
    }
    s.content.Rect().SetSize({300, 300}); // smaller than the view: no fraction to speak of
    float shortList = s.scroll.VerticalNormalizedPosition();
    // There is no distance to divide by, so either end is accepted, but not a NaN or a value in
    // between.
    EXPECT_TRUE(shortList == 0 || shortList == 1);
}

TEST(ScrollRect, TheWheelScrollsByItsSensitivityUpToTheEnd) {
    ScrollScene s;
    engine::Input& input = s.GetEngine().GetInput();
    // The wheel acts on what lies under the pointer, so the pointer has to be over the view first.
    input.OnMouseMove({360, 640});
    input.OnMouseWheel({0, -1}); // a notch towards the user shows what lies below
    s.host.Step();
    EXPECT_FLOAT_EQ(s.Y(), s.scroll.scrollSensitivity);
    input.OnMouseWheel({0, -100});
    s.host.Step();
    EXPECT_NEAR(s.Y(), 800, 0.01f);
    input.OnMouseMove({10, 10}); // off the view: nothing
    // This notch points back towards the top, so a list that took it would drop below 800.
    input.OnMouseWheel({0, 5});
    s.host.Step();
    EXPECT_NEAR(s.Y(), 800, 0.01f);
}

TEST(ScrollRect, AListThatGrowsInTheSameFrameScrollsToItsNewEnd) {
    ScrollScene s;
    s.content.Rect().SetSize({400, 100});
    auto& group = s.content.AddComponent<engine::VerticalLayoutGroup>();
    group.childAlignment = engine::ChildAlignment::UpperCenter;
    s.content.AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    // Lays out the still empty list, so the rows arrive after a finished layout.
    s.host.Step();
    for (int i = 0; i < 12; ++i)
        s.Box("Row", s.content.GetTransform(), {380, 100});
    // Setting the position has to bring the layout up to date first. Twelve rows of 100 make 1200,
    // and 1200 - 400 puts the end at 800; the old height would give a wrong range.
    s.scroll.SetVerticalNormalizedPosition(0); // before any LateUpdate has seen the rows
    EXPECT_FLOAT_EQ(s.content.Rect().Size().y, 1200);
    EXPECT_NEAR(s.Y(), 800, 0.01f);
}

// Hands the drags of a list on a page to the pager around it, as the paged menus do.
struct ForwardToPager : engine::Cloneable<ForwardToPager>,
                        engine::BeginDragHandler,
                        engine::DragHandler,
                        engine::EndDragHandler {
    // Used without a check, so it must be set before the first drag arrives.
    engine::Handle<ScrollRect> pager;
    void OnBeginDrag(engine::PointerEventData& data) override { pager->OnBeginDrag(data); }
    void OnDrag(engine::PointerEventData& data) override { pager->OnDrag(data); }
    void OnEndDrag(engine::PointerEventData& data) override { pager->OnEndDrag(data); }
};

TEST(ScrollRect, AListOnAPageAndItsForwarderBothHearTheDragEvenWithTheListSwitchedOff) {
    UiScene s;
    GameObject& pagerView = s.Panel("Pager", s.canvas.GetTransform(), {400, 400});
    // Offset 200 lines up the left edges of the 800 wide pages and the 400 wide view. The list at
    // -200 thus fills the view, and rows at -400 start at their top.
    GameObject& pages = s.Box("Pages", pagerView.GetTransform(), {800, 400}, {200, 0});
    auto& pager = pagerView.AddComponent<ScrollRect>();
    pager.content = &pages;
    pager.vertical = false;
    pager.inertia = false;
    GameObject& list = s.Panel("List", pages.GetTransform(), {400, 400}, {-200, 0});
    GameObject& rows = s.Box("Rows", list.GetTransform(), {400, 1200}, {0, -400});
    auto& listScroll = list.AddComponent<ScrollRect>();
    listScroll.content = &rows;
    listScroll.horizontal = false;
    listScroll.inertia = false;
    // The forwarder sits on the same object as the list's ScrollRect, so one drag has to reach
    // both components.
    list.AddComponent<ForwardToPager>().pager = &pager;

    s.host.Press({500, 600});
    s.host.Step();
    // A diagonal move of -60 and 40: the pager takes the x part and the list the y part.
    s.host.MoveTo({440, 640});
    s.host.Step();
    EXPECT_NEAR(pages.Rect().anchoredPosition.x, 200 - 60, 0.01f);
    EXPECT_NEAR(rows.Rect().anchoredPosition.y, -400 + 40, 0.01f);
    listScroll.SetEnabled(false); // the pager decided: this drag is across the pages
    s.host.MoveTo({400, 680});
    s.host.Step();
    EXPECT_NEAR(pages.Rect().anchoredPosition.x, 200 - 100, 0.01f);
    EXPECT_NEAR(rows.Rect().anchoredPosition.y, -400 + 40, 0.01f);
    // The list is still off at the release, yet its drag has to end as well, or it would count as
    // dragging when switched on again.
    s.host.Release();
    s.host.Step();
    EXPECT_FALSE(pager.IsDragging());
    EXPECT_FALSE(listScroll.IsDragging());
}

} // namespace
} // namespace hex::testing
