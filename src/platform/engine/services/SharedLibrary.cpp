/*
 * Opens a library with dlopen and looks up its functions by name, keeping the loader's text for
 * the latest failure.
 */
#include "platform/engine/services/SharedLibrary.h"

#include <dlfcn.h>

namespace hex::engine {

SharedLibrary::SharedLibrary(const char* name) : handle(::dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = why ? why : std::string(name) + " cannot be loaded";
    }
}

void* SharedLibrary::Find(const char* name) {
    if (handle == nullptr)
        return nullptr;
    ::dlerror();
    void* found = ::dlsym(handle, name);
    if (found == nullptr) {
        // The text is copied into a string because the loader may overwrite its own on a later
        // call.
        const char* why = ::dlerror();
        error = why ? why : std::string(name) + " is missing";
    }
    return found;
}

} // namespace hex::engine
