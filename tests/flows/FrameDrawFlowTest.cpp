// While a piece is dragged the offscreen canvas redraws only what changed; its picture must
// stay the one a whole frame would draw.
#include "flows/GameScreenFixture.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "support/TempFolder.h"

#include <cmath>

namespace hex::flows {
namespace {

using FrameDrawFlow = GameScreenTest;

// Pixels whose channels differ at all.
int DifferingPixels(const engine::PixelImage& a, const engine::PixelImage& b) {
    if (a.width != b.width || a.height != b.height)
        return -1;
    int differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        differing += !std::equal(&a.rgba[i], &a.rgba[i + 4], &b.rgba[i]);
    return differing;
}

TEST_F(FrameDrawFlow, Flow_AreaRedrawsDuringADragMatchAWholeFrame) {
    Open(Define::GameMode::normal, 25, 87); // twelve pieces
    std::unique_ptr<engine::Renderer> canvas =
        engine::CreateOffscreenRenderer(GetEngine().GetSprites());
    ASSERT_NE(canvas, nullptr);
    GetEngine().SetRenderer(canvas.get());
    host->Step();
    testing::TempFolder folder;
    // The piece follows the pointer at the end of a frame, after the frame was drawn: a
    // frame without a move draws the scene as it stands.
    auto compare = [&](const char* when) {
        host->Step();
        const std::string kept = (folder.Path() / "kept.png").string();
        const std::string whole = (folder.Path() / "whole.png").string();
        ASSERT_TRUE(canvas->SaveScreenshot(kept));
        ASSERT_TRUE(host->SaveScreenshot(whole)); // a fresh renderer drawing the whole frame
        std::optional<engine::PixelImage> a = engine::LoadPixelImage(kept);
        std::optional<engine::PixelImage> b = engine::LoadPixelImage(whole);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(DifferingPixels(*a, *b), 0) << when;
    };

    core::UIBlockContainer& piece = *Pieces().front();
    const Vector2 centre{360, 520};
    host->Press(PressPoint(piece));
    host->Step();
    const int quadsBefore = canvas->Stats().drawnQuads;
    int frames = 0;
    for (int step = 0; step < 40; ++step) {
        const float angle = static_cast<float>(step) * 0.15f;
        host->MoveTo(centre + Vector2{std::cos(angle) * 140, std::sin(angle) * 120});
        host->Step();
        frames += GetEngine().FrameDrawn();
    }
    EXPECT_EQ(frames, 40) << "a moving piece is drawn every frame";
    // Each frame drew far fewer quads than the whole screen holds.
    EXPECT_LT(canvas->Stats().drawnQuads - quadsBefore, 40 * 100);
    compare("at the end of the drag");
    host->Release();
    host->StepSeconds(1);
    compare("after the piece went back");
    GetEngine().SetRenderer(nullptr);
}

} // namespace
} // namespace hex::flows
