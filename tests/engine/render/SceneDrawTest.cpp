/*
 * Checks what the engine hands to a renderer for a small scene: the order of the draw calls, the
 * corners of their quads, and the alpha and clipping that children take from their parents. Tests
 * build objects under a 720 x 1280 canvas, step the host once so that a frame is drawn, and read
 * the calls a RecordingRenderer kept of that frame. Quads are in canvas units with the origin at
 * the lower left. The last test goes another way: it saves a real picture to disk and reads a
 * pixel back.
 */
#include "engine/render/RecordingRenderer.h"
#include "platform/engine/backend/sdl/PixelImage.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Sprite;

struct DrawScene {
    TestHost host;
    RecordingRenderer renderer;
    GameObject& canvas = host.GetScene().CreateGameObject("Canvas");
    // Images point at these sprites by raw address. Holding each through a unique_ptr keeps that
    // address fixed when the vector grows.
    std::vector<std::unique_ptr<Sprite>> sprites;

    DrawScene() {
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
        host.GetEngine().SetRenderer(&renderer);
    }
    // The sprites and the renderer are destroyed before host, so the engine is detached while the
    // renderer still exists.
    ~DrawScene() { host.GetEngine().SetRenderer(nullptr); }
    GameObject& ImageNamed(const char* name, engine::Transform& parent,
                           engine::Vector2 size = {100, 100}) {
        sprites.push_back(std::make_unique<Sprite>(Sprite{"UI", name, "", size, 0}));
        GameObject& o = host.GetScene().CreateGameObject(name, &parent);
        o.Rect().SetSize(size);
        o.AddComponent<Image>().sprite = sprites.back().get();
        return o;
    }
};

TEST(SceneDraw, SiblingOrderIsDrawingOrder) {
    DrawScene s;
    GameObject& board = s.ImageNamed("board", s.canvas.GetTransform());
    s.ImageNamed("cell", board.GetTransform());
    s.ImageNamed("tray", s.canvas.GetTransform());
    GameObject& piece = s.ImageNamed("piece", s.canvas.GetTransform());
    s.host.Step();
    EXPECT_EQ(s.renderer.Order(), (std::vector<std::string>{"board", "cell", "tray", "piece"}));
    // Only the order among siblings changes; the cell is a child of the board and moves to the end
    // with it.
    piece.GetTransform().SetAsFirstSibling();
    board.GetTransform().SetAsLastSibling();
    s.host.Step();
    EXPECT_EQ(s.renderer.Order(), (std::vector<std::string>{"piece", "tray", "board", "cell"}));
    piece.SetActive(false);
    s.host.Step();
    EXPECT_EQ(s.renderer.Order(), (std::vector<std::string>{"tray", "board", "cell"}));
}

TEST(SceneDraw, QuadsFollowAnchorsPivotScaleAndTurn) {
    DrawScene s;
    GameObject& top = s.ImageNamed("top", s.canvas.GetTransform(), {700, 300});
    auto& rect = top.Rect();
    // The anchor is the canvas point 360, 1280 and the pivot, the image's own top centre, hangs 10
    // below it at 1270. With 700 x 300 that gives x 10 to 710 and y 970 to 1270.
    rect.anchorMin = rect.anchorMax = {0.5f, 1}; // top centre of the canvas
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, -10};
    GameObject& turned = s.ImageNamed("turned", s.canvas.GetTransform(), {100, 50});
    turned.GetTransform().SetLocalRotation(90);
    turned.GetTransform().SetLocalScale({2, 2, 1});
    s.host.Step();
    const engine::Quad& q = s.renderer.calls[0].quad;
    EXPECT_NEAR(q.p[0].x, 10, 1e-3); // lower-left
    EXPECT_NEAR(q.p[0].y, 970, 1e-3);
    EXPECT_NEAR(q.p[2].x, 710, 1e-3); // upper-right
    EXPECT_NEAR(q.p[2].y, 1270, 1e-3);
    const engine::Quad& t = s.renderer.calls[1].quad;
    // 100 x 50 doubled and turned a quarter counter-clockwise around the canvas centre.
    EXPECT_NEAR(t.p[0].x, 360 + 50, 1e-3);
    EXPECT_NEAR(t.p[0].y, 640 - 100, 1e-3);
}

TEST(SceneDraw, GroupAlphaMultipliesAndMasksClipTheirSubtree) {
    DrawScene s;
    GameObject& viewport = s.ImageNamed("viewport", s.canvas.GetTransform());
    viewport.AddComponent<engine::RectMask>();
    auto& group = viewport.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.5f;
    GameObject& item = s.ImageNamed("item", viewport.GetTransform());
    item.GetComponent<Image>()->color = {1, 0, 0, 0.5f};
    GameObject& label = s.host.GetScene().CreateGameObject("label", &viewport.GetTransform());
    label.AddComponent<engine::Text>().text = "Level 7";
    s.host.Step();
    ASSERT_EQ(s.renderer.calls.size(), 3u);
    EXPECT_FLOAT_EQ(s.renderer.calls[0].color.a, 0.5f);
    // The item's own 0.5 times the group's 0.5; the viewport above has its full alpha times 0.5.
    EXPECT_FLOAT_EQ(s.renderer.calls[1].color.a, 0.25f);
    EXPECT_TRUE(s.renderer.calls[1].clipped);
    EXPECT_EQ(s.renderer.calls[2].what, "Level 7");
}

} // namespace
} // namespace hex::testing

namespace hex::testing {
namespace {

TEST(TestHost, SavesAScreenshotOfTheSceneAsItStands) {
    TestHost host;
    GameObject& canvas = host.GetScene().CreateGameObject("Canvas");
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    GameObject& block = host.GetScene().CreateGameObject("Block", &canvas.GetTransform());
    block.Rect().SetSize({200, 200});
    auto& image = block.AddComponent<Image>();
    // There is no sprite here, so the block shows its plain colour only with this set.
    image.fillWithoutSprite = true;
    image.color = {1, 0, 0, 1};
    std::string path = (host.DataFolder() / "shot.png").string();
    // No step comes before this, so saving has to draw the scene by itself.
    ASSERT_TRUE(host.SaveScreenshot(path));
    auto picture = engine::LoadPixelImage(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 720);
    EXPECT_EQ(picture->height, 1280);
    // The middle of the picture lies inside the 200 x 200 block and is the same point whether rows
    // count from the top or from the bottom.
    EXPECT_EQ(picture->At(360, 640), (engine::Color{1, 0, 0, 1}));
}

} // namespace
} // namespace hex::testing
