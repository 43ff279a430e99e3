// Where a frame's picture differs from the one before: the area an area redraw covers.
#include "platform/engine/render/DrawList.h"

#include "engine/render/RecordingRenderer.h"
#include "platform/engine/render/Sprite.h"

#include <functional>
#include <gtest/gtest.h>

namespace hex::engine {
namespace {

const Sprite kCell{"UI", "cell", "", {100, 100}, 0};
const Sprite kGlow{"UI", "glow", "", {100, 100}, 1};

// The corner given is the lower left one, as y goes up.
Quad Square(float x, float y, float size = 50) {
    return MakeQuad({x, y, size, size}, Affine2{});
}

// A board of five cells with a label; `change` adds to it or alters it.
DrawList Frame(const std::function<void(DrawList&)>& change = {}) {
    // The cells stand at x = 100, 160, 220, 280 and 340, y 400 to 450, and the label's box at y
    // 1100 to 1300. The areas expected below are chosen to miss or meet these places.
    DrawList frame;
    frame.BeginFrame({0, 0, 0, 1});
    for (int i = 0; i < 5; ++i)
        frame.DrawSprite(kCell, Square(100 + 60 * static_cast<float>(i), 400), Color::White());
    frame.DrawText(1, "Level 3", {}, Square(100, 1100, 200), Color::White());
    // An empty function tests false and adds nothing. Otherwise its calls come after the fixed
    // ones, so two frames share the same beginning.
    if (change)
        change(frame);
    frame.EndFrame();
    return frame;
}

// Whether the area holds the rectangle (x, y, size) whole.
::testing::AssertionResult Holds(const std::optional<Rect>& area, float x, float y, float size) {
    // No area at all means that the whole frame must be drawn, which is not the same as an empty
    // area, where nothing needs drawing.
    if (!area)
        return ::testing::AssertionFailure() << "a whole frame";
    if (area->x <= x && area->y <= y && area->XMax() >= x + size && area->YMax() >= y + size)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "area " << area->x << "," << area->y << " " << area->width << "x" << area->height;
}

TEST(DrawList, ChangedAreaOfAMovedSpriteHoldsWhereItWasAndIs) {
    const DrawList before =
        Frame([](DrawList& f) { f.DrawSprite(kCell, Square(300, 600), Color::White()); });
    const DrawList after =
        Frame([](DrawList& f) { f.DrawSprite(kCell, Square(330, 640), Color::White()); });
    // Both places count: the old one to wipe the sprite away, the new one to show it. Together
    // they span x 300 to 380, so 80 units and a small margin stay below the 100 checked here,
    // while taking in the row of cells would reach back to x = 100.
    std::optional<Rect> area = after.ChangedArea(before);
    EXPECT_TRUE(Holds(area, 300, 600, 50));
    EXPECT_TRUE(Holds(area, 330, 640, 50));
    EXPECT_LT(area->width, 100) << "the still cells are left out";
    EXPECT_EQ(Frame().ChangedArea(Frame()), Rect{}) << "nothing changed";
}

TEST(DrawList, ChangedAreaOfCallsAddedOrRemovedInOneRun) {
    // A preview: two glows over board cells, drawn before a piece that moves on top.
    auto withPreview = [](float pieceX) {
        // The glows lie exactly over the second and third cells. Their calls push the piece two
        // places down the list, so comparing call by call from the start would set the first glow
        // against the piece.
        return Frame([pieceX](DrawList& f) {
            f.DrawSprite(kGlow, Square(160, 400), Color::White());
            f.DrawSprite(kGlow, Square(220, 400), Color::White());
            f.DrawSprite(kCell, Square(pieceX, 420), Color::White());
        });
    };
    auto withoutPreview = [](float pieceX) {
        return Frame(
            [pieceX](DrawList& f) { f.DrawSprite(kCell, Square(pieceX, 420), Color::White()); });
    };
    std::optional<Rect> shown = withPreview(200).ChangedArea(withoutPreview(190));
    EXPECT_TRUE(Holds(shown, 160, 400, 50));
    EXPECT_TRUE(Holds(shown, 220, 400, 50));
    EXPECT_TRUE(Holds(shown, 190, 420, 50)) << "and the piece that moved after them";
    // The same the other way round: calls that are gone leave their places to be drawn again, and
    // the piece's place in the older frame, x = 200, is part of it.
    std::optional<Rect> hidden = withoutPreview(190).ChangedArea(withPreview(200));
    EXPECT_TRUE(Holds(hidden, 160, 400, 50));
    EXPECT_TRUE(Holds(hidden, 200, 420, 50));
}

TEST(DrawList, ChangesThatAreNotAPlaceDrawTheWholeFrame) {
    const Rect clip{0, 0, 400, 400};
    const std::function<void(DrawList&)> cases[] = {
        [](DrawList& f) { f.DrawText(2, "Moves 1", {}, Square(100, 1000, 200), Color::White()); },
        [&](DrawList& f) {
            f.SetClip(&clip);
            f.DrawSprite(kCell, Square(100, 100), Color::White());
            f.SetClip(nullptr);
        },
        // Over most of the canvas.
        [](DrawList& f) { f.DrawSprite(kGlow, Square(0, 0, 1200), Color::White()); },
    };
    // None of these gives an area: a new text whose reach nobody has told, a clip that only one of
    // the frames has, and a sprite that covers 1200 of the canvas's 1280 units of height over its
    // full width.
    for (const auto& change : cases)
        EXPECT_FALSE(Frame(change).ChangedArea(Frame()).has_value());
    const DrawList renamed = [] {
        DrawList f = Frame();
        f.BeginFrame({0, 0, 0, 1});
        for (int i = 0; i < 5; ++i)
            f.DrawSprite(kCell, Square(100 + 60 * static_cast<float>(i), 400), Color::White());
        f.DrawText(1, "Level 4", {}, Square(100, 1100, 200), Color::White());
        return f;
    }();
    // Key and box are the same and only the words differ, which is enough: the box does not tell
    // how far the new words reach.
    EXPECT_FALSE(renamed.ChangedArea(Frame()).has_value()) << "a text changed";
}

// A renderer that laid the label out wider than its box, as a long text is.
struct LaidOut : testing::RecordingRenderer {
    std::optional<Rect> TextReach(std::uint64_t key, std::string_view text,
                                  const Quad& box) const override {
        // Answers for this one text in its first box only. The reach, x 60 to 340, goes 40 units
        // past the box on either side, so an area taken from the box alone would be too small.
        if (key != 1 || text != "Level 3" || !(box == Square(100, 1100, 200)))
            return std::nullopt;
        return Rect{60, 1150, 280, 100};
    }
};

TEST(DrawList, ChangedAreaOfAMovedTextHoldsItsReachWhenTheRendererKnowsIt) {
    const DrawList before = Frame();
    DrawList after;
    after.BeginFrame({0, 0, 0, 1});
    for (int i = 0; i < 5; ++i)
        after.DrawSprite(kCell, Square(100 + 60 * static_cast<float>(i), 400), Color::White());
    after.DrawText(1, "Level 3", {}, Square(100, 1110, 200), Color::White());
    after.EndFrame();

    // It knows no reach for the moved box, so that has to follow from the old one. The old reach
    // is y 1150 to 1250, the new one 1160 to 1260, together 1150 to 1260 over x 60 to 340. With 2
    // units of margin on each side this gives x 58 to 342 and y 1148 to 1262, hence 284 x 114.
    const LaidOut renderer;
    // Where it reached, beyond its box, and the same 10 units higher, with the margin.
    EXPECT_EQ(after.ChangedArea(before, &renderer), (Rect{58, 1148, 284, 114}));
    EXPECT_FALSE(after.ChangedArea(before).has_value()) << "a reach not known: a whole frame";
}

TEST(DrawList, ChangedAreaOfATextThatFadedOrPoppedHoldsItsReach) {
    const LaidOut renderer;
    auto withLabel = [](const Quad& box, Color color) {
        DrawList f;
        f.BeginFrame({0, 0, 0, 1});
        for (int i = 0; i < 5; ++i)
            f.DrawSprite(kCell, Square(100 + 60 * static_cast<float>(i), 400), Color::White());
        f.DrawText(1, "Level 3", {}, box, color);
        f.EndFrame();
        return f;
    };
    const DrawList faded = withLabel(Square(100, 1100, 200), {1, 1, 1, 0.5f});
    // Only the colour differs, so the reach counts once: 280 x 100 with 2 units added on each
    // side.
    EXPECT_EQ(faded.ChangedArea(Frame(), &renderer), (Rect{58, 1148, 284, 104}));
    // Grown by a tenth about its centre: the reach grows with it, with room for rounding.
    const DrawList popped = withLabel(MakeQuad({90, 1090, 220, 220}, Affine2{}), Color::White());
    // Both boxes have their centre at (200, 1200). Scaled by 1.1 about it, the reach x 60 to 340
    // becomes 46 to 354 and y 1150 to 1250 becomes 1145 to 1255.
    std::optional<Rect> area = popped.ChangedArea(Frame(), &renderer);
    EXPECT_TRUE(Holds(area, 60, 1150, 100));
    ASSERT_TRUE(area.has_value());
    // The bounds come to 25.2 on the left and 374.8 on the right, about 21 units beyond the scaled
    // reach on either side, so the area has to be wider than plain scaling would make it.
    EXPECT_LE(area->x, 60 - 4 - 28 * 1.1f);
    EXPECT_GE(area->XMax(), 340 + 4 + 28 * 1.1f);
    EXPECT_LT(area->y, 1150 - 5) << "the label's lower edge moves down as it grows";
    EXPECT_GT(area->y, 1000) << "the cells below are left out";
}

TEST(DrawList, ChangedAreaOfAMovedClipHoldsWhatShowsUnderItOnly) {
    // A scrolling panel: a clip with two cells, one of which it hides as it slides.
    auto panel = [](float clipY) {
        return Frame([clipY](DrawList& f) {
            // As wide as the canvas, so an area made from the clip's own rectangle would reach x =
            // 720 and fail the check on XMax below.
            const Rect clip{0, clipY, 720, 200};
            f.SetClip(&clip);
            f.DrawSprite(kGlow, Square(100, 700), Color::White());
            f.DrawSprite(kGlow, Square(500, 1000), Color::White());
            f.SetClip(nullptr);
        });
    };
    // The clip goes from y 690 to 890 up to y 710 to 910. The cell at y 700 to 750 showed whole
    // before and shows from 710 now; the one at y 1000 is above both clips.
    std::optional<Rect> area = panel(710).ChangedArea(panel(690));
    ASSERT_TRUE(area.has_value()) << "not a whole frame";
    EXPECT_TRUE(Holds(area, 100, 710, 40)) << "the cell the clip uncovers";
    EXPECT_LT(area->XMax(), 200) << "the other cell lies outside both clips";
    EXPECT_GT(area->y, 500) << "the still cells are left out";
    // A clip that shows nothing, moving: nothing to draw.
    auto empty = [](float clipY) {
        return Frame([clipY](DrawList& f) {
            // With a width of 0 nothing shows under it, wherever it stands.
            const Rect clip{170, clipY, 0, 34};
            f.SetClip(&clip);
            f.DrawSprite(kGlow, Square(150, clipY), Color::White());
            f.SetClip(nullptr);
        });
    };
    // An empty area and not a missing one: the calls differ, but the picture does not.
    EXPECT_EQ(empty(414).ChangedArea(empty(421)), Rect{});
}

TEST(DrawList, ChangedAreaHoldsWhereTheRendererDrewStandIns) {
    testing::RecordingRenderer renderer;
    // Places drawn from makeshift pixels have to be drawn again even when the calls stay the same.
    // The two frames here are equal, so the area comes from the renderer alone: 300 - 2, 600 - 2
    // and 40 + 4 each way.
    renderer.standIns = {300, 600, 40, 40};
    EXPECT_EQ(Frame().ChangedArea(Frame(), &renderer), (Rect{298, 598, 44, 44}))
        << "nothing else changed";
}

} // namespace
} // namespace hex::engine
