#pragma once

#include <filesystem>
#include <string_view>

namespace hex::engine {

// How the window draws: on the GPU with SDL's accelerated renderer, or in software on the
// window's own surface, where a frame redraws and sends only the area that changed.
enum class RendererChoice {
    Automatic, // the GPU, unless its GL runs on the CPU
    Gpu,
    Software,
};

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader of the Android emulator, and the like). Such a GL redraws the
// whole window every frame at a high CPU cost, where software drawing redraws only what changed.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// Whether the window keeps the accelerated renderer it was given. `glRenderer` is its
// GL_RENDERER string, empty when it is not GL or did not say.
bool KeepAccelerated(RendererChoice choice, std::string_view glRenderer);

// Whether the automatic choice should try the GPU at all. GL reaches a GPU through a device
// node (`dev`/dri/card* or renderD*, `dev`/nvidia*); with none there, it can only rasterise
// on the CPU, so the window draws in software without loading GL (whose CPU rasteriser
// costs tens of milliseconds and megabytes for the whole run). Outside Linux: always true.
bool GpuDeviceVisible(const std::filesystem::path& dev = "/dev");

} // namespace hex::engine
