/*
 * Checks where rows, columns and grids put their children, and how containers fit themselves to
 * their content. The tests build boxes, set up a group, step a frame and compare each child's
 * place, measured from the container's upper left corner, with numbers worked out by hand. Row3
 * supplies the padded container with three children for the line tests; the grid tests build their
 * own. Layout happens during the step, so a change has no visible effect until the next one,
 * unless LayoutNow is called.
 */
#include "engine/ui/UiScene.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hex::testing {
namespace {

using engine::ChildAlignment;
using engine::ContentSizeFitter;
using engine::GameObject;
using engine::GridLayoutGroup;
using engine::HorizontalOrVerticalLayoutGroup;
using engine::Vector2;
using Fit = ContentSizeFitter::FitMode;

// Where a child sits in its container: x from the left edge, y down from the top edge.
struct Placed {
    float x, y, width, height;
};

// Works from world corners, so anchors and pivots do not matter to the result. Corner 0 is the
// lower left, 1 the lower right and 3 the upper left. Canvas y grows upwards, so the child's top
// is subtracted from the container's top to get a distance down.
Placed PlacedIn(const GameObject& container, const GameObject& child) {
    Vector2 outer[4], inner[4];
    container.GetRectTransform()->WorldCorners(outer);
    child.GetRectTransform()->WorldCorners(inner);
    auto canvas = [](Vector2 world) { return engine::Camera::WorldToCanvas(world); };
    return {canvas(inner[0]).x - canvas(outer[0]).x, canvas(outer[3]).y - canvas(inner[3]).y,
            canvas(inner[1]).x - canvas(inner[0]).x, canvas(inner[3]).y - canvas(inner[0]).y};
}

void ExpectPlaced(const GameObject& container, const GameObject& child, Placed want,
                  const std::string& what) {
    Placed got = PlacedIn(container, child);
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// A container with padding (left 10, right 20, top 30, bottom 40) and three children of
// 100 x 50, 80 x 60 and 120 x 40, placed at odd spots so that only the group puts them right.
struct Row3 : UiScene {
    GameObject& container;
    // Holds the three original children; boxes that a test adds later are not entered here.
    std::vector<GameObject*> children;

    Row3(bool vertical, Vector2 size) : container(Box("Container", canvas.GetTransform(), size)) {
        const Vector2 sizes[] = {{100, 50}, {80, 60}, {120, 40}};
        for (Vector2 childSize : sizes)
            children.push_back(&Box("Child", container.GetTransform(), childSize, {33, -17}));
        // The two groups are different types, so one arm is cast to their common base and the
        // other converts to it. Without the cast the conditional would have no common type.
        HorizontalOrVerticalLayoutGroup& group =
            vertical ? static_cast<HorizontalOrVerticalLayoutGroup&>(
                           container.AddComponent<engine::VerticalLayoutGroup>())
                     : container.AddComponent<engine::HorizontalLayoutGroup>();
        group.padding = {10, 20, 30, 40};
        group.spacing = 5;
        layout = &group;
    }
    HorizontalOrVerticalLayoutGroup* layout;
};

struct LineCase {
    const char* name;
    bool vertical;
    ChildAlignment alignment;
    Placed want[3];
};

// Children keep their own sizes here. In the centred column they need 50 + 60 + 40 plus two gaps
// of 5, 160 in all, while 500 less 70 of padding leaves 430. Half of the spare 270 goes above, so
// the first is at 30 + 135 = 165. Across, each child is centred alone in the 270 between the side
// paddings: 10 + (270 - 100) / 2 = 95.
TEST(LayoutGroup, RowsAndColumnsPlaceTheirChildrenByPaddingSpacingAndAlignment) {
    const LineCase cases[] = {
        {"column, upper left",
         true,
         ChildAlignment::UpperLeft,
         {{10, 30, 100, 50}, {10, 85, 80, 60}, {10, 150, 120, 40}}},
        {"column, middle centre",
         true,
         ChildAlignment::MiddleCenter,
         {{95, 165, 100, 50}, {105, 220, 80, 60}, {85, 285, 120, 40}}},
        {"column, lower right",
         true,
         ChildAlignment::LowerRight,
         {{180, 300, 100, 50}, {200, 355, 80, 60}, {160, 420, 120, 40}}},
        {"row, upper left",
         false,
         ChildAlignment::UpperLeft,
         {{10, 30, 100, 50}, {115, 30, 80, 60}, {200, 30, 120, 40}}},
        {"row, middle centre",
         false,
         ChildAlignment::MiddleCenter,
         {{90, 120, 100, 50}, {195, 115, 80, 60}, {280, 125, 120, 40}}},
        {"row, lower right",
         false,
         ChildAlignment::LowerRight,
         {{170, 210, 100, 50}, {275, 200, 80, 60}, {360, 220, 120, 40}}},
    };
    for (const LineCase& c : cases) {
        // The long side lies along the line, so there is room to spare for the alignment to act
        // on.
        Row3 s(c.vertical, c.vertical ? Vector2{300, 500} : Vector2{500, 300});
        s.layout->childAlignment = c.alignment;
        s.host.Step();
        for (int i = 0; i < 3; ++i)
            ExpectPlaced(s.container, *s.children[i], c.want[i],
                         std::string(c.name) + " child " + std::to_string(i));
    }
}

TEST(LayoutGroup, ControlledChildrenTakeTheirPreferredSizeAndShareTheRest) {
    Row3 s(true, {300, 500});
    s.layout->childControlWidth = s.layout->childControlHeight = true;
    // Expanding the width gives each child the full 300 - 30 = 270 across; expanding the height
    // shares out what is left along the column.
    s.layout->childForceExpandWidth = s.layout->childForceExpandHeight = true;
    const float preferred[] = {50, 60, 40};
    for (int i = 0; i < 3; ++i)
        s.children[i]->AddComponent<engine::LayoutElement>().preferredHeight = preferred[i];
    s.host.Step();
    // 500 - 70 padding - 10 spacing - 150 preferred leaves 270: 90 more each.
    ExpectPlaced(s.container, *s.children[0], {10, 30, 270, 140}, "first");
    ExpectPlaced(s.container, *s.children[1], {10, 175, 270, 150}, "second");
    ExpectPlaced(s.container, *s.children[2], {10, 330, 270, 130}, "third");

    // With no forced expansion the spare 270 goes to the one flexible child: 40 + 270 = 310. The
    // others fall back to their preferred heights, so the third starts at 30 + 50 + 5 + 60 + 5 =
    // 150.
    s.layout->childForceExpandHeight = false;
    s.children[2]->GetComponent<engine::LayoutElement>()->flexibleHeight = 1; // only it grows
    s.layout->SetDirty();
    s.host.Step();
    ExpectPlaced(s.container, *s.children[1], {10, 85, 270, 60}, "second, not expanded");
    ExpectPlaced(s.container, *s.children[2], {10, 150, 270, 310}, "third, flexible");
}

TEST(LayoutGroup, InactiveChildrenAreSkipped) {
    Row3 s(true, {300, 500});
    s.children[1]->SetActive(false);
    s.host.Step();
    // Neither the hidden child's 60 nor its gap of 5 is counted, so the third moves up by 65, from
    // 150 to 85.
    ExpectPlaced(s.container, *s.children[2], {10, 85, 120, 40}, "third moves up");
    s.children[1]->SetActive(true);
    s.host.Step();
    ExpectPlaced(s.container, *s.children[2], {10, 150, 120, 40}, "third back");
}

// The nudge of 7 is the marker: while it is still there the group has not run, and once it is gone
// the group has placed the child again. Centred, the first child belongs at 10 + (270 - 100) / 2 =
// 95, so 102 means it was left alone.
TEST(LayoutGroup, ItLaysOutAgainOnlyWhenSomethingChanged) {
    Row3 s(true, {300, 500});
    s.layout->childAlignment = ChildAlignment::UpperCenter;
    s.host.Step();
    GameObject& first = *s.children[0];
    first.Rect().anchoredPosition.x += 7; // moved by hand: left alone while nothing changes
    s.host.Step(3);
    EXPECT_NEAR(PlacedIn(s.container, first).x, 102, 0.01f);

    // A new child is enough to start a layout. It goes last in the column, so the first child's
    // proper place is still 95.
    s.Box("Fourth", s.container.GetTransform(), {10, 10});
    s.host.Step();
    EXPECT_NEAR(PlacedIn(s.container, first).x, 95, 0.01f);

    first.Rect().anchoredPosition.x += 7;
    s.container.Rect().SetSize({400, 500}); // its own size changed
    s.host.Step();
    // The inner width is now 400 - 30 = 370, so the centre moves: 10 + (370 - 100) / 2 = 145.
    EXPECT_NEAR(PlacedIn(s.container, first).x, 145, 0.01f);

    first.Rect().anchoredPosition.x += 7;
    s.layout->spacing = 10; // a setting changed
    s.host.Step();
    EXPECT_NEAR(PlacedIn(s.container, first).x, 145, 0.01f);
    EXPECT_NEAR(PlacedIn(s.container, *s.children[1]).y, 90, 0.01f);
}

TEST(LayoutGroup, LayoutNowPlacesChildrenAddedThisFrame) {
    Row3 s(false, {500, 300});
    s.host.Step();
    GameObject& added = s.Box("Added", s.container.GetTransform(), {50, 50});
    // No frame is stepped after the child is added, so its place can come from this call alone: 10
    // + 100 + 5 + 80 + 5 + 120 + 5 = 325.
    s.layout->LayoutNow();
    ExpectPlaced(s.container, added, {325, 30, 50, 50}, "added last");
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    ChildAlignment alignment;
    Vector2 size;
    Placed first, last; // the first and the seventh of seven cells
};

// With three columns the seventh cell stands alone in the third row, at 2 x (80 + 5) = 170.
// Centring moves the grid as one block of 320 x 250, by 40 and 75, so the short last row still
// starts at the block's left edge. A width of 250 holds two columns, which puts the seventh cell
// in the fourth row, at 3 x 85 = 255.
TEST(LayoutGroup, AGridFillsRowsFromTheUpperLeft) {
    using Constraint = GridLayoutGroup::Constraint;
    const GridCase cases[] = {
        {"three fixed columns",
         Constraint::FixedColumnCount,
         ChildAlignment::UpperLeft,
         {400, 400},
         {0, 0, 100, 80},
         {0, 170, 100, 80}},
        {"three fixed columns, centred",
         Constraint::FixedColumnCount,
         ChildAlignment::MiddleCenter,
         {400, 400},
         {40, 75, 100, 80},
         {40, 245, 100, 80}},
        {"as many as fit in 340",
         Constraint::Flexible,
         ChildAlignment::UpperLeft,
         {340, 400},
         {0, 0, 100, 80},
         {0, 170, 100, 80}},
        {"as many as fit in 250",
         Constraint::Flexible,
         ChildAlignment::UpperLeft,
         {250, 400},
         {0, 0, 100, 80},
         {0, 255, 100, 80}},
    };
    for (const GridCase& c : cases) {
        UiScene s;
        GameObject& container = s.Box("Grid", s.canvas.GetTransform(), c.size);
        std::vector<GameObject*> cells;
        for (int i = 0; i < 7; ++i)
            cells.push_back(&s.Box("Cell", container.GetTransform(), {30, 30}));
        auto& grid = container.AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 80};
        grid.spacing = {10, 5};
        grid.constraint = c.constraint;
        // Set for the flexible cases as well, where it has no say: the 250 wide grid gets two
        // columns.
        grid.constraintCount = 3;
        grid.childAlignment = c.alignment;
        s.host.Step();
        ExpectPlaced(container, *cells.front(), c.first, std::string(c.name) + ", first");
        ExpectPlaced(container, *cells.back(), c.last, std::string(c.name) + ", last");
    }
}

TEST(LayoutGroup, AFlexibleGridCountsTheColumnsItsWidthHolds) {
    // Widths on both sides of each step. Two columns need 100 + 10 + 100 = 210 and three need 320,
    // with no gap after the last. A width of 5 holds no whole cell but still counts as one column,
    // so there is always a column to fill.
    const std::pair<float, int> cases[] = {{5, 1},   {209, 1}, {210, 2},
                                           {319, 2}, {320, 3}, {1000, 9}};
    for (auto [width, columns] : cases) {
        UiScene s;
        GameObject& container = s.Box("Grid", s.canvas.GetTransform(), {width, 100});
        auto& grid = container.AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 80};
        grid.spacing = {10, 5};
        EXPECT_EQ(grid.ColumnCount(), columns) << width;
    }
}

TEST(LayoutGroup, AFittedContentGrowsAndShrinksWithItsChildren) {
    Row3 s(true, {300, 10});
    auto& rect = s.container.Rect();
    // The pivot is on the top edge, so the container grows downwards and its top stays in place.
    rect.pivot = {0.5f, 1};
    auto& fitter = s.container.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = Fit::PreferredSize;
    s.host.Step();
    EXPECT_FLOAT_EQ(rect.Size().y, 230); // 70 padding, 150 children, 10 spacing
    s.Box("Fourth", s.container.GetTransform(), {60, 100});
    s.host.Step();
    // The new child adds its 100 and one more gap of 5. Hiding the second child below takes off 60
    // + 5, which gives 270.
    EXPECT_FLOAT_EQ(rect.Size().y, 335);
    s.children[1]->SetActive(false);
    s.host.Step();
    EXPECT_FLOAT_EQ(rect.Size().y, 270);
    EXPECT_FLOAT_EQ(rect.Size().x, 300);
    fitter.horizontalFit = Fit::PreferredSize;
    s.layout->SetDirty();
    s.host.Step();
    EXPECT_FLOAT_EQ(rect.Size().x, 150); // the widest child and the side padding
}

TEST(LayoutGroup, AFittedGridGrowsByRows) {
    UiScene s;
    GameObject& container = s.Box("Grid", s.canvas.GetTransform(), {330, 10});
    auto& grid = container.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 5};
    container.AddComponent<ContentSizeFitter>().verticalFit = Fit::PreferredSize;
    for (int i = 0; i < 7; ++i)
        s.Box("Cell", container.GetTransform(), {30, 30});
    s.host.Step();
    // Three columns fit in 330, so seven cells make three rows: 3 x 80 + 2 x 5 = 250. Ten cells
    // make a fourth row, with one more cell height and gap: 335.
    EXPECT_FLOAT_EQ(container.Rect().Size().y, 250);
    for (int i = 0; i < 3; ++i)
        s.Box("Cell", container.GetTransform(), {30, 30});
    s.host.Step();
    EXPECT_FLOAT_EQ(container.Rect().Size().y, 335);
}

TEST(LayoutGroup, ANestedGroupThatGrowsPushesItsSiblingsInTheSameFrame) {
    UiScene s;
    GameObject& list = s.Box("List", s.canvas.GetTransform(), {400, 600});
    list.AddComponent<engine::VerticalLayoutGroup>().spacing = 10;
    GameObject* rows[2];
    // A reference to the pointer, so the loop fills the rows array itself.
    for (GameObject*& row : rows) {
        row = &s.Box("Row", list.GetTransform(), {10, 10});
        row->AddComponent<engine::HorizontalLayoutGroup>();
        auto& fit = row->AddComponent<ContentSizeFitter>();
        fit.horizontalFit = fit.verticalFit = Fit::PreferredSize;
        s.Box("Item", row->GetTransform(), {50, 50});
    }
    s.host.Step();
    ExpectPlaced(list, *rows[1], {0, 60, 50, 50}, "second row");
    s.Box("Tall", rows[0]->GetTransform(), {50, 100});
    // One step has to do both jobs: the first row must take its new size before the list places
    // the second. If the list went first, the second row would stay at 60 for a frame instead of
    // moving to 100 + 10 = 110.
    s.host.Step();
    ExpectPlaced(list, *rows[0], {0, 0, 100, 100}, "first row grown");
    ExpectPlaced(list, *rows[1], {0, 110, 50, 50}, "second row pushed down");
}

} // namespace
} // namespace hex::testing
