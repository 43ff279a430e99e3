#pragma once

#include "core/grid/HexCell.h"
#include "platform/engine/Math.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/FocusTarget.h"

#include <optional>
#include <vector>

namespace hex::engine {
class GameObject;
class Transform;
} // namespace hex::engine

namespace hex::core {

class PieceMotion;
class UIBlock;

// One piece: the board cells of one piece id rebuilt as a small group of cells that waits in
// the tray. Pressed, it follows the pointer at 1.8 times its size; let go, it snaps onto the
// board when each of its cells lies over its own free board cell, otherwise it flies back.
// In the rotate family a tap turns it by 60 degrees and only a longer movement drags it.
// With the keyboard focus on it, the arrows (and Q, E, A, D for the diagonals) lift it and
// move it a board cell at a time, R or Space turns it, Enter drops it.
class UIBlockContainer : public engine::Cloneable<UIBlockContainer>,
                         public engine::PointerDownHandler,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler,
                         public engine::FocusTarget {
public:
    static constexpr const char* kTemplate = "Prefabs/UIBlockContainer";
    static constexpr float kDragScale = 1.8f;
    // Pixels a rotate-family press must move, in x or y, to become a drag.
    static constexpr float kDragDistance = 85;

    engine::Handle<engine::GameObject> mImg;
    int containerWidth = 0;
    int containerHeight = 0;
    int containerBlockColumnNum = 0;
    int containerBlockRowNum = 0;
    std::vector<engine::Handle<UIBlock>> uiBlocksBoardList;
    std::vector<engine::Handle<UIBlock>> uiBlocksList;
    engine::Handle<engine::GameObject> mCloneBg;
    int id = 0;
    engine::Vector3 originalPosition;
    bool canMove = false;
    bool canRotate = false;
    bool isMatch = false;
    std::vector<engine::Handle<UIBlock>> uiBlocksMatch;
    bool colBeginWithZero = false;
    engine::Vector2 beginDragPosition;
    engine::Vector2 endDragPosition;
    // Where the piece was taken hold of: with a mouse the pressed point stays under the
    // pointer (offset from it in world units, at the scale it had then).
    bool grabbedByMouse = false;
    engine::Vector2 grabOffset;
    float grabScale = 1;
    // Held by the keys over the board, its first cell over this board cell.
    bool heldByKeys = false;
    grid::Cell keyCell;

    UIBlockContainer() = default;
    UIBlockContainer(const UIBlockContainer&) = default;

    // Builds a piece under `parent` from the board cells of one piece id, in board order.
    static UIBlockContainer* Creat(engine::Transform& parent,
                                   const std::vector<UIBlock*>& blockList);

    // Where a frame cell of local column n and row `row` sits in a piece of this size; `a` is
    // 0 when the top row reaches an odd board column, else 25.
    static engine::Vector2 PieceCellPosition(int n, int row, int a, bool colBeginWithZero,
                                             engine::Vector2 size);

    void ClickScaleAndMove(engine::Vector3 clickposition);
    void CheckMatch();
    void MatchOrGoback();
    void GoBackOriginalPosition();
    void SetWhiteBg(bool ison);
    void Rotate60();
    void RotatePro(float rotation);
    void RotateBack();
    // Notes how the pointer holds the piece; called when a press takes it.
    void Grab();

    // Takes it over the board by the keys, its first cell over `at` (the board's middle when
    // none); a placed piece is taken off its cells.
    void LiftByKeys(std::optional<grid::Cell> at = std::nullopt);

    bool CanFocus() const override;
    bool OnFocusKey(engine::Key key) override;
    void OnFocusLost() override;
    std::optional<engine::Rect> ReadingOrderArea() const override;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    PieceMotion* Motion();
    // Grown to the dragged size and drawn above the others; the lift plays once per pick-up.
    engine::Transform& RaiseToDrag();
    void Awake() override;
    // The drag cycle.
    void OnEndOfFrame() override;

private:
    // Puts the piece, held by the keys, with its first cell over a board cell.
    void PlaceByKeys(grid::Cell at);
    // The key-held piece's end of frame: the fit preview, and the drop once the overlaps of
    // its last move are known.
    void KeyFrame();

    bool dropWanted = false;
    int movedAtStep = 0;
};

} // namespace hex::core
