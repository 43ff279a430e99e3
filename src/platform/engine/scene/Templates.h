#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hex::engine {

class Engine;
class GameObject;
class Transform;

// Object templates by resource path ("Prefabs/UIBlock"). A layout registers a builder; the
// tree is built once, kept asleep, and copied by Instantiate.
class Templates {
public:
    // Fills `root` (an asleep object named after the template) with the template's tree.
    using Builder = std::function<void(GameObject& root)>;

    explicit Templates(Engine& owner) : engine(&owner) {}

    void Register(std::string path, Builder builder);
    bool Has(std::string_view path) const;
    // The template's tree, built on first use; nullptr for an unknown path.
    GameObject* Load(std::string_view path);
    // A live copy under `parent`; nullptr (and an error line) for an unknown path.
    GameObject* Instantiate(std::string_view path, Transform* parent);

private:
    struct Entry {
        Builder builder;
        GameObject* built = nullptr;
    };
    Engine* engine;
    std::unordered_map<std::string, Entry> entries;
};

} // namespace hex::engine
