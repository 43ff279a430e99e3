/*
 * Attaches components, moves objects between parents and keeps each object's cached active state
 * in step with its ancestors. Both SetActive and MoveUnder end in RefreshActiveInHierarchy, which
 * carries the change down the tree.
 */
#include "platform/engine/scene/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/Scene.h"

namespace hex::engine {

GameObject::GameObject(Scene& owner, std::string objectName, bool isRect)
    : scene(&owner), name(std::move(objectName)) {
    if (isRect)
        transform = std::make_unique<RectTransform>(*this);
    else
        transform = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() {
    lifetime->alive = false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer is set before activation, as the hooks reach the scene through it.
    component->gameObject = this;
    Component& added = *component;
    components.push_back(std::move(component));
    if (activeInHierarchy)
        scene->Activate(added);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value)
        return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::MoveUnder(Transform* newParent) {
    // Read before detaching, which would make any object look like a root.
    bool wasRoot = transform->parent == nullptr;
    if (wasRoot) {
        if (isAsset)
            scene->RemoveAssetRoot(*transform);
        else
            scene->RemoveRoot(*transform);
    }
    transform->DetachFromParent();
    transform->AttachTo(newParent, -1);
    if (!newParent)
        scene->AddRoot(*transform);
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform->parent;
    bool parentAsset = parent && parent->gameObject->isAsset;
    // A child takes its parent's template status; a root keeps its own.
    if (parent)
        isAsset = parentAsset;
    bool parentActive = parent ? parent->gameObject->activeInHierarchy : true;
    bool now = activeSelf && parentActive && !isAsset;
    if (now != activeInHierarchy) {
        // Set before the hooks run, so a StartRoutine call from a hook is judged by the new state.
        activeInHierarchy = now;
        // Use indexes: a hook may add components or children while we walk.
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (now) {
                scene->Activate(*components[i]);
            } else {
                scene->Deactivate(*components[i]);
                components[i]->StopAllRoutines();
            }
        }
    }
    // Children are refreshed even when this object's state stayed the same, because the template
    // flag may have changed and must still reach them.
    for (std::size_t i = 0; i < transform->children.size(); ++i)
        transform->children[i]->gameObject->RefreshActiveInHierarchy();
}

} // namespace hex::engine
