#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/motion/Routine.h"

#include <cstdint>
#include <memory>

namespace hex::engine {

class CloneMap;
class Collider2D;
class Engine;
class GameObject;
class Scene;
class Transform;

// Behaviour attached to a scene object. The engine calls the hooks:
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    whenever the component becomes active and enabled (OnDisable the reverse)
//   Start       once, before the component's first Update
//   Update, LateUpdate, OnEndOfFrame   every frame while active and enabled
//   OnDestroy   when the object or component is destroyed (after OnDisable)
// Routines started on a component stop when its object is deactivated or destroyed.
class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsBeingDestroyed() const { return destroying; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    std::shared_ptr<Lifetime> LifetimeToken() const { return lifetime; }

    // What the engine's own passes look for, so they need no type checks per component.
    enum class Role : std::uint8_t { Behaviour, Graphic, Collider, CanvasGroup, RectMask };
    Role GetRole() const { return role; }

    // Instantiate copies components through this; the copy is not yet attached.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a tree is copied, references into the original tree are moved to the copy.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    Component() = default;
    explicit Component(Role engineRole) : role(engineRole) {}
    // Copies settings, never identity: a copy is a fresh, not yet awoken component.
    Component(const Component& other) : enabled(other.enabled), role(other.role) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerStay(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Physics2D;

    GameObject* gameObject = nullptr;
    std::shared_ptr<Lifetime> lifetime = std::make_shared<Lifetime>();
    bool enabled = true;
    bool awoken = false;
    bool enableSent = false;
    bool started = false;
    bool destroying = false;
    Role role = Role::Behaviour;
};

// Gives a component the copy that Instantiate needs.
template <class Derived, class Base = Component> class Cloneable : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

} // namespace hex::engine
