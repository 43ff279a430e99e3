/*
 * Decides whether drawing stays on the GPU, from the user's choice, the GL renderer's name and the
 * device nodes present. An explicit choice wins; the automatic one rejects renderers whose name
 * contains a known CPU rasteriser.
 */
#include "platform/engine/backend/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace hex::engine {

namespace {

// Lowers the text but not the word, so words must be given in lower case: "SwiftShader" contains
// "swiftshader".
bool ContainsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != text.end();
}

} // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    // Not "llvm" alone: Mesa's drivers for real GPUs name the LLVM they compile with.
    constexpr std::string_view kOnTheCpu[] = {"llvmpipe",           "softpipe",    "swrast",
                                              "lavapipe",           "swiftshader", "software",
                                              "basic render driver"};
    return std::any_of(std::begin(kOnTheCpu), std::end(kOnTheCpu),
                       [&](std::string_view word) { return ContainsNoCase(glRenderer, word); });
}

bool KeepAccelerated(RendererChoice choice, std::string_view glRenderer) {
    switch (choice) {
    case RendererChoice::Gpu:
        return true;
    case RendererChoice::Software:
        return false;
    case RendererChoice::Automatic:
        break;
    }
    // A renderer that gave no name contains none of the words, so it is kept.
    return !IsSoftwareRasteriser(glRenderer);
}

bool GpuDeviceVisible(const std::filesystem::path& dev) {
#ifdef __linux__
    // With the error_code a directory that cannot be opened gives an empty loop instead of an
    // exception, so a missing dri directory still leads on to the nvidia check.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dev / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD"))
            return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dev, error))
        if (entry.path().filename().string().starts_with("nvidia"))
            return true;
    return false;
#else
    (void)dev;
    return true;
#endif
}

} // namespace hex::engine
