#pragma once

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/input/PointerEvents.h"

#include <vector>

namespace hex::engine {

class Camera;
class Input;
class Scene;

// Turns touches into pointer events on the topmost raycast target under each touch:
// a graphic marked as raycast target or a collider, whichever is drawn last. At the press
// the objects that take it (the first with a down or click handler from the hit upwards)
// and its drag (the first with a drag handler) are fixed; the press's later events go to
// every handler on those objects. The mouse
// wheel goes to the scroll handler under the mouse. One object at a time is selected and
// takes the keyboard.
class EventSystem {
public:
    static constexpr float kDragThresholdPixels = 10;

    void Process(Scene& scene, const Input& input, const Camera& camera);
    // The topmost object under a screen position, or nullptr.
    GameObject* Raycast(const Scene& scene, const Camera& camera, Vector2 screen) const;
    bool IsPointerOverObject() const { return pointerOverObject; }

    GameObject* GetSelectedGameObject() const { return selected.Get(); }
    // Deselects the current object (DeselectHandler on it) and selects this one (SelectHandler).
    void SetSelectedGameObject(GameObject* object);

    // The first object from `object` upwards with a handler of type H.
    template <class H> static H* FindHandler(GameObject* object);
    // Calls `call` with every active, enabled handler of type H on exactly this object, in
    // component order: a scroll view and a component beside it that forwards its drags both
    // hear them. False when there was none.
    template <class H, class Call> static bool Execute(GameObject* object, Call&& call);

private:
    struct Pointer {
        PointerEventData data;
        bool active = false;
    };

    Pointer& PointerFor(std::int64_t id);
    void Press(Scene& scene, const Camera& camera, Pointer& pointer);
    void Move(Pointer& pointer);
    void Release(Scene& scene, const Camera& camera, Pointer& pointer);
    void Wheel(Scene& scene, const Input& input, const Camera& camera);

    std::vector<Pointer> pointers;
    PointerEventData wheelData;
    Handle<GameObject> selected;
    bool pointerOverObject = false;
};

template <class H> inline H* EventSystem::FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject* o = &t->GetGameObject();
        if (!o->ActiveInHierarchy())
            continue;
        for (const auto& c : o->Components())
            if (auto* handler = dynamic_cast<H*>(c.get()); handler && c->IsActiveAndEnabled())
                return handler;
    }
    return nullptr;
}

template <class H, class Call> inline bool EventSystem::Execute(GameObject* object, Call&& call) {
    if (!object || !object->ActiveInHierarchy())
        return false;
    // A handler may add components, or free the object outright (a scene cleared).
    std::shared_ptr<Lifetime> life = object->LifetimeToken();
    bool any = false;
    for (std::size_t i = 0; life->alive && i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (auto* handler = dynamic_cast<H*>(c); handler && c->IsActiveAndEnabled()) {
            any = true;
            call(*handler);
        }
    }
    return any;
}

} // namespace hex::engine
