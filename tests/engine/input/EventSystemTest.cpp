/*
 * Sends simulated presses, taps and drags through a whole test host and counts which handlers they
 * reach. A shared scene puts boxes on a 720 x 1280 canvas, and small components record the pointer
 * calls they get. The tests cover the way from window pixels to canvas positions, which of several
 * overlapping targets is hit, how an event climbs to a parent that handles it, and when a press
 * stops being a click.
 */
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/input/PointerEvents.h"
#include "support/TestHost.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;

// Follows the pointer while dragged, as a piece does.
struct Draggable : engine::Cloneable<Draggable>,
                   engine::PointerDownHandler,
                   engine::BeginDragHandler,
                   engine::DragHandler,
                   engine::EndDragHandler {
    // Counted rather than flagged, so that a call made twice is noticed too.
    int downs = 0, begins = 0, ends = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& data) override {
        Vector2 canvas = GetEngine().GetCamera().ScreenToCanvas(data.position);
        // The anchored position is measured from the canvas centre, so half of 720 x 1280 is taken
        // off: canvas point 400, 700 becomes 40, 60.
        GetGameObject().Rect().anchoredPosition = canvas - Vector2{360, 640};
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

struct Clickable : engine::Cloneable<Clickable>, engine::PointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

struct EventScene {
    TestHost host;
    // Must come after the host, whose scene creates it.
    GameObject& canvas = host.GetScene().CreateGameObject("Canvas");
    EventScene() {
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
    }
    // Takes the centre in canvas units from the lower-left corner. The Image makes the box
    // something a press can hit; among siblings, a box made later lies on top.
    GameObject& Box(const char* name, Vector2 centre, Vector2 size) {
        GameObject& o = host.GetScene().CreateGameObject(name, &canvas.GetTransform());
        o.Rect().SetSize(size);
        o.Rect().anchoredPosition = centre - Vector2{360, 640};
        o.AddComponent<engine::Image>();
        return o;
    }
};

TEST(EventSystem, ADraggedObjectFollowsThePointerAndAButtonGetsAClick) {
    // A smaller window than the canvas: every position goes through the letterbox.
    TestHost::Options options;
    options.windowPixels = {450, 800};
    EventScene s;
    // The scene builds its host with default options, so the camera is told the size directly. At
    // 450 x 800 a canvas unit is 0.625 pixels.
    s.host.GetEngine().GetCamera().SetWindowSize(options.windowPixels);
    GameObject& piece = s.Box("Piece", {200, 300}, {100, 100});
    auto& drag = piece.AddComponent<Draggable>();
    GameObject& button = s.Box("Button", {600, 1200}, {120, 80});
    auto& click = button.AddComponent<Clickable>();

    s.host.Drag({200, 300}, {400, 700}, 8);
    EXPECT_EQ(drag.downs, 1);
    EXPECT_EQ(drag.begins, 1);
    EXPECT_EQ(drag.ends, 1);
    EXPECT_NEAR(piece.Rect().anchoredPosition.x + 360, 400, 1);
    EXPECT_NEAR(piece.Rect().anchoredPosition.y + 640, 700, 1);

    s.host.Tap({600, 1200});
    EXPECT_EQ(click.clicks, 1);
    // The button spans x 540 to 660, so this tap at the same height misses it.
    s.host.Tap({100, 1200}); // beside it
    EXPECT_EQ(click.clicks, 1);
}

TEST(EventSystem, TheTopmostTargetTakesThePressAndHandlersBubbleUp) {
    EventScene s;
    GameObject& under = s.Box("Under", {360, 640}, {300, 300});
    auto& underClick = under.AddComponent<Clickable>();
    GameObject& over = s.Box("Over", {360, 640}, {100, 100});
    auto& overClick = over.AddComponent<Clickable>();
    // A child of "Over", so an event it doesn't handle climbs to "Over" and then to the canvas.
    // "Under" is a sibling and is not on that path.
    GameObject& label = s.host.GetScene().CreateGameObject("Label", &over.GetTransform());
    label.Rect().SetSize({50, 50});
    label.AddComponent<engine::Image>(); // no handler: the click goes up to "Over"
    s.host.Tap({360, 640});
    EXPECT_EQ(overClick.clicks, 1);
    EXPECT_EQ(underClick.clicks, 0);
    over.GetComponent<engine::Image>()->raycastTarget = false;
    // The label must be switched off as well: left on, it would still take the press and pass the
    // click to "Over".
    label.GetComponent<engine::Image>()->raycastTarget = false;
    s.host.Tap({360, 640});
    EXPECT_EQ(underClick.clicks, 1);
}

TEST(EventSystem, CollidersTakePressesToo) {
    EventScene s;
    GameObject& piece = s.host.GetScene().CreateGameObject("Piece", &s.canvas.GetTransform());
    piece.Rect().anchoredPosition = {-100, 0};
    piece.AddComponent<engine::BoxCollider2D>().size = {80, 60};
    auto& drag = piece.AddComponent<Draggable>();
    // The piece is centred at 260, 640 and has no Image, only its collider. Half of 80 x 60 is 40
    // x 30, so an offset of 35, 25 is inside and 45, 0 is outside.
    s.host.Tap({260 + 35, 640 + 25});
    EXPECT_EQ(drag.downs, 1);
    s.host.Tap({260 + 45, 640});
    EXPECT_EQ(drag.downs, 1);
}

TEST(EventSystem, AMovedPressIsNoClick) {
    EventScene s;
    GameObject& button = s.Box("Button", {360, 640}, {300, 300});
    auto& click = button.AddComponent<Clickable>();
    GameObject& list = s.host.GetScene().CreateGameObject("List", &s.canvas.GetTransform());
    button.GetTransform().SetParent(&list.GetTransform(), true);
    list.AddComponent<Draggable>(); // a scroll view above the button takes the drag
    // The 60 units of travel end within the button's half height of 150, so the click is lost
    // because of the drag, not because the release missed the button.
    s.host.Drag({360, 640}, {360, 700}, 4);
    EXPECT_EQ(click.clicks, 0);
    EXPECT_EQ(list.GetComponent<Draggable>()->begins, 1);
}

} // namespace
} // namespace hex::testing
