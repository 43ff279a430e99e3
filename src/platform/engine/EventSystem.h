#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEvents.h"

#include <vector>

namespace hex::engine {

class Camera;
class Input;
class Scene;

// Turns touches into pointer events on the topmost raycast target under each touch:
// a graphic marked as raycast target or a collider, whichever is drawn last. The mouse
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
    // A handler of type H on exactly this object.
    template <class H> static H* HandlerOn(GameObject* object);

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

template <class H> inline H* EventSystem::HandlerOn(GameObject* object) {
    if (!object || !object->ActiveInHierarchy())
        return nullptr;
    for (const auto& c : object->Components())
        if (auto* handler = dynamic_cast<H*>(c.get()); handler && c->IsActiveAndEnabled())
            return handler;
    return nullptr;
}

} // namespace hex::engine
