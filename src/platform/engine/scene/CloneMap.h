#pragma once

#include "platform/engine/scene/Handle.h"

#include <unordered_map>

namespace hex::engine {

class Component;
class GameObject;

// Original → copy, for every object and component of a tree that Instantiate copied.
// References that point into the copied tree move to the copy; others stay as they are.
class CloneMap {
public:
    void Add(const GameObject& original, GameObject& copy) { objects[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components[&original] = &copy; }

    GameObject* Find(const GameObject* original) const {
        auto it = objects.find(original);
        return it == objects.end() ? nullptr : it->second;
    }
    Component* Find(const Component* original) const {
        auto it = components.find(original);
        return it == components.end() ? nullptr : it->second;
    }

    template <class T> void Remap(Handle<T>& handle) const {
        T* target = handle.Get();
        if (!target)
            return;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            if (GameObject* copy = Find(target))
                handle = Handle<T>(static_cast<T*>(copy));
        } else {
            if (Component* copy = Find(static_cast<const Component*>(target)))
                handle = Handle<T>(dynamic_cast<T*>(copy));
        }
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

} // namespace hex::engine
