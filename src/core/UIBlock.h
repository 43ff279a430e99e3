#pragma once

#include "data/Define.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/motion/TweenAnimation.h"

#include <string>

namespace hex::engine {
class CircleCollider2D;
class GameObject;
class Image;
class Transform;
} // namespace hex::engine

namespace hex::core {

class UIBlockContainer;

// One hexagonal cell: a board cell (one of the 54 of the board) or a cell of a piece. It
// shows its colour, lock, dark outline or the preview of a piece over it, and its trigger
// circle tells a dragged piece cell which free board cell lies under it.
class UIBlock : public engine::Cloneable<UIBlock>, public engine::PointerDownHandler {
public:
    static constexpr const char* kTemplate = "Prefabs/UIBlock";
    static constexpr const char* kBorderSprite = "g_block_border_medium";
    static constexpr engine::Color kDarkTint{0.024f, 0.046f, 0.11f, 1};
    // Collider radii in the cell's own units.
    static constexpr float kCreatedRadius = 41;
    static constexpr float kBoardRadius = 2;
    static constexpr float kPieceRestRadius = 0;
    static constexpr float kEnlargedRadius = 45;

    Define::BlockType mType = Define::BlockType::board;
    engine::Handle<engine::TweenAnimation> mAniFall;
    engine::Handle<engine::TweenAnimation> mAniRotate;
    int id = 0;
    int columnIndex = 0;
    int rowIndex = 0;
    Define::BlockState mState = Define::BlockState::unFilled;
    const engine::Sprite* mSprit = nullptr;
    engine::Handle<engine::GameObject> uiBlockBgBelow;
    engine::Handle<engine::GameObject> uiBlockBgCenter;
    engine::Handle<UIBlock> matchBlock;
    engine::Handle<UIBlockContainer> uiBlockContainer;
    engine::Handle<engine::GameObject> mCloneBg;
    // The lit ring around a free board cell while a dragged piece fits over it: larger than
    // the cell, so it shows around the piece that covers the cell.
    engine::Handle<engine::GameObject> previewRing;
    bool mTip = false;
    bool canRotate = false;
    int leftOrRight = 0;
    float horizontalPresent = 0;
    float verticalPresent = 0;

    UIBlock() = default;
    UIBlock(const UIBlock&) = default;

    static UIBlock* Create(engine::Transform& parent, const std::string& name, float localscale);
    // The colour table's sprite name for a piece id; "" beyond it.
    static const char* ColorSpriteName(int id);

    void SetBlockState(Define::BlockType type, int blockId, int columnindex, int rowindex);
    void ShowColorImg(bool isfilled, float alpha);
    void ShowBlackImg();
    void ShowWinBlackImg();
    void ShowMatchShadowImg(const engine::Sprite* sprit);
    void ShowMatchImg(const engine::Sprite* sprit);
    void CloneBorderBg();
    void EnlargeCollider();
    void ShrinkCollider();
    void SetColliderRadius(float radius);
    void RotateAndFall();
    void RotateBack(float rotation);

    void OnPointerDown(engine::PointerEventData& data) override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEndOfFrame() override;
    void OnTriggerStay(engine::Collider2D& other) override;
    void OnTriggerExit(engine::Collider2D& other) override;

private:
    void Show(const engine::Sprite* sprite, engine::Color color);
    // The board cell `other` belongs to when this is a piece cell and it is a free board cell.
    UIBlock* FreeBoardCellOf(engine::Collider2D& other) const;
};

} // namespace hex::core
