/*
 * Puts pairs of circle colliders under a scaled-down canvas, steps the host and reads how often a
 * circle was told of a stay or an exit. TriggerScene builds the circles and gives each a Contacts
 * component that counts the calls. Contacts come from fixed steps, so the host has to be stepped
 * before the counters are read.
 */
#include "platform/engine/physics/Collider2D.h"
#include "support/TestHost.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;

// Both hooks write `last`, so it holds the other collider of the latest call, whether that was a
// stay or an exit.
struct Contacts : engine::Cloneable<Contacts> {
    int stays = 0;
    int exits = 0;
    Collider2D* last = nullptr;
    void OnTriggerStay(Collider2D& other) override {
        ++stays;
        last = &other;
    }
    void OnTriggerExit(Collider2D& other) override {
        ++exits;
        last = &other;
    }
};

// A canvas-like root at world scale 0.01, as the game's canvas.
struct TriggerScene {
    TestHost host;
    GameObject& canvas = host.GetScene().CreateGameObject("Canvas");
    TriggerScene() { canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1}); }
    GameObject& Circle(const char* name, engine::Vector2 at, float radius, float scale) {
        GameObject& o = host.GetScene().CreateGameObject(name, &canvas.GetTransform(), false);
        o.GetTransform().SetLocalPosition({at.x, at.y, 0});
        o.GetTransform().SetLocalScale({scale, scale, 1});
        o.AddComponent<CircleCollider2D>().radius = radius;
        o.AddComponent<Contacts>();
        return o;
    }
};

TEST(Trigger, RadiiScaleWithTheWorldScale) {
    // A dragged piece cell (45 at 0.9) meets a board cell (2 at 0.9) within 42.3 canvas units.
    struct Case {
        float distance;
        bool touching;
    };
    // The first two distances lie on either side of the limit; 0 puts both centres on one point,
    // where there is no direction between them.
    for (Case c : {Case{42.0f, true}, Case{42.5f, false}, Case{0.0f, true}}) {
        TriggerScene s;
        GameObject& piece = s.Circle("Piece", {0, 0}, 45, 0.9f);
        GameObject& board = s.Circle("Board", {c.distance, 0}, 2, 0.9f);
        // Two frames at 60 a second last 0.033 s, longer than one fixed step of 0.02 s; a single
        // frame would be shorter.
        s.host.Step(2);
        EXPECT_EQ(piece.GetComponent<Contacts>()->stays > 0, c.touching) << c.distance;
        EXPECT_EQ(board.GetComponent<Contacts>()->stays > 0, c.touching) << c.distance;
    }
}

TEST(Trigger, StayEveryFixedStepThenOneExitWhenApart) {
    TriggerScene s;
    GameObject& a = s.Circle("A", {0, 0}, 45, 0.9f);
    GameObject& b = s.Circle("B", {10, 0}, 2, 0.9f);
    s.host.StepSeconds(0.1f); // five fixed steps of 0.02 s
    auto* contacts = a.GetComponent<Contacts>();
    EXPECT_EQ(contacts->stays, 5);
    EXPECT_EQ(contacts->last, b.GetComponent<Collider2D>());
    // 200 is far beyond the reach of 42.3, so the next five fixed steps add no stay and one exit
    // goes to both sides.
    b.GetTransform().SetLocalPosition({200, 0, 0});
    s.host.StepSeconds(0.1f);
    EXPECT_EQ(contacts->stays, 5);
    EXPECT_EQ(contacts->exits, 1);
    EXPECT_EQ(b.GetComponent<Contacts>()->exits, 1);
}

TEST(Trigger, ShrinkingARadiusToZeroEndsTheOverlap) {
    TriggerScene s;
    GameObject& a = s.Circle("A", {0, 0}, 45, 0.9f);
    s.Circle("B", {30, 0}, 2, 0.9f);
    s.host.Step(2);
    // The reach falls from 42.3 to 0 + 1.8 while the distance stays 30, so the contact ends
    // without a move.
    a.GetComponent<CircleCollider2D>()->radius = 0;
    s.host.Step(2);
    EXPECT_EQ(a.GetComponent<Contacts>()->exits, 1);
}

TEST(Trigger, InactiveCollidersTakeNoPart) {
    TriggerScene s;
    GameObject& a = s.Circle("A", {0, 0}, 45, 1);
    GameObject& b = s.Circle("B", {0, 0}, 45, 1);
    // The circles share centre and size, so nothing but the inactive state can keep them from
    // touching.
    b.SetActive(false);
    s.host.Step(3);
    EXPECT_EQ(a.GetComponent<Contacts>()->stays, 0);
}

} // namespace
} // namespace hex::testing
