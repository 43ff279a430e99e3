#pragma once

#include "platform/engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hex::engine {

class Engine;

// Owns every object of the running game and runs the components' per-frame hooks.
// Destruction is deferred to the end of the frame, optionally after a delay.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *engine; }

    // A new active object; under `parent` when given, else a root.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, bool isRect = true);
    // Copies an object tree with its components; the copy goes under `parent` with the
    // original's local position, turn and scale.
    GameObject& Instantiate(const GameObject& original, Transform* parent);
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);

    // The first active object with this name (a path "A/B" walks down from a root).
    GameObject* Find(std::string_view name) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : roots)
            if (T* found = root->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Transform* root : roots)
            root->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }

    const std::vector<Transform*>& Roots() const { return roots; }
    int RootIndex(const Transform& root) const;
    void SetRootIndex(Transform& root, int index);

    // Objects kept when the scene is cleared (single-instance services).
    void KeepOnClear(GameObject& root);
    // Destroys every root object that is not kept, as loading a new scene would.
    void Clear();

    // Template trees: built once, never awake, copied by Instantiate.
    GameObject& CreateAsset(std::string name);

    // Frame phases, in the order the engine calls them.
    void CollectActive();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();
    void ProcessDestroys(float deltaTime);
    void BroadcastApplicationPause(bool paused);

    int ObjectCount() const { return static_cast<int>(objects.size()); }

private:
    friend class GameObject;
    friend class Component;

    void Activate(Component& component);
    void Deactivate(Component& component);
    GameObject& Register(std::unique_ptr<GameObject> object, Transform* parent);
    void AddRoot(Transform& root);
    void RemoveRoot(Transform& root);
    void RemoveAssetRoot(Transform& root);
    GameObject& CopyTree(const GameObject& original, Transform* parent, CloneMap& map);
    void DestroyNow(GameObject& object);
    void CollectFrom(Transform& t);

    struct PendingDestroy {
        Handle<GameObject> object;
        float delay;
    };

    Engine* engine;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Transform*> assetRoots;
    std::vector<Handle<GameObject>> kept;
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<PendingDestroy> destroyScratch;
    std::vector<Component*> pendingComponentDestroys;
    std::vector<Component*> active; // this frame's active components, in hierarchy order
    bool tearingDown = false;
};

} // namespace hex::engine
