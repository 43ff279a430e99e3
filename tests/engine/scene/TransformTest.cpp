/*
 * Checks transform arithmetic on small object trees that each test builds in the scene of its own
 * TestHost. Values are written at one level and read at another, so the expected numbers come from
 * working through the parent chain by hand. Results that pass through scale, rotation or
 * reparenting are compared with a tolerance.
 */
#include "support/TestHost.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

TEST(RectTransform, AnchoredPositionIsThePivotFromTheAnchors) {
    TestHost host;
    GameObject& parent = host.GetScene().CreateGameObject("Parent");
    parent.Rect().SetSize({720, 1280});
    GameObject& child = host.GetScene().CreateGameObject("Child", &parent.GetTransform());
    auto& rect = child.Rect();
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 localPosition, size;
    };
    // The parent is 720 by 1280 and measured from its centre, so the second row's anchor lies at y
    // = 640 and an offset of -385 gives local y 255. In the fourth row the anchors span the full
    // width, which makes the width 720 - 20 = 700, while the height is sizeDelta's 60 alone.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
        {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -385}, {700, 300}, {0, 640 - 385}, {700, 300}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {720, 1280}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 60}, {0, -640 + 5}, {700, 60}},
    };
    for (const Case& c : cases) {
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchored;
        rect.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rect.LocalPosition().XY(), c.localPosition);
        EXPECT_EQ(rect.Size(), c.size);
        // Writing the local position back gives the same anchored position.
        rect.SetLocalPosition(rect.LocalPosition());
        EXPECT_EQ(rect.anchoredPosition, c.anchored);
    }
}

TEST(Transform, WorldPositionComposesScaleAndTurn) {
    TestHost host;
    GameObject& canvas = host.GetScene().CreateGameObject("Canvas");
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    GameObject& piece = host.GetScene().CreateGameObject("Piece", &canvas.GetTransform(), false);
    piece.GetTransform().SetLocalPosition({100, 0, 0});
    piece.GetTransform().SetLocalRotation(90);
    piece.GetTransform().SetLocalScale({1.8f, 1.8f, 1});
    GameObject& cell = host.GetScene().CreateGameObject("Cell", &piece.GetTransform(), false);
    cell.GetTransform().SetLocalPosition({10, 0, 0});
    // The piece sits at 100 * 0.01 = 1 on x. The cell's 10 units become 10 * 1.8 * 0.01 = 0.18,
    // and the 90 degree turn moves them from x to y.
    Vector3 world = cell.GetTransform().Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 0.18f, 1e-5f);
    EXPECT_NEAR(cell.GetTransform().LossyScale().x, 0.018f, 1e-6f);

    // Setting a world position undoes the canvas scale: -1.5 / 0.01 = -150 and 2 / 0.01 = 200,
    // while z stays 90 because its scale is 1.
    piece.GetTransform().SetPosition({-1.5f, 2.0f, 90});
    EXPECT_NEAR(piece.GetTransform().LocalPosition().x, -150, 1e-3f);
    EXPECT_NEAR(piece.GetTransform().LocalPosition().y, 200, 1e-3f);
    EXPECT_NEAR(piece.GetTransform().Position().z, 90, 1e-3f);
}

TEST(Transform, SiblingIndexAndReparenting) {
    TestHost host;
    GameObject& tray = host.GetScene().CreateGameObject("Tray", nullptr, false);
    tray.GetTransform().SetLocalPosition({50, 0, 0});
    GameObject& a = host.GetScene().CreateGameObject("A", &tray.GetTransform(), false);
    GameObject& b = host.GetScene().CreateGameObject("B", &tray.GetTransform(), false);
    GameObject& c = host.GetScene().CreateGameObject("C", &tray.GetTransform(), false);
    // The order goes from A, B, C to C, A, B here, and to C, B, A once A is moved last.
    c.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(tray.GetTransform().GetChild(0), &c.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(tray.GetTransform().GetChild(2), &a.GetTransform());
    EXPECT_EQ(tray.GetTransform().Find("B"), &b.GetTransform());

    GameObject& other = host.GetScene().CreateGameObject("Other", nullptr, false);
    b.GetTransform().SetLocalPosition({10, 0, 0});
    // Passing true keeps the world position: 50 + 10 = 60 under the tray, and still 60 after the
    // tray's offset has stopped applying.
    b.GetTransform().SetParent(&other.GetTransform(), true);
    EXPECT_NEAR(b.GetTransform().Position().x, 60, 1e-4f);
    EXPECT_EQ(tray.GetTransform().ChildCount(), 2);
}

} // namespace
} // namespace hex::testing
