/*
 * Links a component to its object, its scene and the engine's routine scheduler. Enabling and
 * routines both depend on whether the object is active in the hierarchy.
 */
#include "platform/engine/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/motion/RoutineScheduler.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace hex::engine {

Component::~Component() {
    lifetime->alive = false;
}

// The component must already be attached: a fresh copy has a null gameObject.
Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}
Scene& Component::GetScene() const {
    return gameObject->GetScene();
}
Engine& Component::GetEngine() const {
    return gameObject->GetScene().GetEngine();
}

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    // On an inactive or unattached component only the flag changes; activation waits until the
    // object becomes active.
    if (!gameObject || !gameObject->ActiveInHierarchy())
        return;
    if (value)
        GetScene().Activate(*this);
    else
        GetScene().Deactivate(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroying && gameObject && gameObject->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // As in the engines this mimics, an inactive object cannot run routines.
    if (!gameObject || !gameObject->ActiveInHierarchy() || destroying)
        return 0;
    return GetEngine().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetEngine().GetRoutines().Stop(id);
}

void Component::StopAllRoutines() {
    GetEngine().GetRoutines().StopAllOf(*this);
}

} // namespace hex::engine
