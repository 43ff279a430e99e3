// The web page's SharedLibrary: the page cannot open libraries, so SDL2_image and SDL2_mixer
// are linked into it and "opening" one finds its functions in the table below.
#include "platform/engine/services/SharedLibrary.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <cstring>
#include <span>
#include <string_view>

namespace hex::engine {

namespace {

// One exported function under the name callers look it up by; the address is untyped, as a dynamic
// loader would return it.
struct Linked {
    const char* name;
    void* function;
};

// Deduces the signature, so functions of different types fit one table. The caller of Find must
// cast back to the exact type.
template <class Function> void* Address(Function* function) {
    return reinterpret_cast<void*>(function);
}

const Linked kImage[] = {
    {"IMG_Load", Address(&IMG_Load)},
    {"IMG_LoadSizedSVG_RW", Address(&IMG_LoadSizedSVG_RW)},
    {"IMG_SavePNG", Address(&IMG_SavePNG)},
};

const Linked kMixer[] = {
    {"Mix_Init", Address(&Mix_Init)},
    {"Mix_Quit", Address(&Mix_Quit)},
    {"Mix_OpenAudio", Address(&Mix_OpenAudio)},
    {"Mix_CloseAudio", Address(&Mix_CloseAudio)},
    {"Mix_AllocateChannels", Address(&Mix_AllocateChannels)},
    {"Mix_LoadWAV", Address(&Mix_LoadWAV)},
    {"Mix_LoadMUS", Address(&Mix_LoadMUS)},
    {"Mix_FreeChunk", Address(&Mix_FreeChunk)},
    {"Mix_FreeMusic", Address(&Mix_FreeMusic)},
    {"Mix_PlayChannel", Address(&Mix_PlayChannel)},
    {"Mix_PlayMusic", Address(&Mix_PlayMusic)},
    {"Mix_HaltChannel", Address(&Mix_HaltChannel)},
    {"Mix_HaltMusic", Address(&Mix_HaltMusic)},
    {"Mix_Playing", Address(&Mix_Playing)},
    {"Mix_PlayingMusic", Address(&Mix_PlayingMusic)},
    {"Mix_Volume", Address(&Mix_Volume)},
    {"Mix_VolumeMusic", Address(&Mix_VolumeMusic)},
    {"Mix_Pause", Address(&Mix_Pause)},
    {"Mix_Resume", Address(&Mix_Resume)},
    {"Mix_PauseMusic", Address(&Mix_PauseMusic)},
    {"Mix_ResumeMusic", Address(&Mix_ResumeMusic)},
};

// Matching by prefix lets a file name with a version or extension after it still select its
// library.
struct Library {
    std::string_view prefix; // of the file names the desktop opens
    std::span<const Linked> functions;
};

const Library kLibraries[] = {{"libSDL2_image", kImage}, {"libSDL2_mixer", kMixer}};

} // namespace

SharedLibrary::SharedLibrary(const char* name) {
    // The handle points at a static table entry, so there is nothing to load or free. The const is
    // cast away to fit the handle and restored in Find.
    for (const Library& library : kLibraries)
        if (std::string_view(name).starts_with(library.prefix))
            handle = const_cast<Library*>(&library);
    if (handle == nullptr)
        error = std::string(name) + " is not linked into the page";
}

// Without a library this returns null and leaves the constructor's error in place. An unknown name
// in an opened library sets its own error and also returns null; names must match exactly, case
// included.
void* SharedLibrary::Find(const char* name) {
    if (handle == nullptr)
        return nullptr;
    for (const Linked& linked : static_cast<const Library*>(handle)->functions)
        if (std::strcmp(linked.name, name) == 0)
            return linked.function;
    error = std::string(name) + " is missing";
    return nullptr;
}

} // namespace hex::engine
