/*
 * Maps paths to builders, builds a template's tree in the scene on first Load, and copies it on
 * Instantiate.
 */
#include "platform/engine/scene/Templates.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"

namespace hex::engine {

void Templates::Register(std::string path, Builder builder) {
    // Registering a path again replaces the builder and forgets the built tree, so the next Load
    // builds anew.
    entries[std::move(path)] = Entry{std::move(builder), nullptr};
}

bool Templates::Has(std::string_view path) const {
    return entries.contains(std::string(path));
}

GameObject* Templates::Load(std::string_view path) {
    auto it = entries.find(std::string(path));
    if (it == entries.end())
        return nullptr;
    Entry& entry = it->second;
    if (!entry.built) {
        auto slash = path.rfind('/');
        // "Prefabs/UIBlock" gives the name "UIBlock".
        std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
        // Stored before the builder runs, so a builder that loads its own path gets the unfinished
        // tree instead of recursing.
        entry.built = &engine->GetScene().CreateAsset(name);
        entry.builder(*entry.built);
    }
    return entry.built;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    GameObject* original = Load(path);
    if (!original) {
        Log::Error("no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    return &engine->GetScene().Instantiate(*original, parent);
}

} // namespace hex::engine
