/*
 * Supplies the type-independent parts of the Singleton template: the run number that tells one
 * engine from the next, the short type name, and the log lines Instance emits.
 */
#include "data/Singleton.h"

#include "platform/engine/services/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace hex::data {

namespace detail {

// Zero is also the starting value of a Singleton's stored run, so using one before any engine
// exists resets nothing.
std::uint64_t CurrentRun() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().RunId() : 0;
}

std::string ServiceTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 ? demangled.get() : type.name();
    // Keeps what follows the last "::", so "hex::data::DataSetting" gives "DataSetting".
    std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void LogAfterQuit(const std::string& typeName) {
    engine::Log::Warning(
        "[Singleton] Instance '" + typeName +
        "' already destroyed on application quit. Won't create again - returning null.");
}

void LogDuplicates() {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 "
        "singleton! Reopenning the scene might fix it.");
}

void LogCreated(const std::string& typeName, const std::string& objectName) {
    engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                      objectName + "' was created with DontDestroyOnLoad.");
}

void LogFound(const std::string& objectName) {
    engine::Log::Info("[Singleton] Using instance already created: " + objectName);
}

} // namespace detail
} // namespace hex::data
