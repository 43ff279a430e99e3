/*
 * Builds the game screen's object tree in code and hands back its UIGame component. BuildUIGame
 * registers the piece templates, makes an inactive screen, then adds board, title, buttons, tray
 * and hand guide in drawing order, since a later sibling is painted over an earlier one. Small
 * helpers produce labels, buttons and board cells, and CellPosition alone decides where a grid
 * position lies. Board and tray are placed at their hidden positions, to be slid in later. The
 * UIGame component comes last, when the objects its handles point to exist.
 */
#include "core/GameLayouts.h"
#include "core/UIBlock.h"
#include "core/UIBlockBoardControl.h"
#include "core/UIGame.h"
#include "core/UIHandGuide.h"
#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/LayoutKit.h"

#include <string>

namespace hex::core {

namespace {

using engine::GameObject;
using engine::Vector2;

// Board geometry: cells at scale 0.9 step 70.2 across and 81.9 down, odd columns half a
// row higher; the first row's centres sit this far below the board's top edge.
constexpr float kCellScale = 0.9f;
// Both steps already include the 0.9 scale (78 and 91 before scaling), so a change of kCellScale
// needs new steps here too.
constexpr float kColumnStep = 70.2f;
constexpr float kRowStep = 81.9f;
constexpr float kTopMargin = 56;
constexpr Vector2 kBoardSize{720, 560};
// The tray's upper-left corner, from the canvas centre.
constexpr Vector2 kTrayShown{-350, -205};
// Same x as the shown place, 760 lower. The screen's bottom edge is at -640, so a tray whose top
// is at -965 is wholly out of view.
constexpr Vector2 kTrayHidden{-350, -965};
// Cells drawn of the piece the hand guide carries; the first level's pieces have fewer.
constexpr int kHandGuideCells = 12;

using ui::layout::Node;
using ui::layout::Picture;

// Text takes no pointer hits, so a label lying on a button, such as the hint count, does not catch
// the press meant for what is under it.
engine::Text& Label(engine::Engine& e, engine::Transform& parent, const char* name, Vector2 at,
                    Vector2 size, int fontSize) {
    GameObject& o = Node(e, parent, name, at, size);
    auto& text = o.AddComponent<engine::Text>();
    text.style.fontSize = fontSize;
    text.style.bold = true;
    text.raycastTarget = false;
    return text;
}

// The picture is made a raycast target because the button gets its presses through it. Picture
// must have added an Image, as the result is used unchecked.
engine::Button& RoundButton(engine::Engine& e, engine::Transform& parent, const char* name,
                            const char* sprite, Vector2 at) {
    GameObject& o = Picture(e, parent, name, sprite, at, {104, 104});
    o.GetComponent<engine::Image>()->raycastTarget = true;
    return o.AddComponent<engine::Button>();
}

// Columns and rows count from 1, column 5 is the middle one, and y runs downwards from the layer's
// top edge. Even columns sit half a row lower: column 5, row 1 gives (0, -56), while column 4, row
// 2 gives x = -70.2 and y = -56 - 81.9 - 40.95 = -178.85.
Vector2 CellPosition(int column, int row) {
    const float lowered = column % 2 == 0 ? kRowStep / 2 : 0;
    return {static_cast<float>(column - 5) * kColumnStep,
            -kTopMargin - static_cast<float>(row - 1) * kRowStep - lowered};
}

// One of the board's three layers: a child per grid position named Block<column>_<row>.
GameObject& BoardLayer(engine::Engine& e, GameObject& board, const char* name) {
    // The layer fills the board, so cells anchored to a layer's top line up across all three
    // layers.
    GameObject& layer = e.GetScene().CreateGameObject(name, &board.GetTransform());
    layer.Rect().Fill();
    return layer;
}

GameObject& LayerCell(engine::Engine& e, GameObject& layer, int column, int row, Vector2 size) {
    const std::string name = "Block" + std::to_string(column) + "_" + std::to_string(row);
    GameObject& cell = e.GetScene().CreateGameObject(name, &layer.GetTransform());
    // Anchored to the middle of the top edge, the origin that CellPosition measures from.
    cell.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    cell.Rect().anchoredPosition = CellPosition(column, row);
    cell.Rect().SetSize(size);
    cell.GetTransform().SetLocalScale({kCellScale, kCellScale, 1});
    return cell;
}

// Makes three objects for each grid position, one in each layer at the same place. The layers are
// created from back to front: below, center, then the block cells.
UIBlockBoardControl& BuildBoard(engine::Engine& e, engine::Transform& screen) {
    GameObject& board = Node(e, screen, "Board", {0, UIBlockBoardControl::kHiddenY}, kBoardSize);
    // With the pivot on the top edge, the board's y is that of its top, which is what kHiddenY
    // sets.
    board.Rect().pivot = {0.5f, 1};
    GameObject& below = BoardLayer(e, board, "BgBelow");
    GameObject& center = BoardLayer(e, board, "BgCenter");
    GameObject& cells = BoardLayer(e, board, "Blocks");
    // Both sprites must be in the library before the screen is built, because the loop reads their
    // sizes directly.
    const engine::Sprite* belowSprite = e.GetSprites().Get("UI", "g_board_cell_below");
    const engine::Sprite* centerSprite = e.GetSprites().Get("UI", "g_board_cell_center");
    for (int c = 1; c <= UIBlockBoardControl::kColumns; ++c)
        for (int r = 1; r <= UIBlockBoardControl::kRows; ++r) {
            auto& belowImage =
                LayerCell(e, below, c, r, belowSprite->size).AddComponent<engine::Image>();
            belowImage.sprite = belowSprite;
            belowImage.raycastTarget = false;
            auto& centerImage =
                LayerCell(e, center, c, r, centerSprite->size).AddComponent<engine::Image>();
            centerImage.sprite = centerSprite;
            centerImage.raycastTarget = false;
            BuildBlockCell(LayerCell(e, cells, c, r, {106, 96}));
        }
    auto& control = board.AddComponent<UIBlockBoardControl>();
    control.blockGroup = &cells;
    control.blockGroupBgBelow = &below;
    control.blockGroupBgCenter = &center;
    return control;
}

} // namespace

UIGame& BuildUIGame(engine::Engine& e, engine::Transform& canvas) {
    RegisterUIBlockTemplate(e);
    RegisterUIBlockContainerTemplate(e);

    GameObject& screen = e.GetScene().CreateGameObject("UIGame", &canvas);
    // Asleep until shown, so the game screen wakes with every reference in place.
    screen.SetActive(false);
    screen.Rect().Fill();
    engine::Transform& root = screen.GetTransform();
    Picture(e, root, "Background", "g_screen_bg", {0, 0}, {720, 1280});

    // Drawn first, so that sliding in and out it passes below the title and the buttons.
    UIBlockBoardControl& board = BuildBoard(e, root);

    GameObject& ribbon = Picture(e, root, "TitleRibbon", "g_title_ribbon", {0, 558}, {480, 110});
    engine::Text& title = Label(e, ribbon.GetTransform(), "LevelName", {0, 6}, {400, 60}, 38);

    // RoundButton always makes 104 by 104 buttons, so the 80 by 80 arrow is put together by hand
    // in the same way.
    GameObject& back = Picture(e, root, "Back", "g_back", {-310, 558}, {80, 80});
    back.GetComponent<engine::Image>()->raycastTarget = true;
    engine::Button& backButton = back.AddComponent<engine::Button>();
    engine::Button& option = RoundButton(e, root, "mBtnOption", "g_btn_options", {-294, 444});
    // Centres 106 apart with buttons 104 wide leave a gap of 2 beside the options button.
    engine::Button& restart = RoundButton(e, root, "mBtnReStart", "g_btn_restart", {-188, 444});
    // The hint button shakes inside its anchor, so its own rest position is (0, 0).
    GameObject& hintAnchor = Node(e, root, "HintAnchor", {294, 444}, {104, 104});
    engine::Button& hint =
        RoundButton(e, hintAnchor.GetTransform(), "mBtnHitTip", "g_btn_hint", {0, 0});
    GameObject& number =
        Picture(e, hint.GetTransform(), "TipNumber", "g_badge_number", {38, 38}, {44, 44});
    engine::Text& count = Label(e, number.GetTransform(), "TipNum", {0, 1}, {44, 40}, 26);
    GameObject& add = Picture(e, hint.GetTransform(), "TipAdd", "g_badge_add", {38, 38}, {44, 44});
    // Both badges occupy the same spot on the hint button, so only one may be visible; the number
    // is the one shown at first.
    add.SetActive(false);

    // The panel slides with the pieces, so that they never show outside it; drawn last, so
    // that a dragged piece passes over everything.
    GameObject& trayGroup = Node(e, root, "TrayGroup", kTrayHidden, {700, 300});
    trayGroup.Rect().pivot = {0, 1};
    // Centred on the 700 by 300 group, the panel reaches 8 past it at each side and 12 at top and
    // bottom.
    Picture(e, trayGroup.GetTransform(), "TrayPanel", "g_tray_panel", {0, 0}, {716, 324});
    GameObject& tray = Node(e, trayGroup.GetTransform(), "Tray", {0, 0}, {700, 300});
    // Pivot and anchors are both the upper-left corner, so offset (0, 0) puts the tray's corner
    // exactly on the group's corner.
    tray.Rect().pivot = {0, 1};
    tray.Rect().SetAnchors({0, 1}, {0, 1});
    // The animation sits on the group, not on the tray, so one tween moves panel and pieces
    // together to kTrayShown.
    auto& trayAnim = trayGroup.AddComponent<engine::TweenAnimation>();
    trayAnim.kind = engine::TweenAnimation::Kind::AnchorPos;
    trayAnim.endValue = engine::Vector3(kTrayShown);
    trayAnim.duration = 0.5f;
    trayAnim.ease = engine::Ease::OutCubic;

    // Above the tray, so that it is seen over the piece it drags.
    GameObject& guide = Node(e, root, "HandGuide", {0, 0}, {720, 1280});
    auto& handGuide = guide.AddComponent<UIHandGuide>();
    // The ghost cells are made once and kept hidden. A carried piece can show at most
    // kHandGuideCells of them.
    for (int i = 0; i < kHandGuideCells; ++i) {
        GameObject& ghost =
            Picture(e, guide.GetTransform(), "Carried", "g_block_pink_medium", {0, 0}, {106, 96});
        ghost.SetActive(false);
        handGuide.mGhostCells.push_back(ghost.GetComponent<engine::Image>());
    }
    // Created after the ghost cells, so that the hand is drawn over the piece it carries.
    GameObject& hand = Picture(e, guide.GetTransform(), "Hand", "g_hand", {0, 0}, {96, 120});
    hand.SetActive(false);
    handGuide.mHand = hand.GetComponent<engine::Image>();

    auto& game = screen.AddComponent<UIGame>();
    game.mHandGuide = &handGuide;
    game.mContainerAnim = &trayAnim;
    game.mBlockBoardControl = &board;
    // This is the inner tray, while mContainerAnim belongs to the group around it.
    game.uiBlockContainerBoard = &tray;
    game.uiLevelName = &title;
    game.uiLevelTipNum = &count;
    game.mTipNumber = &number;
    game.mTipAdd = &add;
    game.mBtnOption = &option;
    game.mBtnReStart = &restart;
    game.mBtnHitTip = &hint;
    game.mBtnBack = &backButton;
    return game;
}

} // namespace hex::core
