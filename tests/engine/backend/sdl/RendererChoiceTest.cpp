/*
 * Checks the two decisions behind drawing with the GPU or in software. KeepAccelerated is given a
 * choice and the name a GL renderer reports, and GpuDeviceVisible is given a folder laid out like
 * /dev. Both run from tables of cases and need no GPU; the device test is built on Linux only.
 */
#include "platform/engine/backend/sdl/RendererChoice.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace hex::engine {
namespace {

TEST(RendererChoice, KeepAccelerated) {
    struct Case {
        RendererChoice choice;
        const char* glRenderer;
        bool kept;
    };
    // The zink entry has llvmpipe inside its brackets, so looking at the start of the name is not
    // enough. The llvmpipe and GTX 1060 names return under the overrides with the opposite result,
    // which shows that the choice outranks the name.
    const Case cases[] = {
        // Automatic: software GLs give way to drawing in software.
        {RendererChoice::Automatic, "llvmpipe (LLVM 15.0.7, 256 bits)", false},
        {RendererChoice::Automatic, "softpipe", false},
        {RendererChoice::Automatic, "Software Rasterizer", false},
        {RendererChoice::Automatic, "Mesa swrast", false},
        {RendererChoice::Automatic, "Apple Software Renderer", false},
        {RendererChoice::Automatic, "D3D12 (Microsoft Basic Render Driver)", false},
        {RendererChoice::Automatic, "zink Vulkan 1.3(llvmpipe (LLVM 15.0.7, 256 bits))", false},
        {RendererChoice::Automatic, "Android Emulator OpenGL ES Translator (Google SwiftShader)",
         false},
        // Real GPUs, also those whose names carry the LLVM they were compiled with.
        {RendererChoice::Automatic, "AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49)", true},
        {RendererChoice::Automatic, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        {RendererChoice::Automatic, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", true},
        {RendererChoice::Automatic, "virgl (NVIDIA GeForce RTX 3070)", true},
        // Not GL, or it did not say: the accelerated renderer is trusted.
        {RendererChoice::Automatic, "", true},
        // An override wins either way.
        {RendererChoice::Gpu, "llvmpipe (LLVM 15.0.7, 256 bits)", true},
        {RendererChoice::Software, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepAccelerated(c.choice, c.glRenderer), c.kept) << c.glRenderer;
}

#ifdef __linux__
TEST(RendererChoice, AGpuIsTriedOnlyWhereADeviceNodeShowsOne) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dev = std::filesystem::temp_directory_path() /
                                      ("hex_renderer_choice_" + std::to_string(::getpid()));
    struct Case {
        std::vector<const char*> nodes;
        bool visible;
    };
    // The second case has a dri folder, but its only card entry lies one level deeper, in by-path,
    // and must not count.
    const Case cases[] = {
        {{}, false},                                            // no dri folder (a container, Xvfb)
        {{"null", "dri/by-path/pci-0000:00:02.0-card"}, false}, // only links' folder
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0", "nvidiactl"}, true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder; otherwise card0 from one case would still be seen
        // in the next. Removing a folder that does not exist is no error.
        std::filesystem::remove_all(dev);
        std::filesystem::create_directories(dev);
        for (const char* node : c.nodes) {
            // For dri/card0 this creates the dri folder; for nvidia0 the parent is the folder
            // itself, which already exists.
            std::filesystem::create_directories((dev / node).parent_path());
            // These are ordinary files of one byte, yet some cases expect a GPU to be seen, so the
            // check cannot insist on real device nodes.
            std::ofstream(dev / node).put('\0');
        }
        // The first case has no nodes, so its message must not read nodes[0].
        EXPECT_EQ(GpuDeviceVisible(dev), c.visible) << (c.nodes.empty() ? "" : c.nodes[0]);
    }
    std::filesystem::remove_all(dev);
}
#endif

} // namespace
} // namespace hex::engine
