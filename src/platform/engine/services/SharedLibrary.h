#pragma once

#include <string>

namespace hex::engine {

// A system library opened when first needed instead of at program start, so a start does not
// load what only some runs use (the network, the sound system). It stays loaded until the
// process ends: the functions taken from it are never left dangling.
class SharedLibrary {
public:
    // A library file name as the loader finds it ("libcurl.so.4").
    explicit SharedLibrary(const char* name);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Loaded() const { return handle != nullptr; }
    // Why the library or a function of it is missing; empty while nothing failed.
    const std::string& Error() const { return error; }

    // Points `function` at the library's function of this name; false (and Error) when the
    // library or the function is missing.
    template <class Function> bool Bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Find(name));
        return function != nullptr;
    }

private:
    void* Find(const char* name);

    void* handle = nullptr;
    std::string error;
};

} // namespace hex::engine
