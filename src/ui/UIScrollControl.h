#pragma once

#include "data/Define.h"
#include "platform/engine/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/ScrollRect.h"

#include <vector>

namespace hex::ui {

// Snaps a horizontal scroll view to whole pages. Each drag is classified once it has moved
// 10 px one way: across pages (the outer view follows, the release side turns one page) or
// along a page (the page's list scrolls).
class UIScrollControl : public engine::Cloneable<UIScrollControl> {
public:
    enum class Direction { none = 0, vertical = 1, horizontal = 2 };

    Direction scrollMode = Direction::none;
    core::Define::ScrollType mScrollType = core::Define::ScrollType::both;
    engine::Handle<engine::ScrollRect> mHorizontalParentScrollRect;
    std::vector<engine::Handle<engine::ScrollRect>> mVerticalChildrenScrollRect;
    bool scrollFlag = true;
    std::vector<float> horizontalPageArray;
    int currentPageIndex = 1;
    engine::Vector2 beginDragPosition;
    engine::Vector2 endDragPosition;
    int pageNum = 0;
    float horizontalMoveSpeed = 0.25f;
    float verticalMoveSpeed = 0.855f;

    // Pages evenly spaced from 0 to 1; a single page sits at 0.
    void setPageArray(int pagenum);
    // Every page's list to its top.
    void MoveToTop();
    // Desktop: the wheel and the Left/Right keys turn pages too.
    void TurnPage(int step);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    void EnableViews();
    void Classify(engine::Vector2 pointer);
    void Release(engine::Vector2 pointer);
    void Snap();
    bool PointerHeld() const;
    engine::Vector2 PointerPosition() const;
};

// Hands the drags of an inner element on to an outer scroll view.
class UIScrollEventSystemControl : public engine::Cloneable<UIScrollEventSystemControl>,
                                   public engine::BeginDragHandler,
                                   public engine::DragHandler,
                                   public engine::EndDragHandler {
public:
    engine::Handle<engine::ScrollRect> mParentScrollRect;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace hex::ui
