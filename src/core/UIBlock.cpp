/*
 * Runs one hexagon cell, which is either part of a piece or part of the board, as mType says. The
 * id picks its picture: negative for no cell, 0 for a lock, above that a colour. Piece cells note
 * the free board cell they touch through the trigger callbacks, and a press on a board cell picks
 * up the piece linked to it. The filled state ties these together: filled board cells are not
 * offered as matches, so lifting a piece has to free them again. SetBlockState comes first, since
 * drawing, collider size and matching depend on what it sets.
 */
#include "core/UIBlock.h"

#include "core/PointerInput.h"
#include "core/UIBlockContainer.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "ui/UIControl.h"

#include <array>

namespace hex::core {

namespace {

// Indexed by block id, so the order is part of the level data's meaning: entry 0 is the lock, 1 to
// 12 the colours.
constexpr std::array<const char*, 13> kColorSprites = {
    "g_block_lock_medium",     "g_block_pink_medium",       "g_block_yellow_medium",
    "g_block_darkblue_medium", "g_block_green_medium",      "g_block_brown_medium",
    "g_block_blue_medium",     "g_block_purple_medium",     "g_block_lightgreen_medium",
    "g_block_orange_medium",   "g_block_purpleblue_medium", "g_block_red_medium",
    "g_block_cyan_medium"};

constexpr engine::Color kShadowTint{1, 1, 1, 0.65f};

} // namespace

// Ids outside the table, such as -1 or 13, give an empty name instead of reading past its ends.
const char* UIBlock::ColorSpriteName(int blockId) {
    return blockId >= 0 && blockId < static_cast<int>(kColorSprites.size())
               ? kColorSprites[static_cast<std::size_t>(blockId)]
               : "";
}

UIBlock* UIBlock::Create(engine::Transform& parent, const std::string& name, float localscale) {
    engine::Engine& engine = parent.GetGameObject().GetScene().GetEngine();
    engine::GameObject* object = engine.GetTemplates().Instantiate(kTemplate, &parent);
    // Nothing was instantiated, for instance because the template is not registered; callers must
    // be ready for null.
    if (!object)
        return nullptr;
    object->GetTransform().SetLocalScale({localscale, localscale, localscale});
    object->GetTransform().SetLocalPosition({0, 0, 0});
    object->SetName(name);
    UIBlock* block = object->GetComponent<UIBlock>();
    block->SetColliderRadius(kCreatedRadius);
    // Otherwise OnEndOfFrame would start the win fall on a new cell.
    block->canRotate = false;
    return block;
}

// A copied cell's handles must lead to the parts of its own copy, not to those of the original, so
// a new handle field needs a line here too.
void UIBlock::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mAniFall);
    map.Remap(mAniRotate);
    map.Remap(uiBlockBgBelow);
    map.Remap(uiBlockBgCenter);
    map.Remap(matchBlock);
    map.Remap(uiBlockContainer);
    map.Remap(mCloneBg);
}

// Drawn once per cell and used by RotateAndFall, so that the cells of one board scatter instead of
// falling along the same curve.
void UIBlock::Awake() {
    engine::Random& random = GetEngine().GetRandom();
    horizontalPresent = random.Range(0.1f, 0.9f);
    verticalPresent = random.Range(0.5f, 1.0f);
}

void UIBlock::SetBlockState(Define::BlockType type, int blockId, int columnindex, int rowindex) {
    mType = type;
    id = blockId;
    columnIndex = columnindex;
    rowIndex = rowindex;
    mTip = false;
    // A negative id hides the cell and its backgrounds below. The reverse is not done: a cell
    // hidden earlier stays hidden when it gets a valid id here.
    if (id >= 0)
        return;
    GetGameObject().SetActive(false);
    if (engine::GameObject* below = uiBlockBgBelow.Get())
        below->SetActive(false);
    if (engine::GameObject* center = uiBlockBgCenter.Get())
        center->SetActive(false);
}

void UIBlock::Show(const engine::Sprite* sprite, engine::Color color) {
    if (auto* image = GetGameObject().GetComponent<engine::Image>()) {
        image->sprite = sprite;
        image->color = color;
    }
}

void UIBlock::ShowColorImg(bool isfilled, float alpha) {
    if (id < 0)
        return;
    // When the sprite is not found, mSprit keeps the previous picture and that one is shown.
    if (const engine::Sprite* sprite = GetEngine().GetSprites().Get("UI", ColorSpriteName(id)))
        mSprit = sprite;
    Show(mSprit, {1, 1, 1, alpha});
    // The state is only ever raised here: passing false leaves a filled cell filled.
    if (isfilled)
        mState = Define::BlockState::isFilled;
}

void UIBlock::ShowBlackImg() {
    // A cell marked as a tip keeps its tip colour and its state.
    if (mTip)
        return;
    ShowWinBlackImg();
    // A lock counts as filled from the start, so no piece cell can match it; a playable cell
    // becomes free.
    if (id == 0)
        mState = Define::BlockState::isFilled;
    else if (id > 0)
        mState = Define::BlockState::unFilled;
}

// Draws the empty look without touching mState and without regard to mTip, which ShowBlackImg
// handles around it.
void UIBlock::ShowWinBlackImg() {
    if (id == 0) {
        mSprit = GetEngine().GetSprites().Get("UI", kColorSprites[0]);
        Show(mSprit, engine::Color::White());
    } else if (id > 0) {
        mSprit = GetEngine().GetSprites().Get("UI", kBorderSprite);
        Show(mSprit, kDarkTint);
    }
}

// Leaves mSprit and mState alone, so a preview of a piece over the board does not change what the
// cell itself holds.
void UIBlock::ShowMatchShadowImg(const engine::Sprite* sprit) {
    Show(sprit, kShadowTint);
}

void UIBlock::ShowMatchImg(const engine::Sprite* sprit) {
    Show(sprit, engine::Color::White());
}

void UIBlock::CloneBorderBg() {
    // One border per cell: while the first copy exists, further calls do nothing.
    if (mCloneBg)
        return;
    engine::GameObject& self = GetGameObject();
    engine::GameObject& copy = GetScene().Instantiate(self, self.GetTransform().Parent());
    copy.Rect().SetSize({106, 96});
    // Earlier siblings are drawn first, so the border lies behind the cells.
    copy.GetTransform().SetAsFirstSibling();
    if (auto* image = copy.GetComponent<engine::Image>()) {
        image->sprite = GetEngine().GetSprites().Get("UI", kBorderSprite);
        image->color = engine::Color::White();
    }
    // The copy is only a picture. Its collider and UIBlock are removed, or it would take part in
    // matching and presses like a real cell.
    if (auto* collider = copy.GetComponent<engine::CircleCollider2D>())
        GetScene().Destroy(*collider);
    if (auto* block = copy.GetComponent<UIBlock>())
        GetScene().Destroy(*block);
    mCloneBg = &copy;
}

void UIBlock::SetColliderRadius(float radius) {
    if (auto* collider = GetGameObject().GetComponent<engine::CircleCollider2D>())
        collider->radius = radius;
}

void UIBlock::EnlargeCollider() {
    SetColliderRadius(kEnlargedRadius);
}

// The resting size depends on mType, so the type must be set before this is called.
void UIBlock::ShrinkCollider() {
    SetColliderRadius(mType == Define::BlockType::container ? kPieceRestRadius : kBoardRadius);
}

void UIBlock::RotateAndFall() {
    engine::TweenAnimation* fall = mAniFall.Get();
    engine::TweenAnimation* spin = mAniRotate.Get();
    // The fall needs both tweens; with one missing, neither starts.
    if (!fall || !spin)
        return;
    const engine::Vector3 p = GetTransform().LocalPosition();
    const float h = horizontalPresent;
    const float v = verticalPresent;
    const float d = static_cast<float>(leftOrRight);
    // From the cell's place up and sideways, then below the screen. From (0, 0) with h = 0.5, v =
    // 1 and d = 1 the points are (0, 0), (87.5, 100) and (247.5, -900); d = -1 mirrors them to the
    // left.
    fall->path = {
        p, {p.x + h * (d * 250) * 0.7f, p.y + v * 100, 0}, {p.x + h * (d * 450) * 1.1f, -900, 0}};
    // Enabling starts the tweens, so the path is set first.
    spin->SetEnabled(true);
    fall->SetEnabled(true);
}

void UIBlock::RotateBack(float rotation) {
    GetTransform().Rotate(-rotation);
}

void UIBlock::OnEndOfFrame() {
    // A tip is drawn again at each end of frame, over whatever the cell was given during the
    // frame. Passing false keeps it unfilled, so a piece can still be placed there.
    if (mState != Define::BlockState::isFilled && mTip)
        if (const ui::UIControl* control = ui::UIControl::gUIControl)
            ShowColorImg(false, control->mAlpha);
    if (canRotate) {
        RotateAndFall();
        // Cleared after one use, or the fall would start over from the cell's current place in the
        // next frame.
        canRotate = false;
    }
}

// The common filter of both trigger callbacks: this cell must belong to a piece and the other must
// be an unfilled board cell; other contacts give null.
UIBlock* UIBlock::FreeBoardCellOf(engine::Collider2D& other) const {
    if (mType != Define::BlockType::container)
        return nullptr;
    auto* block = other.GetGameObject().GetComponent<UIBlock>();
    if (!block || block->mType != Define::BlockType::board ||
        block->mState == Define::BlockState::isFilled)
        return nullptr;
    return block;
}

void UIBlock::OnTriggerStay(engine::Collider2D& other) {
    // When the cell touches several free board cells, the last one reported is the match.
    if (UIBlock* board = FreeBoardCellOf(other))
        matchBlock = board;
}

void UIBlock::OnTriggerExit(engine::Collider2D& other) {
    // Leaving one free cell clears the match even if it named another; a cell still touched sets
    // it again with its next stay call.
    if (FreeBoardCellOf(other))
        matchBlock.Reset();
}

void UIBlock::OnPointerDown(engine::PointerEventData&) {
    // A piece cell does nothing here: its piece takes the presses.
    if (mType != Define::BlockType::board)
        return;
    UIBlockContainer* piece = uiBlockContainer.Get();
    // An empty board cell has no piece linked to it, so a press there does nothing.
    if (!PointerInput::Held(GetEngine().GetInput()) || !piece)
        return;
    piece->SetWhiteBg(true);
    // The cells under the piece are freed before it moves; left filled, they would be refused as
    // matches and the piece could not go back to the same place.
    for (const auto& cell : piece->uiBlocksMatch)
        if (UIBlock* board = cell.Get())
            board->mState = Define::BlockState::unFilled;
    piece->canMove = true;
    piece->GetGameObject().SetActive(true);
    ui::UIControl::PlayAudioIfRunning("g_blockup");
}

} // namespace hex::core
