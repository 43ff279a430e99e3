#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEvents.h"

#include <vector>

namespace hex::engine {

class Camera;
class Input;
class Scene;

// Turns touches into pointer events on the topmost raycast target under each touch:
// a graphic marked as raycast target or a collider, whichever is drawn last.
class EventSystem {
public:
    static constexpr float kDragThresholdPixels = 10;

    void Process(Scene& scene, const Input& input, const Camera& camera);
    // The topmost object under a screen position, or nullptr.
    GameObject* Raycast(const Scene& scene, const Camera& camera, Vector2 screen) const;
    bool IsPointerOverObject() const { return pointerOverObject; }

    // The first object from `object` upwards with a handler of type H.
    template <class H>
    static H* FindHandler(GameObject* object);

private:
    struct Pointer {
        PointerEventData data;
        bool active = false;
    };

    Pointer& PointerFor(std::int64_t id);
    void Press(Scene& scene, const Camera& camera, Pointer& pointer);
    void Move(Pointer& pointer);
    void Release(Scene& scene, const Camera& camera, Pointer& pointer);

    std::vector<Pointer> pointers;
    bool pointerOverObject = false;
};

template <class H>
inline H* EventSystem::FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject* o = &t->GetGameObject();
        if (!o->ActiveInHierarchy()) continue;
        for (const auto& c : o->Components())
            if (auto* handler = dynamic_cast<H*>(c.get()); handler && c->IsActiveAndEnabled()) return handler;
    }
    return nullptr;
}

} // namespace hex::engine
