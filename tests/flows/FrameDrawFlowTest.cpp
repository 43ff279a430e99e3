// While a piece is dragged the offscreen canvas and a window drawing in software redraw only
// what changed; their pictures must stay the ones a whole frame would draw.
#include "flows/GameScreenFixture.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/Window.h"
#include "support/TempFolder.h"

#include <cmath>

namespace hex::flows {
namespace {

class FrameDrawFlow : public GameScreenTest {
protected:
    struct Drag {
        int framesDrawn = 0;
        int quadsDrawn = 0;
    };
    // Lifts the first piece and carries it round the board for 40 frames.
    Drag DragRound(const engine::Renderer& renderer) {
        core::UIBlockContainer& piece = *Pieces().front();
        const Vector2 centre{360, 520};
        host->Press(PressPoint(piece));
        host->Step();
        Drag drag;
        const int quadsBefore = renderer.Stats().drawnQuads;
        for (int step = 0; step < 40; ++step) {
            const float angle = static_cast<float>(step) * 0.15f;
            host->MoveTo(centre + Vector2{std::cos(angle) * 140, std::sin(angle) * 120});
            host->Step();
            drag.framesDrawn += GetEngine().FrameDrawn();
        }
        drag.quadsDrawn = renderer.Stats().drawnQuads - quadsBefore;
        return drag;
    }
};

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

    const Drag drag = DragRound(*canvas);
    EXPECT_EQ(drag.framesDrawn, 40) << "a moving piece is drawn every frame";
    // Each frame drew far fewer quads than the whole screen holds.
    EXPECT_LT(drag.quadsDrawn, 40 * 100);
    compare("at the end of the drag");
    host->Release();
    host->StepSeconds(1);
    compare("after the piece went back");
    GetEngine().SetRenderer(nullptr);
}

// A window drawing in software, 450 x 760 (bars above and below), the game's renderer.
class SoftwareWindowFlow : public FrameDrawFlow {
protected:
    void SetUp() override {
        Open(Define::GameMode::normal, 25, 87);
        engine::WindowOptions options;
        options.width = 450;
        options.height = 760;
        options.vsync = false;
        options.renderer = engine::RendererChoice::Software;
        window = engine::Window::Create(options, GetEngine().GetSprites());
        if (window == nullptr)
            GTEST_SKIP() << "no video driver";
        engine::Input events; // the window's own events stay out of the host's input
        window->PumpEvents(events);
        GetEngine().SetRenderer(&window->GetRenderer());
        host->Step();
    }
    void TearDown() override { GetEngine().SetRenderer(nullptr); }

    // What the window shows after the frames drawn so far is what a whole frame shows, bars
    // included, and its screenshot is still the whole canvas.
    void ExpectAWholeFrame(const char* when) {
        std::optional<engine::PixelImage> kept = window->Shown();
        ASSERT_TRUE(kept.has_value());
        GetEngine().SetRenderer(&window->GetRenderer()); // the next frame is drawn whole
        host->Step();
        ASSERT_TRUE(GetEngine().FrameDrawn());
        std::optional<engine::PixelImage> whole = window->Shown();
        ASSERT_TRUE(whole.has_value());
        EXPECT_EQ(DifferingPixels(*kept, *whole), 0) << when;

        const std::string shot = (folder.Path() / "window.png").string();
        const std::string fresh = (folder.Path() / "fresh.png").string();
        ASSERT_TRUE(window->GetRenderer().SaveScreenshot(shot));
        ASSERT_TRUE(host->SaveScreenshot(fresh));
        std::optional<engine::PixelImage> a = engine::LoadPixelImage(shot);
        std::optional<engine::PixelImage> b = engine::LoadPixelImage(fresh);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(DifferingPixels(*a, *b), 0) << when;
    }

    std::unique_ptr<engine::Window> window;
    testing::TempFolder folder;
};

TEST_F(SoftwareWindowFlow, Flow_AreaRedrawsDuringADragMatchAWholeFrame) {
    const Drag drag = DragRound(window->GetRenderer());
    EXPECT_EQ(drag.framesDrawn, 40);
    EXPECT_LT(drag.quadsDrawn, 40 * 100);
    // The fit preview follows the piece a frame or two later, in the fixed step.
    host->StepSeconds(0.1f);
    ExpectAWholeFrame("at the end of the drag");
    host->Release();
    host->StepSeconds(1);
    ExpectAWholeFrame("after the piece went back");
}

TEST_F(SoftwareWindowFlow, Flow_TheShakingHintButtonRedrawsOnlyItsPlace) {
    host->StepSeconds(21); // left alone, the hint button starts to shake with its number
    const int quadsBefore = window->GetRenderer().Stats().drawnQuads;
    int frames = 0;
    for (int step = 0; step < 30; ++step) {
        host->Step();
        frames += GetEngine().FrameDrawn();
    }
    // Only frames whose pixels changed go to the screen: most of a slow shake's steps
    // round to the pixels of the step before.
    EXPECT_GE(frames, 1);
    // A whole frame of the screen draws about 240.
    EXPECT_LT(window->GetRenderer().Stats().drawnQuads - quadsBefore, 30 * 20);
    ExpectAWholeFrame("while the hint button shakes");
}

} // namespace
} // namespace hex::flows
