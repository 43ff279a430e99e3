#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

namespace hex::data {

namespace detail {
// The running engine's run id; 0 when no engine runs.
std::uint64_t CurrentRun();
// The type's own name, without namespaces: "DataSetting".
std::string ServiceTypeName(const std::type_info& type);
void LogAfterQuit(const std::string& typeName);
void LogDuplicates();
void LogCreated(const std::string& typeName, const std::string& objectName);
void LogFound(const std::string& objectName);
} // namespace detail

// Base of every single-instance service component T (class T : public Singleton<T>).
// The one T is found in the scene or created on its own object, which survives scene
// changes; once a T has been destroyed (the application is shutting down) Instance gives
// nullptr for the rest of the run. A new engine (the next test, the next start) is a new
// run: it finds or creates its own T and starts with the flag clear.
template <class T> class Singleton : public engine::Component {
public:
    static T* Instance();

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

protected:
    Singleton() : ownRun(StartOfUse()) {}
    Singleton(const Singleton& other) : engine::Component(other), ownRun(StartOfUse()) {}
    ~Singleton() override {
        // A component left over from an engine that has ended says nothing about this run.
        if (ownRun != run)
            return;
        applicationIsQuitting = true;
        if (instance == this)
            instance = nullptr;
    }

private:
    // Resets the static state when the type is first used in a new run; gives the run.
    static std::uint64_t StartOfUse() {
        std::uint64_t current = detail::CurrentRun();
        if (run != current) {
            run = current;
            instance = nullptr;
            applicationIsQuitting = false;
        }
        return run;
    }

    std::uint64_t ownRun;

    // Kept as the base, which the destructor can still compare once T's part is gone.
    static inline Singleton* instance = nullptr;
    static inline std::recursive_mutex lock;
    static inline bool applicationIsQuitting = false;
    static inline std::uint64_t run = 0;
};

template <class T> T* Singleton<T>::Instance() {
    StartOfUse();
    if (applicationIsQuitting) {
        detail::LogAfterQuit(detail::ServiceTypeName(typeid(T)));
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (instance)
        return static_cast<T*>(instance);

    engine::Scene& scene = engine::Engine::Current().GetScene();
    std::vector<T*> found;
    scene.FindObjectsOfType(found);
    if (found.size() > 1) {
        detail::LogDuplicates();
        instance = found.front();
        return found.front();
    }
    if (found.empty()) {
        const std::string typeName = detail::ServiceTypeName(typeid(T));
        engine::GameObject& object =
            scene.CreateGameObject("(singleton) " + typeName, nullptr, false);
        // Its creation step (Awake) runs inside AddComponent and may reach other services.
        T& created = object.template AddComponent<T>();
        instance = &created;
        scene.KeepOnClear(object);
        detail::LogCreated(typeName, object.GetName());
    } else {
        instance = found.front();
        detail::LogFound(instance->GetGameObject().GetName());
    }
    return static_cast<T*>(instance);
}

} // namespace hex::data
