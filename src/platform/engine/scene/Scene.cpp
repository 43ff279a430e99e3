/*
 * Keeps game objects in one flat owning list, with raw Transform pointers forming the trees and
 * separate root lists for live objects and templates. New and copied objects take a slot in the
 * list, join a parent or the roots, and then have their active state refreshed. Within a frame,
 * CollectActive fills the shared `active` list, the Run phases step through it, and
 * ProcessDestroys empties it before freeing anything. Destroy queues work for that last phase,
 * while DestroyNow, Clear and the destructor free objects at once.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>

namespace hex::engine {

Scene::Scene(Engine& owner) : engine(&owner) {}

Scene::~Scene() {
    tearingDown = true;
    // Roots last to first, so OnDestroy hooks still see their parents.
    while (!roots.empty())
        DestroyNow(roots.back()->GetGameObject());
    // Templates go after the live objects. Both loops end because DestroyNow takes the root it is
    // given out of its list.
    while (!assetRoots.empty())
        DestroyNow(assetRoots.back()->GetGameObject());
    objects.clear();
}

// Takes ownership and links the object in. The active state is refreshed last, when the parent
// link and root list are already in place.
GameObject& Scene::Register(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& ref = *object;
    // Read before the push, so it equals the slot the object is about to take. DestroyNow relies
    // on this number to find the owner.
    ref.sceneIndex = objects.size();
    objects.push_back(std::move(object));
    ref.transform->AttachTo(parent, -1);
    if (!parent)
        AddRoot(*ref.transform);
    ref.RefreshActiveInHierarchy();
    return ref;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, bool isRect) {
    return Register(std::make_unique<GameObject>(*this, std::move(name), isRect), parent);
}

// Skips Register on purpose: the root goes into `assetRoots` and its active state is not
// refreshed, so Find, CollectActive and Clear, which start from `roots`, do not reach it.
GameObject& Scene::CreateAsset(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), true);
    object->isAsset = true;
    GameObject& ref = *object;
    ref.sceneIndex = objects.size();
    objects.push_back(std::move(object));
    assetRoots.push_back(ref.transform.get());
    return ref;
}

// Copies one object and recurses into its children, recording each original and copy pair in `map`
// for RemapReferences. The top copy is left unattached and not refreshed; that is Instantiate's
// job.
GameObject& Scene::CopyTree(const GameObject& original, Transform* parent, CloneMap& map) {
    auto copy =
        std::make_unique<GameObject>(*this, original.name, original.GetRectTransform() != nullptr);
    GameObject& ref = *copy;
    Transform& from = *original.transform;
    Transform& to = *ref.transform;
    to.localScale = from.localScale;
    to.localRotation = from.localRotation;
    if (RectTransform* rectFrom = from.AsRect()) {
        RectTransform& rectTo = *to.AsRect();
        rectTo.anchorMin = rectFrom->anchorMin;
        rectTo.anchorMax = rectFrom->anchorMax;
        rectTo.pivot = rectFrom->pivot;
        rectTo.anchoredPosition = rectFrom->anchoredPosition;
        rectTo.sizeDelta = rectFrom->sizeDelta;
        // Passes the copy's own x and y back in, so the anchored position just set is kept and the
        // call carries over the depth alone.
        rectTo.SetLocalPosition(
            {rectTo.LocalPosition().x, rectTo.LocalPosition().y, rectFrom->LocalPosition().z});
    } else {
        to.localPosition = from.localPosition;
    }
    ref.activeSelf = original.activeSelf;
    map.Add(original, ref);
    // Components are attached before the copy joins the hierarchy, so none wakes early.
    for (auto& component : original.components) {
        if (component->destroying)
            continue;
        std::unique_ptr<Component> cloned = component->Clone();
        cloned->gameObject = &ref;
        map.Add(*component, *cloned);
        ref.components.push_back(std::move(cloned));
    }
    // The slot must be taken before the recursion below, because the child copies append to the
    // same list.
    ref.sceneIndex = objects.size();
    objects.push_back(std::move(copy));
    to.parent = parent; // joined below, after the children exist
    for (Transform* child : from.children) {
        GameObject& childCopy = CopyTree(*child->gameObject, &to, map);
        // The recursive call has already set the child's parent pointer, so this adds the other
        // half of the link. Pushing in order keeps the sibling order.
        to.children.push_back(childCopy.transform.get());
    }
    return ref;
}

// Works in a fixed order: copy the whole tree, remap references, attach, then refresh the active
// state. Remapping needs the complete map, since a component may refer to an object copied later
// than itself.
GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    GameObject& copy = CopyTree(original, nullptr, map);
    copy.transform->parent = nullptr;
    // Fix references inside the copy before anything wakes up.
    std::vector<Component*> copied;
    copy.GetComponentsInChildren(copied, true);
    for (Component* c : copied)
        c->RemapReferences(map);
    // DestroyNow chooses between the two root lists by this flag, and the copy belongs with the
    // live roots.
    copy.isAsset = false;
    copy.transform->AttachTo(parent, -1);
    if (!parent)
        AddRoot(*copy.transform);
    copy.RefreshActiveInHierarchy();
    return copy;
}

// Can be called repeatedly: `awoken` limits Awake to one call, and `enableSent` stops a second
// OnEnable until Deactivate has cleared it. Both flags are set before their hook runs, so a hook
// that leads back here does not repeat itself.
void Scene::Activate(Component& component) {
    if (component.destroying)
        return;
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    // Tested after Awake, which may itself have changed `enabled` or the object's active state.
    if (component.enabled && !component.enableSent && component.gameObject->activeInHierarchy) {
        component.enableSent = true;
        component.OnEnable();
    }
}

void Scene::Deactivate(Component& component) {
    if (!component.enableSent)
        return;
    component.enableSent = false;
    component.OnDisable();
}

// Queues the object for ProcessDestroys. Only an undelayed request sets `destroyQueued`, so a
// delayed one can still be overtaken by an immediate one; whichever entry comes second then finds
// an empty handle and is skipped.
void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.destroyQueued)
        return;
    if (delaySeconds <= 0)
        object.destroyQueued = true;
    pendingDestroys.push_back({Handle<GameObject>(&object), delaySeconds});
}

// The component is disabled and its routines stopped right away, but its memory stays until
// ProcessDestroys. From then on `destroying` keeps Activate, CollectFrom and CopyTree from using
// it.
void Scene::Destroy(Component& component) {
    if (component.destroying)
        return;
    Deactivate(component);
    component.StopAllRoutines();
    component.destroying = true;
    pendingComponentDestroys.push_back(&component);
}

// Frees a whole subtree at once. The child loop ends because each call detaches its object from
// the parent.
void Scene::DestroyNow(GameObject& object) {
    // Children first, last to first, then this object.
    while (!object.transform->children.empty())
        DestroyNow(object.transform->children.back()->GetGameObject());
    for (auto& component : object.components) {
        // A component already on its way out goes now, with its object.
        if (component->destroying) std::erase(pendingComponentDestroys, component.get());
        if (component->enableSent) {
            component->enableSent = false;
            component->OnDisable();
        }
        component->StopAllRoutines();
        // A component that never had Awake gets no OnDestroy either.
        if (component->awoken)
            component->OnDestroy();
        component->lifetime->alive = false;
    }
    // Cleared after the component hooks, so handles to this object still resolve inside OnDestroy
    // and read empty from here on.
    object.lifetime->alive = false;
    // The parent must be checked before DetachFromParent clears it, since only a parentless object
    // sits in a root list.
    if (!object.transform->parent) {
        if (object.isAsset)
            RemoveAssetRoot(*object.transform);
        else
            RemoveRoot(*object.transform);
    }
    object.transform->DetachFromParent();
    std::erase_if(kept, [&](const Handle<GameObject>& h) { return h.Get() == &object; });
    std::size_t index = object.sceneIndex;
    assert(objects[index].get() == &object);
    std::unique_ptr<GameObject> owned = std::move(objects[index]);
    // Fills the gap with the last object instead of shifting the rest. With five objects and index
    // 1, the one in slot 4 moves to slot 1 and its sceneIndex becomes 1. When the object is itself
    // last, its slot is already empty and must not be dereferenced.
    if (index + 1 != objects.size()) {
        objects[index] = std::move(objects.back());
        objects[index]->sceneIndex = index;
    }
    objects.pop_back();
    // `owned` frees the object and its components here.
}

GameObject* Scene::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    for (Transform* root : roots) {
        GameObject& object = root->GetGameObject();
        // For "A/B", a root named "A" is matched here and "B" is looked up below it. If the target
        // is missing or inactive, the search goes on with the next root.
        if (slash != std::string_view::npos) {
            if (object.name == first && object.activeInHierarchy)
                if (Transform* t = root->Find(name.substr(slash + 1));
                    t && t->gameObject->activeInHierarchy)
                    return t->gameObject;
            continue;
        }
        std::vector<Transform*> stack{root};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (!t->gameObject->activeInHierarchy)
                continue;
            if (t->gameObject->name == name)
                return t->gameObject;
            // Pushed in reverse so the first sibling is popped first, which makes the search
            // depth-first in hierarchy order.
            for (auto it = t->children.rbegin(); it != t->children.rend(); ++it)
                stack.push_back(*it);
        }
    }
    return nullptr;
}

int Scene::RootIndex(const Transform& root) const {
    auto it = std::find(roots.begin(), roots.end(), &root);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void Scene::SetRootIndex(Transform& root, int index) {
    RemoveRoot(root);
    // Clamped after the removal, so the index is the final position. With three roots, index 2
    // inserts at the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, &root);
}

void Scene::AddRoot(Transform& root) {
    roots.push_back(&root);
}

void Scene::RemoveRoot(Transform& root) {
    auto it = std::find(roots.begin(), roots.end(), &root);
    if (it != roots.end())
        roots.erase(it);
}

void Scene::RemoveAssetRoot(Transform& root) {
    auto it = std::find(assetRoots.begin(), assetRoots.end(), &root);
    if (it != assetRoots.end())
        assetRoots.erase(it);
}

void Scene::KeepOnClear(GameObject& root) {
    // Clear looks at roots alone, so a nested object must become one to be kept. Its world
    // placement is preserved.
    if (root.transform->parent)
        root.transform->SetParent(nullptr, true);
    kept.emplace_back(&root);
}

void Scene::Clear() {
    // Gathered first because DestroyNow edits `roots`, which would break a loop over it. Templates
    // are in the other list and survive.
    std::vector<Transform*> doomed;
    for (Transform* root : roots) {
        bool keep = std::any_of(kept.begin(), kept.end(), [&](const Handle<GameObject>& h) {
            return h.Get() == root->gameObject;
        });
        if (!keep)
            doomed.push_back(root);
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        DestroyNow((*it)->GetGameObject());
    // Cleared during a frame (a click that loads a new screen): the frame's list of active
    // components may hold freed ones, so the rest of this frame runs none.
    active.clear();
}

void Scene::CollectFrom(Transform& t) {
    GameObject& object = *t.gameObject;
    // An inactive object hides its whole branch, so the children are not visited.
    if (!object.activeInHierarchy)
        return;
    for (auto& c : object.components)
        if (c->enabled && !c->destroying)
            active.push_back(c.get());
    for (Transform* child : t.children)
        CollectFrom(*child);
}

void Scene::CollectActive() {
    active.clear();
    for (Transform* root : roots)
        CollectFrom(*root);
}

void Scene::RunStart() {
    // Goes by index and rereads the size, because a hook may call Clear, which empties the list.
    // The other phases loop the same way.
    for (std::size_t i = 0; i < active.size(); ++i) {
        Component* c = active[i];
        if (!c->started && c->IsActiveAndEnabled()) {
            c->started = true;
            c->Start();
        }
    }
}

void Scene::RunUpdate() {
    for (std::size_t i = 0; i < active.size(); ++i)
        if (active[i]->started && active[i]->IsActiveAndEnabled())
            active[i]->Update();
}

void Scene::RunLateUpdate() {
    for (std::size_t i = 0; i < active.size(); ++i)
        if (active[i]->started && active[i]->IsActiveAndEnabled())
            active[i]->LateUpdate();
}

void Scene::RunEndOfFrame() {
    for (std::size_t i = 0; i < active.size(); ++i)
        if (active[i]->started && active[i]->IsActiveAndEnabled())
            active[i]->OnEndOfFrame();
}

void Scene::ProcessDestroys(float deltaTime) {
    active.clear(); // raw pointers must not outlive the frame
    // Component destroys first: their objects may still be alive.
    for (std::size_t i = 0; i < pendingComponentDestroys.size(); ++i) {
        Component* c = pendingComponentDestroys[i];
        GameObject& owner = *c->gameObject;
        if (c->awoken)
            c->OnDestroy();
        auto& list = owner.components;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end())
            list.erase(it);
    }
    pendingComponentDestroys.clear();

    if (pendingDestroys.empty())
        return;
    destroyScratch.clear();
    // Swapped out so that destroys requested by hooks during the loop land in the emptied queue
    // and wait for the next call, without disturbing this iteration.
    destroyScratch.swap(pendingDestroys);
    for (PendingDestroy& p : destroyScratch) {
        GameObject* object = p.object.Get();
        if (!object)
            continue;
        p.delay -= deltaTime;
        // A delay of 0.5 with steps of 0.2 leaves 0.3, then 0.1, and the object goes on the third
        // call. An immediate request made meanwhile ends the wait through `destroyQueued`.
        if (p.delay > 0 && !object->destroyQueued) {
            pendingDestroys.push_back(p);
            continue;
        }
        DestroyNow(*object);
    }
    destroyScratch.clear();
}

// Call this between frames: it rebuilds and then empties `active`, so a call in mid-frame would
// leave the remaining phases nothing to run. Components that have not started yet are told too.
void Scene::BroadcastApplicationPause(bool paused) {
    CollectActive();
    for (std::size_t i = 0; i < active.size(); ++i)
        if (active[i]->IsActiveAndEnabled())
            active[i]->OnApplicationPause(paused);
    active.clear();
}

} // namespace hex::engine
