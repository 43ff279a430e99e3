#include "platform/engine/backend/sdl/Window.h"

#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/render/DrawList.h"

#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace hex::engine {
namespace {

// Runs on SDL's offscreen video driver (set for every test by CTest).
class WindowTest : public ::testing::Test {
protected:
    // Gives null when no window can be made, which callers must test before use. The window is a
    // local of the test, so it is gone before the fixture's library is destroyed.
    std::unique_ptr<Window> Open(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        // The GL drivers keep allocations past exit, which the leak checker would report.
        options.renderer = RendererChoice::Software;
        return Window::Create(options, library);
    }

    // One frame: a blue canvas with a red lower-left quarter; then the screenshot.
    PixelImage DrawAndShoot(Window& window) {
        // The canvas is 720 x 1280 with y going up, while a screenshot's rows go down. The red
        // rectangle, canvas y 0 to 640, therefore fills rows 640 to 1279 at the picture's left.
        Renderer& renderer = window.GetRenderer();
        renderer.BeginFrame({0, 0, 1, 1});
        renderer.DrawRect(MakeQuad({0, 0, 360, 640}, Affine2{}), {1, 0, 0, 1});
        renderer.EndFrame();
        std::string path = assets.PathOf("window.png");
        EXPECT_TRUE(renderer.SaveScreenshot(path));
        std::optional<PixelImage> image = LoadPixelImage(path);
        // A picture that cannot be read comes back empty, with width 0, so the caller's check of
        // the size fails before a pixel is looked at.
        return image ? std::move(*image) : PixelImage{};
    }

    // Must stay above the library, which is built from this folder's path: members are initialised
    // in the order they are declared.
    testing::TempAssets assets;
    SpriteLibrary library{assets.Dir()};
};

::testing::AssertionResult IsColour(Color c, float r, float g, float b) {
    // The tolerance of 0.02 is about five steps of an 8-bit channel (0.02 * 255 = 5.1), so
    // rounding passes and a wrong colour does not.
    if (std::abs(c.r - r) < 0.02f && std::abs(c.g - g) < 0.02f && std::abs(c.b - b) < 0.02f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

TEST_F(WindowTest, Window_ScreenshotIsTheCanvasAloneAtCanvasSize) {
    struct Case {
        int width, height;
    };
    // Tall, wide, the canvas's own shape and square; all within the offscreen driver's
    // 1024 x 768 display, to which a window is clamped.
    for (Case c : {Case{432, 768}, Case{1024, 576}, Case{405, 720}, Case{700, 700}}) {
        auto window = Open(c.width, c.height);
        if (window == nullptr)
            GTEST_SKIP() << "no video driver";
        // Shows that the window really has the shape asked for; otherwise the cases below could
        // all be testing one clamped size.
        EXPECT_EQ(window->WindowSize(),
                  Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));
        Input input;
        EXPECT_TRUE(window->PumpEvents(input));
        PixelImage shot = DrawAndShoot(*window);
        // These two stop the test on a wrong size, since the pixel positions below hold only for a
        // 720 x 1280 picture.
        ASSERT_EQ(shot.width, 720);
        ASSERT_EQ(shot.height, 1280);
        // No letterbox bar in the picture: every corner is canvas.
        EXPECT_TRUE(IsColour(shot.At(2, 2), 0, 0, 1)) << c.width << "x" << c.height;
        EXPECT_TRUE(IsColour(shot.At(717, 1277), 0, 0, 1)) << c.width << "x" << c.height;
        EXPECT_TRUE(IsColour(shot.At(2, 1277), 1, 0, 0)) << c.width << "x" << c.height;
        // This pixel and the next lie 60 to either side of the quarter's edge at x = 360, and 60
        // rows below its top at row 640. A picture that was shifted or scaled would put the wrong
        // colour in one of them, even if its corners were right.
        EXPECT_TRUE(IsColour(shot.At(300, 700), 1, 0, 0)) << c.width << "x" << c.height;
        EXPECT_TRUE(IsColour(shot.At(420, 700), 0, 0, 1)) << c.width << "x" << c.height;
    }
}

// A frame of the game's own sprites: upright, scaled, turned, tinted, clipped, with text.
DrawList GameFrame(SpriteLibrary& sprites) {
    DrawList frame;
    frame.BeginFrame({0.05f, 0.06f, 0.10f, 1});
    frame.DrawSprite(*sprites.Get("UI", "g_screen_bg"), MakeQuad({0, 0, 720, 1280}, Affine2{}),
                     Color::White());
    // Drawn at many sizes and slants below, so one sprite has to serve several scales within the
    // same frame.
    const Sprite& cell = *sprites.Get("UI", "g_block_border_medium");
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<float>(i);
        Affine2 place =
            Affine2::Trs({60 + 100 * k, 500}, k * 20, {0.5f + 0.2f * k, 0.5f + 0.2f * k});
        // The quad is centred on its own origin, so the sprite turns and scales about its middle.
        // From k = 0 to 5 the middle goes from x = 60 to 560, the turn from 0 to 100, the scale
        // from 0.5 to 1.5 and the green tint from 0.4 to 0.9.
        frame.DrawSprite(cell, MakeQuad({-53, -48, 106, 96}, place), {1, 0.4f + 0.1f * k, 0.3f, 1});
    }
    // The cell covers x 80 to 292 and y 880 to 1072, the clip x 100 to 400 and y 900 to 960. What
    // shows is x 100 to 292 and y 900 to 960: cut at the left, the bottom and the top, while the
    // right edge is the sprite's own.
    const Rect clip{100, 900, 300, 60};
    frame.SetClip(&clip);
    frame.DrawSprite(cell, MakeQuad({80, 880, 212, 192}, Affine2{}), Color::White());
    // The clip holds until it is taken off. The text at y 1100 to 1180 lies wholly outside it and
    // would not show.
    frame.SetClip(nullptr);
    frame.DrawText(1, "Level 12", {}, MakeQuad({160, 1100, 400, 80}, Affine2{}), Color::White());
    frame.EndFrame();
    return frame;
}

TEST_F(WindowTest, Window_ScreenshotIsTheSameFromEveryWindowSize) {
    // GameFrame asks for sprites of the real assets, which the fixture's temporary folder does not
    // have, so this test uses its own library and passes it to Window::Create instead of calling
    // Open.
    SpriteLibrary game(HEX_DEFAULT_ASSETS_DIR);
    // Recorded once and replayed into each renderer, so a difference between the pictures cannot
    // come from the calls.
    DrawList frame = GameFrame(game);
    std::unique_ptr<Renderer> offscreen = CreateOffscreenRenderer(game);
    ASSERT_NE(offscreen, nullptr);
    frame.Replay(*offscreen);
    ASSERT_TRUE(offscreen->SaveScreenshot(assets.PathOf("offscreen.png")));
    std::optional<PixelImage> expected = LoadPixelImage(assets.PathOf("offscreen.png"));
    ASSERT_TRUE(expected.has_value());

    WindowOptions options;
    options.vsync = false;
    options.renderer = RendererChoice::Software;
    for (auto [width, height] : {std::pair{450, 800}, std::pair{1000, 1000}, std::pair{300, 900}}) {
        options.width = width;
        options.height = height;
        auto window = Window::Create(options, game);
        if (window == nullptr)
            GTEST_SKIP() << "no video driver";
        // After this the renderer may hold sprite pixels made for the window's scale. The
        // screenshot must come out the same in spite of them.
        frame.Replay(window->GetRenderer()); // at the window's pixels first
        std::string path = assets.PathOf("window.png");
        ASSERT_TRUE(window->GetRenderer().SaveScreenshot(path));
        std::optional<PixelImage> shot = LoadPixelImage(path);
        ASSERT_TRUE(shot.has_value());
        // Compared byte for byte with no tolerance, unlike IsColour: one pixel sampled or rounded
        // differently fails the case.
        EXPECT_TRUE(shot->rgba == expected->rgba) << width << "x" << height;
    }
}

// The steps are 100, 100, 104, 104 and 400 units, and the count of rasterisations goes 1, 1, 1, 2,
// 3. A small change is first drawn from the pixels at hand and gets its own only if the next frame
// asks for the same size, so a sprite that grows smoothly is not rasterised in every frame.
TEST_F(WindowTest, Window_SpriteWhoseSizeChangesIsRasterisedOnceTheSizeHolds) {
    assets.WriteSolidSvg("sprites/UI/red.svg", 100, 100, "#ff0000");
    auto window = Open(720, 1280); // a pixel a canvas unit
    if (window == nullptr)
        GTEST_SKIP() << "no video driver";
    Renderer& renderer = window->GetRenderer();
    const Sprite& red = *library.Get("UI", "red");
    auto frame = [&](float size) {
        renderer.BeginFrame({0, 0, 0, 1});
        renderer.DrawSprite(red, MakeQuad({0, 0, size, size}, Affine2{}), Color::White());
        renderer.EndFrame();
    };
    frame(100);
    EXPECT_EQ(renderer.Stats().spriteRasterisations, 1);
    Input input;
    window->PumpEvents(input); // the window's own first events
    frame(100);
    // The size has not changed, so the sprite's own pixels fit and no place waits to be drawn
    // again.
    EXPECT_EQ(renderer.StandInArea(), Rect{});
    frame(104); // drawn from the 100 px pixels for now
    EXPECT_EQ(renderer.Stats().spriteRasterisations, 1);
    const Rect standIn = renderer.StandInArea();
    EXPECT_TRUE(standIn.width > 90 && standIn.height > 90 && standIn.x < 1 && standIn.y < 1)
        << "the sprite's place is drawn again on the next frame";
    frame(104); // the size held: its own pixels
    EXPECT_EQ(renderer.Stats().spriteRasterisations, 2);
    EXPECT_EQ(renderer.StandInArea(), Rect{});
    // Nearly four times the largest size it has, so this one does not wait for a second frame: the
    // count rises at once.
    frame(400); // too far from any size it has
    EXPECT_EQ(renderer.Stats().spriteRasterisations, 3);
}

// A sprite first drawn at alpha 0.1 gets cheap pixels for that frame and exact ones on the next;
// at 0.3 and at 1 it gets exact pixels straight away. The cases fix only that the limit lies
// somewhere between 0.1 and 0.3.
TEST_F(WindowTest, Window_FaintFirstDrawShowsACoarsePictureUntilTheNextFrame) {
    assets.WriteSolidSvg("sprites/UI/red.svg", 100, 100, "#ff0000");
    const Sprite& red = *library.Get("UI", "red");
    struct Case {
        float alpha;
        bool coarse;
    };
    for (const Case& c : {Case{0.1f, true}, Case{0.3f, false}, Case{1, false}}) {
        // A new window for each case, because a renderer that already has pixels for the sprite
        // would not be making its first draw.
        auto window = Open(720, 1280);
        if (window == nullptr)
            GTEST_SKIP() << "no video driver";
        Renderer& renderer = window->GetRenderer();
        auto frame = [&](float alpha) {
            renderer.BeginFrame({0, 0, 0, 1});
            renderer.DrawSprite(red, MakeQuad({0, 0, 100, 100}, Affine2{}), {1, 1, 1, alpha});
            renderer.EndFrame();
        };
        frame(c.alpha);
        EXPECT_EQ(renderer.Stats().spriteRasterisations, 1) << c.alpha;
        // Kept so that the coarse picture's share can be taken out of the total after the second
        // frame, when both pictures are counted.
        const std::size_t firstBytes = renderer.Stats().spriteBytes;
        EXPECT_EQ(renderer.StandInArea().width > 90, c.coarse)
            << c.alpha << ": a coarse picture's place is drawn again on the next frame";
        frame(c.alpha); // the exact pixels are made as the frame starts
        EXPECT_EQ(renderer.Stats().spriteRasterisations, c.coarse ? 2 : 1) << c.alpha;
        // Half of each side is a quarter of the pixels.
        const std::size_t exactBytes = renderer.Stats().spriteBytes - (c.coarse ? firstBytes : 0);
        // For example, with 40000 bytes for the exact picture the coarse one takes 10000. The
        // total of 50000 less 10000 gives 40000 again, and 30000 < 40000 holds. Without a coarse
        // step both figures are 40000 and 120000 < 40000 fails, as expected. Asking for a factor
        // of 3 and not 4 leaves room for sizes rounded up.
        EXPECT_EQ(firstBytes * 3 < exactBytes, c.coarse) << c.alpha;
        EXPECT_EQ(renderer.StandInArea(), Rect{}) << c.alpha;
        // Full strength needs nothing new: the exact pixels are there already, so the count stays.
        frame(1);
        EXPECT_EQ(renderer.Stats().spriteRasterisations, c.coarse ? 2 : 1) << c.alpha;
    }
}

TEST_F(WindowTest, Window_FaintFirstFrameKeepsTheExactPixelsAfterItAndTheNextStartReadsThem) {
    assets.WriteSolidSvg("sprites/UI/red.svg", 100, 100, "#ff0000");
    const std::filesystem::path kept = assets.PathOf("cache");
    // A folder that does not exist yet counts as empty: the error code form of the iterator
    // reports the failure where the other form would throw.
    auto keptEntries = [&kept] {
        std::error_code error;
        auto entries = std::filesystem::directory_iterator(kept, error);
        return error ? 0 : std::distance(begin(entries), end(entries));
    };
    // Starts at a value no count can have, so the check for 0 below cannot pass unless a first
    // frame was drawn.
    long keptAfterFirstFrame = -1;
    // Stands for one start of the program: library, window and renderer are made anew and
    // destroyed on return, so only the cache folder carries over from one run to the next.
    auto run = [&](int frames) -> std::optional<RenderStats> {
        SpriteLibrary sprites{assets.Dir()};
        WindowOptions options;
        options.width = 720;
        options.height = 1280;
        options.vsync = false;
        options.renderer = RendererChoice::Software;
        options.spriteCache = kept;
        auto window = Window::Create(options, sprites);
        if (window == nullptr)
            return std::nullopt;
        Renderer& renderer = window->GetRenderer();
        for (int i = 0; i < frames; ++i) {
            renderer.BeginFrame({0, 0, 0, 1});
            renderer.DrawSprite(*sprites.Get("UI", "red"), MakeQuad({0, 0, 100, 100}, Affine2{}),
                                {1, 1, 1, 0.1f});
            renderer.EndFrame();
            // Counted between the first and the second frame, with the window still open; a count
            // after the run could not tell when the entry was written.
            if (i == 0)
                keptAfterFirstFrame = keptEntries();
        }
        return renderer.Stats();
    };
    std::optional<RenderStats> first = run(2);
    if (!first)
        GTEST_SKIP() << "no video driver";
    EXPECT_EQ(first->spriteRasterisations, 2); // coarse, then exact
    EXPECT_EQ(keptAfterFirstFrame, 0) << "nothing is written before the first frame is shown";
    // One entry for two rasterisations: the folder does not collect a file for each picture made.
    EXPECT_EQ(keptEntries(), 1);
    std::optional<RenderStats> next = run(1);
    // A failure here and not a skip, since the first run has shown that a window can be made.
    ASSERT_TRUE(next.has_value());
    // The sprite is as faint as before, yet there is no coarse step either: with kept pixels at
    // hand nothing has to be made.
    EXPECT_EQ(next->spriteRasterisations, 0)
        << "the next start's first frame reads the kept pixels";
}

TEST_F(WindowTest, Window_GameControllerPluggedInBeforeTheyAreOpenedIsHeard) {
    auto window = Open(720, 1280);
    if (window == nullptr)
        GTEST_SKIP() << "no video driver";
    // The offscreen window never has the focus, without which SDL drops controller events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A virtual device can only be attached while the joystick subsystem runs. SDL counts its
    // users, so the matching quit at the end gives back just this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                 SDL_CONTROLLER_BUTTON_MAX, 1);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test's own handle, needed to set the virtual button. The window has to open the pad for
    // itself.
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    window->OpenGameControllers(); // as after the first frame
    Input input;
    // Clears the events of the pad's arrival, so the next pump brings the button.
    window->PumpEvents(input);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // Setting the button only stores its state; the update compares it with the last one and
    // queues the event that the window then pumps.
    SDL_JoystickUpdate();
    window->PumpEvents(input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Enter)) << "button A is the confirm key";
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    // The subsystem and the hint belong to the whole process, so both are put back for the tests
    // that follow.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

// A key as the desktop sends it: down, then up.
void PressKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    // The pushed events wait in SDL's queue until the next PumpEvents. SDL copies each one, so the
    // local may go. Pushing does not touch SDL's own keyboard state, which is why the modifiers
    // have to travel in the event.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
}

TEST_F(WindowTest, Window_F11TwiceComesBackToTheSameWindowSize) {
    auto window = Open(500, 700);
    if (window == nullptr)
        GTEST_SKIP() << "no video driver";
    Input input;
    window->PumpEvents(input);
    // Taken after the first pump, so that the events of the window's opening are already dealt
    // with when the placement is noted.
    const WindowPlacement before = window->Placement();
    ASSERT_FALSE(before.fullscreen);

    PressKey(SDLK_F11);
    EXPECT_TRUE(window->PumpEvents(input));
    EXPECT_TRUE(window->Placement().fullscreen);
    EXPECT_EQ(window->Placement().width, 500) << "the windowed size is kept while full screen";
    EXPECT_FALSE(input.GetKey(Key::F12)) << "F11 is the window's, not the game's";

    PressKey(SDLK_F11);
    EXPECT_TRUE(window->PumpEvents(input));
    // The whole placement is compared, not just the size, so a window that came back somewhere
    // else would fail too.
    EXPECT_EQ(window->Placement(), before);
    EXPECT_EQ(window->WindowSize(), Vector2(500, 700));
}

// The close button and Ctrl+Q ask the game, which may ask the player first; the system's
// quit (a signal) ends the run at once.
TEST_F(WindowTest, Window_CtrlQAndTheCloseButtonAskTheGameASignalEndsTheRun) {
    auto window = Open(450, 800);
    if (window == nullptr)
        GTEST_SKIP() << "no video driver";
    const auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    Input input;
    SDL_Event control{};
    // Control goes down as a key of its own and stays down, as under a player's finger, so Q
    // arrives with Control both held and named in its modifiers.
    control.type = SDL_KEYDOWN;
    control.key.state = SDL_PRESSED;
    control.key.keysym.sym = SDLK_LCTRL;
    control.key.keysym.mod = KMOD_LCTRL;
    push(control);
    PressKey(SDLK_q, KMOD_LCTRL);
    // True means that the run goes on: the request only waits in Input for the game to take it.
    EXPECT_TRUE(window->PumpEvents(input));
    input.BeginFrame();
    EXPECT_TRUE(input.TakeCloseRequest()) << "Ctrl+Q";

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    EXPECT_TRUE(window->PumpEvents(input));
    input.BeginFrame();
    EXPECT_TRUE(input.TakeCloseRequest()) << "the close button";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The one case where the pump returns false, with no request left for the game to answer.
    EXPECT_FALSE(window->PumpEvents(input));
}

TEST(WindowPlacement, ClampToDisplays) {
    // Side by side: the first covers x 0 to 1920, the second x 1920 to 3200, and the second is 16
    // units less high.
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement wanted;
        std::vector<DisplayArea> displays;
        WindowPlacement expected;
    };
    // The fifth value tells whether the position counts. Hanging over the edge: x 1700 to 2150 has
    // 220 units on the first display and 230 on the second, so it goes to the second, at x = 1920,
    // and up to y = 1024 - 800 = 224 to fit. On a display that is gone, x = 4000 is past 3200: the
    // numbers stay but the flag is cleared. With no displays even a negative position is left
    // alone.
    const Case cases[] = {
        {"fits: kept", {100, 50, 450, 800, true, false}, two, {100, 50, 450, 800, true, false}},
        {"on the second display",
         {2000, 10, 450, 800, true, true},
         two,
         {2000, 10, 450, 800, true, true}},
        {"taller than its display: shortened",
         {2000, 0, 450, 1600, true, false},
         two,
         {2000, 0, 450, 1024, true, false}},
        {"hanging over the edge: moved on",
         {1700, 500, 450, 800, true, false},
         two,
         {1920, 224, 450, 800, true, false}},
        {"on a display that is gone: centred on the first",
         {4000, 100, 450, 800, true, false},
         two,
         {4000, 100, 450, 800, false, false}},
        {"never positioned: sized for the first",
         {0, 0, 3000, 2000, false, false},
         two,
         {0, 0, 1920, 1040, false, false}},
        {"no display known: kept",
         {-50, -50, 450, 800, true, false},
         {},
         {-50, -50, 450, 800, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampToDisplays(c.wanted, c.displays), c.expected) << c.what;
}

} // namespace
} // namespace hex::engine
