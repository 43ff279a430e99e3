/*
 * Follows objects and components from creation to removal and checks which hooks run, in what
 * order and how often. Probe components write their hooks to a journal that a test owns and
 * compares with the expected entries. Handles show whether an object still exists, since they turn
 * false once it is gone. Later tests cover copying trees, building from templates, searching the
 * scene and clearing it.
 */
#include "engine/scene/Probe.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/services/Log.h"
#include "support/TestHost.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using Journal = std::vector<std::string>;
using engine::GameObject;
using engine::Handle;

TEST(Lifecycle, HooksRunInOrderAcrossTheFirstFrame) {
    Journal journal; // outlives the host: teardown hooks still write to it
    TestHost host;
    GameObject& object = host.GetScene().CreateGameObject("A");
    object.AddComponent<Probe>(&journal, "a");
    // Awake and OnEnable run inside AddComponent on an active object, while Start waits for the
    // first step.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
    host.Step();
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                "a:OnEndOfFrame"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    Journal journal;
    TestHost host;
    GameObject& parent = host.GetScene().CreateGameObject("Parent");
    // The child itself stays active; the inactive parent alone is enough to hold back its hooks.
    parent.SetActive(false);
    GameObject& child = host.GetScene().CreateGameObject("Child", &parent.GetTransform());
    child.AddComponent<Probe>(&journal, "c");
    host.Step();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // Both hooks run within SetActive, without a step in between.
    EXPECT_EQ(journal, (Journal{"c:Awake", "c:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "c:OnDisable");
    parent.SetActive(true);
    // Awake happens once only.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:Awake"), 1);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal journal;
    TestHost host;
    GameObject& object = host.GetScene().CreateGameObject("Doomed");
    GameObject& child = host.GetScene().CreateGameObject("Child", &object.GetTransform());
    auto& probe = child.AddComponent<Probe>(&journal, "c");
    // Handles are used because a reference could not be tested after the object is gone. The
    // second one watches a component on the child, to show that destroying the parent takes its
    // subtree along.
    Handle<GameObject> handle(&object);
    Handle<Probe> probeHandle(&probe);
    host.Step();
    host.GetScene().Destroy(object);
    EXPECT_TRUE(handle); // still there until the frame ends
    host.Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(handle.Get(), nullptr);
    // Looking at the last two entries leaves room for the update hooks of the same step. OnDisable
    // has to come before OnDestroy.
    EXPECT_EQ(journal[journal.size() - 2], "c:OnDisable");
    EXPECT_EQ(journal.back(), "c:OnDestroy");
    EXPECT_EQ(host.Find("Doomed"), nullptr);
}

TEST(Lifecycle, AComponentDestroyedThenItsObjectGoesOnce) {
    Journal journal;
    TestHost host;
    GameObject& object = host.GetScene().CreateGameObject("Screen");
    auto& probe = object.AddComponent<Probe>(&journal, "p");
    host.Step();
    host.GetScene().Destroy(probe);
    // Destroy has only queued the component, and Clear removes its object at once. The queued
    // entry must not destroy the component a second time when the step reaches it.
    host.GetScene().Clear(); // a new screen loaded in the same frame
    host.Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:OnDestroy"), 1);
}

TEST(Lifecycle, DestroyWithDelayWaitsGameTime) {
    TestHost host;
    GameObject& object = host.GetScene().CreateGameObject("Later");
    Handle<GameObject> handle(&object);
    // At 0.4 s the delay of 0.5 s is still running; at 0.6 s it has passed. The gap on both sides
    // keeps frame rounding out of the result.
    host.GetScene().Destroy(object, 0.5f);
    host.StepSeconds(0.4f);
    EXPECT_TRUE(handle);
    host.StepSeconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponents) {
    Journal journal;
    TestHost host;
    host.GetScene().CreateGameObject("A").AddComponent<Probe>(&journal, "a");
    GameObject& off = host.GetScene().CreateGameObject("Off");
    off.AddComponent<Probe>(&journal, "off");
    off.SetActive(false);
    // Drops the entries from creating and deactivating the objects, so what remains comes from the
    // pause calls. Those reach the components at once, without a step.
    journal.clear();
    host.GetEngine().SetApplicationPaused(true);
    host.GetEngine().SetApplicationPaused(false);
    EXPECT_EQ(journal, (Journal{"a:Pause", "a:Resume"}));
}

TEST(Instantiate, CopiesTheTreeWithComponentsAndRemapsReferences) {
    // Holds one reference to another object. After a copy, Remap points it to the copied object if
    // the target was part of the copied tree and leaves it alone otherwise.
    struct Link : engine::Cloneable<Link> {
        Handle<GameObject> target;
        void RemapReferences(const engine::CloneMap& map) override { map.Remap(target); }
    };
    Journal journal;
    TestHost host;
    GameObject& root = host.GetScene().CreateGameObject("Piece");
    GameObject& cell = host.GetScene().CreateGameObject("Cell", &root.GetTransform());
    cell.GetTransform().SetLocalPosition({12, 34, 0});
    cell.AddComponent<Probe>(&journal, "cell");
    GameObject& outside = host.GetScene().CreateGameObject("Outside");
    auto& inner = root.AddComponent<Link>();
    // One link points into the tree that will be copied and the other out of it, so both outcomes
    // of Remap occur in one copy.
    inner.target = &cell;
    auto& outer = cell.AddComponent<Link>();
    outer.target = &outside;

    GameObject& copy = host.GetScene().Instantiate(root, nullptr);
    // Stops here on a wrong count, because GetChild(0) is used next.
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    GameObject& copiedCell = copy.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(copiedCell.GetName(), "Cell");
    EXPECT_EQ(copiedCell.GetTransform().LocalPosition(), (engine::Vector3{12, 34, 0}));
    ASSERT_NE(copiedCell.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Link>()->target.Get(), &copiedCell);    // inside: moved to the copy
    EXPECT_EQ(copiedCell.GetComponent<Link>()->target.Get(), &outside); // outside: kept
    // One Awake is from the original and one from the copy, which writes to the same journal
    // because the copied Probe keeps the pointer.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "cell:Awake"), 2);
}

TEST(Templates, InstantiateByPathBuildsOnceAndNeverWakesTheTemplate) {
    Journal journal;
    TestHost host;
    int builds = 0;
    // The function fills in the root of the template. It runs once for the path, and later
    // requests copy the result, so `builds` stays 1 after two calls.
    host.GetEngine().GetTemplates().Register("Prefabs/Thing", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Probe>(&journal, "t");
    });
    GameObject* a = host.GetEngine().GetTemplates().Instantiate("Prefabs/Thing", nullptr);
    GameObject* b = host.GetEngine().GetTemplates().Instantiate("Prefabs/Thing", nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(a->GetName(), "Thing");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t:Awake"), 2); // the two copies only
    std::vector<Probe*> found;
    // `true` includes inactive objects. The search still finds two probes, so the template's own
    // probe is not among the objects of the scene.
    host.GetScene().FindObjectsOfType(found, true);
    EXPECT_EQ(found.size(), 2u);
    // Has to exist before the failing call to catch its message. An unknown path gives null and an
    // error that names the path.
    engine::LogCapture log;
    EXPECT_EQ(host.GetEngine().GetTemplates().Instantiate("Prefabs/Missing", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Prefabs/Missing"));
}

TEST(Scene, FindsObjectsByNameAndTypeIncludingInactive) {
    Journal journal;
    TestHost host;
    GameObject& canvas = host.GetScene().CreateGameObject("Canvas");
    GameObject& dialog = host.GetScene().CreateGameObject("Dialog", &canvas.GetTransform());
    dialog.AddComponent<Probe>(&journal, "d");
    dialog.SetActive(false);
    EXPECT_EQ(host.Find("Canvas"), &canvas);
    // Find passes over inactive objects, by plain name as well as by path. The search by type does
    // the same unless it is given `true`.
    EXPECT_EQ(host.Find("Dialog"), nullptr);
    EXPECT_EQ(host.Find("Canvas/Dialog"), nullptr);
    EXPECT_EQ(host.GetScene().FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(host.GetScene().FindObjectOfType<Probe>(true), nullptr);
    dialog.SetActive(true);
    EXPECT_EQ(host.Find("Canvas/Dialog"), &dialog);
}

TEST(Scene, ClearKeepsObjectsMarkedToSurvive) {
    TestHost host;
    GameObject& service = host.GetScene().CreateGameObject("(singleton) Service");
    host.GetScene().KeepOnClear(service);
    // A handle, because the object is gone right after Clear, with no step in between.
    Handle<GameObject> screen(&host.GetScene().CreateGameObject("Screen"));
    host.GetScene().Clear();
    EXPECT_FALSE(screen);
    EXPECT_EQ(host.Find("(singleton) Service"), &service);
}

} // namespace
} // namespace hex::testing
