/*
 * Draws small scenes with the offscreen renderer, saves each as a PNG, loads it back and compares
 * single pixels or the box of changed pixels. The fixture writes sprites into a temporary asset
 * folder, the library finds them there, and the renderer draws what the library hands out. Canvas
 * points have y going up while image rows go down, so the helpers at the top convert between the
 * two. A frame has to be closed with EndFrame before its screenshot is taken. The figures in Stats
 * add up over the life of a renderer, so the expected values are running totals.
 */
#include "engine/backend/sdl/TempAssets.h"
#include "platform/engine/backend/sdl/Fonts.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/services/Log.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace hex::engine {
namespace {

// Dark grey rather than black: 0.1 is about 25 steps of 255, well beyond the tolerance of Close,
// so black and the sprite colours both stand out from it.
constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1};
constexpr Color kRed{1, 0, 0, 1};

// The transform is left at its default, so the numbers of the rect are directly the canvas
// coordinates the test samples.
Quad QuadOf(Rect rect) {
    return MakeQuad(rect, Affine2{});
}

// The canvas pixel whose centre is nearest the canvas point (y up).
Color At(const PixelImage& image, Vector2 canvas) {
    // In a picture 1280 high, canvas y 200.5 falls in row 1280 - 1 - 200 = 1079. The point has to
    // lie inside the picture, with 0 <= x < width and 0 <= y < height.
    return image.At(static_cast<int>(std::floor(canvas.x)),
                    image.height - 1 - static_cast<int>(std::floor(canvas.y)));
}

// Allows three steps of 255 per channel for rounding in blending and in the 8-bit file. Alpha is
// not compared.
bool Close(Color a, Color b) {
    const float tolerance = 3.0f / 255;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult Near(Color actual, Color expected) {
    if (Close(actual, expected))
        return ::testing::AssertionSuccess();
    // An AssertionResult instead of a bool lets EXPECT_TRUE print both colours when it fails.
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// The pixels that differ from the background, as a box in canvas pixels (y up).
struct Lit {
    // The minimums start high and the maximums low, so the first pixel found sets all four. If
    // none is found they stay that way, and the box means nothing while count is 0.
    int left = INT_MAX, right = -1, bottom = INT_MAX, top = -1, count = 0;
    // Both ends are included: columns 10 to 19 are 19 - 10 + 1 = 10 wide.
    int Width() const { return right - left + 1; }
    int Height() const { return top - bottom + 1; }
};

// Pixels within the tolerance of Close count as background, so the faintest antialiased edges are
// left out of the box.
Lit FindLit(const PixelImage& image, Color background) {
    Lit lit;
    for (int row = 0; row < image.height; ++row) {
        for (int x = 0; x < image.width; ++x) {
            if (Close(image.At(x, row), background))
                continue;
            // Turns the row into a y that goes up: row 0 gives height - 1, the last row gives 0.
            int y = image.height - 1 - row;
            lit.left = std::min(lit.left, x);
            lit.right = std::max(lit.right, x);
            lit.bottom = std::min(lit.bottom, y);
            lit.top = std::max(lit.top, y);
            ++lit.count;
        }
    }
    return lit;
}

// googletest builds a new fixture for each test, so every test starts with empty caches, zero
// counters and its own asset folder.
class OffscreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library member is already constructed when these files are written; a sprite is
        // looked up only when a test asks for it.
        assets.WriteSolidSvg("sprites/UI/red.svg", 100, 100, "#ff0000");
        assets.WriteSolidSvg("sprites/UI/white.svg", 100, 100, "#ffffff");
        // Red in the picture's upper-left quarter only.
        assets.Write("sprites/UI/corner.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                     R"(<rect width="50" height="50" fill="#ff0000"/></svg>)");
        // Red below the diagonal from the upper-left to the lower-right corner.
        assets.Write("sprites/UI/triangle.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                     R"(<polygon points="0,0 10,10 0,10" fill="#ff0000"/></svg>)");
        renderer = CreateOffscreenRenderer(library);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use renderer
        // without checking it.
        ASSERT_NE(renderer, nullptr);
    }

    // The name has to be one of the sprites written to the UI sheet, as the result is
    // dereferenced. EXPECT is used because the fatal ASSERT macros need a function that returns
    // void.
    const Sprite& Ui(const char* name) {
        const Sprite* sprite = library.Get("UI", name);
        EXPECT_NE(sprite, nullptr) << name;
        return *sprite;
    }

    // Takes the picture of the last finished frame through a real file, overwriting the same
    // shot.png each time. If loading fails, the failure is recorded and an empty image comes back.
    PixelImage Shot() {
        std::string path = assets.PathOf("shot.png");
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        std::optional<PixelImage> image = LoadPixelImage(path);
        EXPECT_TRUE(image.has_value());
        return image ? std::move(*image) : PixelImage{};
    }

    // The order of these members matters: the library is built from the folder, and the renderer
    // from the library. Destruction runs in reverse, so the renderer goes before the library it
    // draws from, and the library before the folder.
    testing::TempAssets assets;
    SpriteLibrary library{assets.Dir()};
    std::unique_ptr<Renderer> renderer;
};

TEST_F(OffscreenRendererTest, Offscreen_SpriteFillsItsQuadInCanvasUnits) {
    renderer->BeginFrame(kBackground);
    // Covers x 100 to 300 and y 200 to 400, so 100.5 and 299.5 are the centres of the first and
    // last columns inside, and 99.5 is just outside.
    renderer->DrawSprite(Ui("red"), QuadOf({100, 200, 200, 200}), Color::White());
    renderer->EndFrame();
    PixelImage image = Shot();
    // One canvas unit is one pixel at this size, which the coordinates below rely on. ASSERT stops
    // the test here, since sampling a picture of another size would tell nothing.
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    EXPECT_TRUE(Near(At(image, {200, 300}), kRed));
    EXPECT_TRUE(Near(At(image, {100.5f, 200.5f}), kRed)); // lower-left corner, y up
    EXPECT_TRUE(Near(At(image, {299.5f, 399.5f}), kRed));
    EXPECT_TRUE(Near(At(image, {99.5f, 300}), kBackground));
    EXPECT_TRUE(Near(At(image, {200, 400.5f}), kBackground));
    // y 979.5 is where the sprite's middle would appear if the picture were upside down.
    EXPECT_TRUE(Near(At(image, {200, 1279.5f - 300}), kBackground)); // not mirrored
}

TEST_F(OffscreenRendererTest, Offscreen_TintAndAlphaMultiplyTheSprite) {
    struct Case {
        const char* sprite;
        Color tint;
        Color background;
        Color expected;
    };
    // The drawn colour is sprite times tint, blended over the background by the tint's alpha.
    // White tinted (1, 0.5, 0) at alpha 0.5 over blue gives half of each: (0.5, 0.25, 0) + (0, 0,
    // 0.5) = (0.5, 0.25, 0.5).
    const Case cases[] = {
        {"white", {0, 0, 1, 1}, kBackground, {0, 0, 1, 1}},
        {"white", {1, 0.5f, 0, 1}, kBackground, {1, 0.5f, 0, 1}},
        {"red", {1, 1, 1, 0.5f}, Color::Black(), {0.5f, 0, 0, 1}},
        {"white", {1, 0.5f, 0, 0.5f}, {0, 0, 1, 1}, {0.5f, 0.25f, 0.5f, 1}},
        {"red", {1, 1, 1, 0}, kBackground, kBackground},
    };
    for (const Case& c : cases) {
        renderer->BeginFrame(c.background);
        renderer->DrawSprite(Ui(c.sprite), QuadOf({300, 600, 100, 100}), c.tint);
        renderer->EndFrame();
        // Samples the middle of the 100 x 100 quad at (300, 600), away from its edges.
        EXPECT_TRUE(Near(At(Shot(), {350, 650}), c.expected)) << c.sprite << " a=" << c.tint.a;
    }
}

// The first frame of a fade-in: an alpha that reaches the pixels as 0 draws nothing and
// rasterises nothing; the next step of the fade draws it.
TEST_F(OffscreenRendererTest, Offscreen_UnseenAlphaIsNeitherDrawnNorRasterised) {
    renderer->BeginFrame(kBackground);
    // 0.001 * 255 is about 0.26, which rounds to 0 in an 8-bit channel.
    renderer->DrawSprite(Ui("red"), QuadOf({300, 600, 100, 100}), {1, 1, 1, 0.001f});
    renderer->DrawRect(QuadOf({0, 0, 100, 100}), {1, 1, 1, 0.001f});
    renderer->EndFrame();
    EXPECT_EQ(FindLit(Shot(), kBackground).count, 0);
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 0);
    EXPECT_EQ(renderer->Stats().drawnQuads, 0);

    renderer->BeginFrame(kBackground);
    renderer->DrawSprite(Ui("red"), QuadOf({300, 600, 100, 100}), {1, 1, 1, 0.5f});
    renderer->EndFrame();
    // The counter runs on from the first frame, so 1 shows that this frame made the picture and
    // the unseen one did not.
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 1);
    // Half red over the grey gives 0.55 in the red channel, far from 0.1, so each pixel of the
    // quad counts. The edges lie on whole pixels, so exactly 100 x 100 are lit.
    EXPECT_EQ(FindLit(Shot(), kBackground).count, 100 * 100);
}

TEST_F(OffscreenRendererTest, Offscreen_RotationAndMirroringMoveTheCorner) {
    // Centres of the four quarters of a 200 x 200 quad around (360, 640).
    const Vector2 upperLeft{310, 690}, upperRight{410, 690}, lowerLeft{310, 590},
        lowerRight{410, 590};
    struct Case {
        float degrees;
        Vector2 scale;
        Vector2 red; // where the picture's upper-left quarter lands
    };
    // Scaling comes before turning. The red quarter's centre is at (-50, 50) from the middle; 90
    // degrees takes (x, y) to (-y, x), so it lands at (-50, -50), the lower left. With scale (1,
    // -1) it is first moved to (-50, -50) and then turned to (50, -50), the lower right.
    const Case cases[] = {
        {0, {1, 1}, upperLeft},    {90, {1, 1}, lowerLeft}, // counter-clockwise
        {-90, {1, 1}, upperRight}, {180, {1, 1}, lowerRight},
        {0, {-1, 1}, upperRight},                             // mirrored left to right
        {0, {1, -1}, lowerLeft},   {90, {1, -1}, lowerRight}, // mirrored top to bottom, then turned
    };
    for (const Case& c : cases) {
        renderer->BeginFrame(kBackground);
        // The rect is centred on the origin so that turning and mirroring happen about the quad's
        // own middle, which is then moved to (360, 640).
        Quad quad = MakeQuad({-100, -100, 200, 200}, Affine2::Trs({360, 640}, c.degrees, c.scale));
        renderer->DrawSprite(Ui("corner"), quad, Color::White());
        renderer->EndFrame();
        PixelImage image = Shot();
        // All four quarters are checked, so a picture that also shows red in a wrong place fails.
        for (Vector2 quarter : {upperLeft, upperRight, lowerLeft, lowerRight})
            EXPECT_TRUE(Near(At(image, quarter), quarter == c.red ? kRed : kBackground))
                << c.degrees << " degrees, scale " << c.scale.x << " " << c.scale.y << ", at "
                << quarter.x << " " << quarter.y;
    }
}

TEST_F(OffscreenRendererTest, Offscreen_ClipCutsOffUntilCleared) {
    renderer->BeginFrame(kBackground);
    Rect viewport{0, 0, 200, 1280};
    // The clip ends at x = 200 and the sprite at x = 400, so the cut falls in the middle of the
    // sprite.
    renderer->SetClip(&viewport);
    renderer->DrawSprite(Ui("red"), QuadOf({0, 100, 400, 100}), Color::White());
    // An empty clip hides everything drawn under it and does not count as having no clip. Passing
    // nullptr is what lifts the clip.
    Rect nothing{500, 500, 0, 0};
    renderer->SetClip(&nothing);
    renderer->DrawRect(QuadOf({0, 900, 720, 100}), Color::White());
    renderer->SetClip(nullptr);
    renderer->DrawSprite(Ui("red"), QuadOf({0, 300, 400, 100}), Color::White());
    renderer->EndFrame();
    PixelImage image = Shot();
    EXPECT_TRUE(Near(At(image, {199.5f, 150}), kRed));
    EXPECT_TRUE(Near(At(image, {200.5f, 150}), kBackground));
    EXPECT_TRUE(Near(At(image, {300, 950}), kBackground));
    EXPECT_TRUE(Near(At(image, {300, 350}), kRed));
}

TEST_F(OffscreenRendererTest, Offscreen_RectIsASolidBlendedFill) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawRect(QuadOf({0, 0, 100, 100}), {0, 1, 0, 1});
    // Half-transparent green over black leaves 0.5 in the green channel; the gap from x 100 to 200
    // between the two rects stays black.
    renderer->DrawRect(QuadOf({200, 0, 100, 100}), {0, 1, 0, 0.5f});
    renderer->EndFrame();
    PixelImage image = Shot();
    EXPECT_TRUE(Near(At(image, {50, 50}), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(image, {250, 50}), {0, 0.5f, 0, 1}));
    EXPECT_TRUE(Near(At(image, {150, 50}), Color::Black()));
}

TEST_F(OffscreenRendererTest, Offscreen_SvgIsRasterisedAtTheDrawnSize) {
    // A 10 x 10 picture shown 40 times larger keeps a clean diagonal, not 40-pixel steps.
    renderer->BeginFrame(kBackground);
    // The picture has to be rasterised at 400 x 400 for this; a 10 x 10 bitmap stretched to that
    // size would show a staircase along the diagonal.
    renderer->DrawSprite(Ui("triangle"), QuadOf({100, 100, 400, 400}), Color::White());
    renderer->EndFrame();
    PixelImage image = Shot();
    // Keeps 20 units away from both ends. A step of 17 shares no factor with 40, so the samples
    // fall at different places within the 40-pixel steps that stretching would make.
    for (float t = 20; t < 380; t += 17) {
        // The diagonal runs from the quad's upper-left (100, 500) to its lower-right (500, 100).
        Vector2 onDiagonal{100 + t, 500 - t};
        // Three units left and down is about 4.2 pixels from the edge: beyond the antialiasing,
        // but close enough to notice a 40-pixel step.
        EXPECT_TRUE(Near(At(image, onDiagonal + Vector2(-3, -3)), kRed)) << t;
        EXPECT_TRUE(Near(At(image, onDiagonal + Vector2(3, 3)), kBackground)) << t;
    }
}

TEST_F(OffscreenRendererTest, Offscreen_SpriteRasterisedOncePerExactPixelSize) {
    const Sprite& red = Ui("red");
    // Draws the sprite a number of times at one size within one frame, each copy 10 units further
    // right, so that reuse is tested both inside a frame and from frame to frame.
    auto frame = [&](float size, int copies) {
        renderer->BeginFrame(kBackground);
        for (int i = 0; i < copies; ++i)
            renderer->DrawSprite(red, QuadOf({10.0f * i, 10, size, size}), Color::White());
        renderer->EndFrame();
    };
    for (int i = 0; i < 10; ++i)
        frame(100, 5);
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 1);
    // Four bytes per pixel: 100 * 100 * 4 = 40000, held once for all 50 draws.
    EXPECT_EQ(renderer->Stats().spriteBytes, 100u * 100 * 4);
    frame(101, 1); // a pixel more is another size
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 2);
    frame(100.3f, 1); // lands on the same whole pixels as 100
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 2);
    // Switching between the two sizes must not make one push out the other: together they take
    // 40000 + 40804 bytes, and both stay in memory.
    for (int i = 0; i < 10; ++i) {
        frame(100, 1);
        frame(101, 1);
    }
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 2);
    // Quads are counted per draw whether or not the picture came from the cache: 50 + 1 + 1 + 20 =
    // 72.
    EXPECT_EQ(renderer->Stats().drawnQuads, 10 * 5 + 1 + 1 + 20);
}

TEST_F(OffscreenRendererTest, Offscreen_SpriteMemoryDropsTheLeastRecentlyDrawn) {
    // Room for three 100 x 100 rasterisations.
    const std::size_t one = 100u * 100 * 4;
    // Replaces the fixture's renderer by one with a limit of 120000 bytes, so the counters and the
    // cache start again from nothing.
    renderer = CreateOffscreenRenderer(library, 3 * one);
    ASSERT_NE(renderer, nullptr);
    const Sprite& red = Ui("red");
    const Sprite& white = Ui("white");
    auto frame = [&](std::initializer_list<const Sprite*> drawn) {
        renderer->BeginFrame(kBackground);
        float x = 0;
        for (const Sprite* sprite : drawn) {
            renderer->DrawSprite(*sprite, QuadOf({x, 0, 100, 100}), Color::White());
            x += 100;
        }
        renderer->EndFrame();
    };
    frame({&red});
    frame({&white});
    // Drawing red again makes nothing new but renews its place in the order, which is why white is
    // the one to go later.
    frame({&red}); // white is now the least recently drawn
    auto redAt = [&](float size) {
        renderer->BeginFrame(kBackground);
        renderer->DrawSprite(red, QuadOf({0, 0, size, size}), Color::White());
        renderer->EndFrame();
    };
    // 80000 bytes are held and 99 * 99 * 4 = 39204 are added, giving 119204, just under 120000.
    redAt(99); // still fits
    EXPECT_EQ(renderer->Stats().spriteBytes, 2 * one + 99u * 99 * 4);
    // Another 98 * 98 * 4 = 38416 would make 157620. Dropping white's 40000 brings it to 117620.
    // Four pictures have been made by now: red and white at 100, red at 99 and at 98.
    redAt(98); // does not: white goes
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 4);
    EXPECT_LE(renderer->Stats().spriteBytes, 3 * one);
    frame({&red}); // kept
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 4);
    frame({&white}); // dropped, so made again
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 5);

    // A frame that needs more than the bound still draws everything it holds.
    renderer->BeginFrame(kBackground);
    // Sizes 110 to 114 each need a rasterisation of their own, about 251000 bytes together against
    // a limit of 120000. The quads are 150 apart and at most 114 high, so they do not overlap.
    for (int i = 0; i < 5; ++i)
        renderer->DrawSprite(white, QuadOf({0, 150.0f * i, 110.0f + i, 110.0f + i}),
                             Color::White());
    renderer->EndFrame();
    PixelImage image = Shot();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Near(At(image, {50, 150.0f * i + 50}), Color::White())) << i;
}

TEST_F(OffscreenRendererTest, Offscreen_PngSpriteIsDecodedOnce) {
    // A plain green frame, saved into the UI sheet, serves as the PNG sprite for the rest of the
    // test.
    renderer->BeginFrame({0, 1, 0, 1});
    renderer->EndFrame();
    ASSERT_TRUE(renderer->SaveScreenshot(assets.PathOf("sprites/UI/photo.png")));
    const Sprite& photo = Ui("photo");
    EXPECT_EQ(photo.size, Vector2(720, 1280));
    // Unlike an SVG, a PNG has one fixed resolution, so the single decoded picture is scaled to
    // each of the three sizes. The height keeps the 720 to 1280 shape: 144 wide gives 256 high.
    for (float size : {72.0f, 144.0f, 300.0f}) {
        renderer->BeginFrame(kBackground);
        renderer->DrawSprite(photo, QuadOf({0, 0, size, size * 16 / 9}), Color::White());
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->Stats().spriteRasterisations, 1);
    EXPECT_TRUE(Near(At(Shot(), {150, 250}), {0, 1, 0, 1}));
}

TEST_F(OffscreenRendererTest, Offscreen_ScreenshotToAMissingFolderFails) {
    renderer->BeginFrame(kBackground);
    renderer->EndFrame();
    // Has to exist before the call, so that it catches the line logged by the failure.
    LogCapture log;
    EXPECT_FALSE(renderer->SaveScreenshot(assets.PathOf("no/such/folder/shot.png")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "shot.png"));
}

TEST_F(OffscreenRendererTest, Offscreen_TextDrawsInItsColourInsideTheBox) {
    Rect box{100, 600, 520, 80};
    renderer->BeginFrame(kBackground);
    renderer->DrawText(1, "Hello mosaic", {}, QuadOf(box), kRed);
    renderer->EndFrame();
    PixelImage image = Shot();
    Lit lit = FindLit(image, kBackground);
    // Stops here when nothing was drawn: an untouched Lit has left and bottom at INT_MAX and right
    // and top at -1, and would pass all four box checks below.
    ASSERT_GT(lit.count, 300);
    EXPECT_GE(lit.left, box.x);
    EXPECT_LE(lit.right, box.XMax());
    EXPECT_GE(lit.bottom, box.y);
    EXPECT_LE(lit.top, box.YMax());
    // Glyph strokes are solid in the tint; no other colour shows up.
    int solid = 0, otherColour = 0;
    for (int row = 0; row < image.height; ++row)
        for (int x = 0; x < image.width; ++x) {
            Color c = image.At(x, row);
            // Blending red over the grey can only lower green and blue from 0.1 towards 0, so a
            // value clearly above 0.1 means another colour got in.
            if (std::max(c.g, c.b) > kBackground.g + 3.0f / 255)
                ++otherColour;
            if (Close(c, kRed))
                ++solid;
        }
    EXPECT_GT(solid, 100);
    EXPECT_EQ(otherColour, 0);
}

TEST_F(OffscreenRendererTest, Offscreen_TextAlignsAndCentresVertically) {
    const Rect box{100, 600, 520, 100};
    const std::string text = "Level 12";
    struct Case {
        TextStyle::Align align;
        float expectedLeft;
    };
    TextStyle style;
    // The measured advance width gives the expected left edges. With a width of 120, for example,
    // centred text would start at 100 + (520 - 120) / 2 = 300 and right-aligned text at 620 - 120
    // = 500.
    float width = Fonts::Shared().Measure(text, style).x;
    const Case cases[] = {
        {TextStyle::Align::Left, box.x},
        {TextStyle::Align::Center, box.x + (box.width - width) / 2},
        {TextStyle::Align::Right, box.XMax() - width},
    };
    for (const Case& c : cases) {
        style.align = c.align;
        renderer->BeginFrame(kBackground);
        renderer->DrawText(1, text, style, QuadOf(box), Color::White());
        renderer->EndFrame();
        Lit lit = FindLit(Shot(), kBackground);
        // Glyph ink starts a few pixels into the advance.
        EXPECT_NEAR(lit.left, c.expectedLeft, 5) << static_cast<int>(c.align);
        EXPECT_NEAR(lit.Width(), width, 6);
        // Capitals sit a little above the middle of the line box, descenders below it.
        EXPECT_NEAR((lit.top + lit.bottom) / 2.0f, box.y + box.height / 2, 5);
    }
}

TEST_F(OffscreenRendererTest, Offscreen_TextFollowsScaleAndRotation) {
    auto litFor = [&](const TextStyle& style, float degrees) {
        renderer->BeginFrame(kBackground);
        // Centred on the origin, so the text turns about the middle of its box and stays around
        // (360, 640).
        Quad box = MakeQuad({-200, -40, 400, 80}, Affine2::Trs({360, 640}, degrees, {1, 1}));
        renderer->DrawText(7, "Hint", style, box, Color::White());
        renderer->EndFrame();
        return FindLit(Shot(), kBackground);
    };
    TextStyle style;
    Lit plain = litFor(style, 0);
    // The text has to be wider than high, or the swapped sizes below would prove nothing about the
    // turn.
    EXPECT_GT(plain.Width(), plain.Height());
    Lit turned = litFor(style, 90);
    // A quarter turn swaps width and height; the few pixels of slack are for edges that antialias
    // differently.
    EXPECT_NEAR(turned.Width(), plain.Height(), 3);
    EXPECT_NEAR(turned.Height(), plain.Width(), 3);
    style.scale = 2;
    Lit doubled = litFor(style, 0);
    EXPECT_NEAR(doubled.Width(), 2 * plain.Width(), 4);
}

TEST_F(OffscreenRendererTest, Offscreen_TextTextureRemadeOnlyOnChange) {
    // Text 43 stays the same throughout, so after the first frame each new render comes from text
    // 42.
    auto frame = [&](std::string_view text, const TextStyle& style) {
        renderer->BeginFrame(kBackground);
        renderer->DrawText(42, text, style, QuadOf({0, 0, 300, 60}), Color::White());
        renderer->DrawText(43, "Score", {}, QuadOf({0, 100, 300, 60}), Color::White());
        renderer->EndFrame();
    };
    TextStyle style;
    for (int i = 0; i < 10; ++i)
        frame("12", style);
    // One render for each of the two ids, although twenty texts were drawn.
    EXPECT_EQ(renderer->Stats().textRenders, 2);
    frame("13", style);
    EXPECT_EQ(renderer->Stats().textRenders, 3);
    style.bold = true;
    frame("13", style);
    EXPECT_EQ(renderer->Stats().textRenders, 4);
    // Forgetting an id drops what was kept for it, so the same text in the same style has to be
    // rendered once more.
    renderer->ForgetText(42);
    frame("13", style);
    EXPECT_EQ(renderer->Stats().textRenders, 5);
    frame("", style);
    EXPECT_EQ(renderer->Stats().textRenders, 5); // nothing to draw, nothing rendered
}

} // namespace
} // namespace hex::engine
