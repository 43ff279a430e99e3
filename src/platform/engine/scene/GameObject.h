/*
 * Holds a scene object's transform and components and answers typed lookups over them. Components
 * enter through AddComponent, which builds them first and then attaches them, activating them at
 * once if the object is active. Lookups match by dynamic_cast, so a base class finds its derived
 * components, and they pass over components being destroyed. Searches across the tree follow the
 * transform's parent and child links.
 */
#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace hex::engine {

class Scene;

// A named node of the scene: a transform, an active flag and its components. Owned by
// the scene; hold a Handle<GameObject> where the object may be destroyed first.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, bool isRect);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Scene& GetScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyQueued; }

    Transform& GetTransform() const { return *transform; }
    RectTransform* GetRectTransform() const { return transform->AsRect(); }
    RectTransform& Rect() const {
        // Only for objects built with isRect; use GetRectTransform where the kind is uncertain.
        assert(transform->AsRect());
        return *transform->AsRect();
    }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        // T's constructor runs before the component has an object, so it must not call
        // GetGameObject or anything that relies on it.
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T> T* GetComponent() const {
        // With several matches, the one attached first wins.
        for (auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsBeingDestroyed())
                return typed;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        // Matches are appended; what the caller already has in out stays.
        for (auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsBeingDestroyed())
                out.push_back(typed);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, since its descendants are
        // inactive too.
        if (!includeInactive && !activeInHierarchy)
            return nullptr;
        // Depth first: this object, then each child's full subtree before the next child.
        if (T* own = GetComponent<T>())
            return own;
        for (Transform* child : transform->Children())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy)
            return;
        GetComponents(out);
        for (Transform* child : transform->Children())
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        // Starts at this object itself and climbs to the root, whether or not the objects on the
        // way are active.
        for (Transform* t = transform.get(); t; t = t->Parent())
            if (T* found = t->GetGameObject().GetComponent<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    std::shared_ptr<Lifetime> LifetimeToken() const { return lifetime; }

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void MoveUnder(Transform* newParent);
    void RefreshActiveInHierarchy();

    Scene* scene;
    std::string name;
    std::unique_ptr<Transform> transform;
    std::vector<std::unique_ptr<Component>> components;
    // Shared with holders of the token, so the alive flag can still be read after this object is
    // gone.
    std::shared_ptr<Lifetime> lifetime = std::make_shared<Lifetime>();
    bool activeSelf = true;
    // Cached result of activeSelf, the parent's state and isAsset; RefreshActiveInHierarchy must
    // run after any of them changes. It starts false, so the first refresh of an active object
    // counts as a change and activates its components.
    bool activeInHierarchy = false;
    bool destroyQueued = false;
    bool isAsset = false; // part of a template, never awake
    std::size_t sceneIndex = 0;
};

} // namespace hex::engine
