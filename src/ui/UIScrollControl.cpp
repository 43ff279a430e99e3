/*
 * Each frame Update reads the pointer, sorts a drag into a direction and, while no drag is
 * classified, eases the outer view towards the current page. scrollFlag switches between the two:
 * true while idle or undecided, false from classification until release. TurnPage picks the new
 * page and restarts the easing; Snap does the movement over the following frames. Nothing snaps
 * until setPageArray has filled the page positions. The second component only forwards drag events
 * to another scroll view.
 */
#include "ui/UIScrollControl.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/CloneMap.h"
#include "ui/dialog/UIDialog.h"

#include <algorithm>
#include <cmath>

namespace hex::ui {

namespace {

constexpr float kClassifyDistance = 10;

} // namespace

void UIScrollControl::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mHorizontalParentScrollRect);
    for (auto& list : mVerticalChildrenScrollRect)
        map.Remap(list);
}

// Fixes the axes for good: the outer view never scrolls vertically and the lists never
// horizontally. A one-way mScrollType also locks the other kind of view.
void UIScrollControl::Start() {
    if (engine::ScrollRect* outer = mHorizontalParentScrollRect.Get()) {
        outer->vertical = false;
        if (mScrollType == core::Define::ScrollType::vertical)
            outer->horizontal = false;
    }
    for (const auto& handle : mVerticalChildrenScrollRect)
        if (engine::ScrollRect* list = handle.Get()) {
            list->horizontal = false;
            if (mScrollType == core::Define::ScrollType::horizontal)
                list->vertical = false;
        }
    // The page starts at 1 when the pager is made; Start runs on the frame after the first
    // showing, when the screen has already chosen its starting page.
}

// Five pages give 0, 0.25, 0.5, 0.75 and 1. A single page is handled apart because pagenum - 1
// would divide by zero. The current page is left as it is.
void UIScrollControl::setPageArray(int pagenum) {
    pageNum = pagenum;
    horizontalPageArray.clear();
    for (int i = 0; i < pagenum; ++i)
        horizontalPageArray.push_back(
            pagenum > 1 ? static_cast<float>(i) / static_cast<float>(pagenum - 1) : 0.0f);
}

void UIScrollControl::MoveToTop() {
    for (const auto& handle : mVerticalChildrenScrollRect)
        if (engine::ScrollRect* list = handle.Get())
            list->SetVerticalNormalizedPosition(1);
}

// Pages count from 1, and steps past either end stay on the last valid page. The inner max keeps
// the clamp's bounds in order when there are no pages yet.
void UIScrollControl::TurnPage(int step) {
    horizontalMoveSpeed = 0.25f;
    currentPageIndex = std::clamp(currentPageIndex + step, 1, std::max(pageNum, 1));
    MoveToTop();
}

bool UIScrollControl::PointerHeld() const {
    const engine::Input& input = GetEngine().GetInput();
    return input.GetMouseButton(0) || input.TouchCount() > 0;
}

engine::Vector2 UIScrollControl::PointerPosition() const {
    const engine::Input& input = GetEngine().GetInput();
    return input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
}

// With no direction chosen both kinds of view are enabled, so either can follow the start of a
// drag; once it is classified, only the matching kind stays on.
void UIScrollControl::EnableViews() {
    const bool outer = scrollMode != Direction::vertical;
    const bool lists = scrollMode != Direction::horizontal;
    if (engine::ScrollRect* view = mHorizontalParentScrollRect.Get())
        view->SetEnabled(outer);
    for (const auto& handle : mVerticalChildrenScrollRect)
        if (engine::ScrollRect* list = handle.Get())
            list->SetEnabled(lists);
}

void UIScrollControl::Classify(engine::Vector2 pointer) {
    // The zero vector means "no drag started", so the first held frame records the starting point.
    if (beginDragPosition == engine::Vector2{0, 0})
        beginDragPosition = pointer;
    endDragPosition = pointer;
    const float dx = std::abs(endDragPosition.x - beginDragPosition.x);
    const float dy = std::abs(endDragPosition.y - beginDragPosition.y);
    const bool far = dx >= kClassifyDistance || dy >= kClassifyDistance;
    // From (100, 200) to (112, 205) dx is 12 and dy 5, so the drag is horizontal. An exact
    // diagonal matches neither branch and is measured again on the next frame.
    if (far && dx > dy) {
        scrollMode = Direction::horizontal;
        scrollFlag = false;
    } else if (far && dx < dy) {
        scrollMode = Direction::vertical;
        scrollFlag = false;
    }
    EnableViews();
}

void UIScrollControl::Release(engine::Vector2 pointer) {
    endDragPosition = pointer;
    if (scrollMode == Direction::vertical)
        verticalMoveSpeed = 0.855f;
    // Only the side counts, not the distance: ending left of the start goes one page forward,
    // otherwise one back. This must read both positions before they are reset below. A tap was
    // never classified, so it turns no page.
    if (scrollMode == Direction::horizontal)
        TurnPage(endDragPosition.x < beginDragPosition.x ? 1 : -1);
    scrollMode = Direction::none;
    scrollFlag = true;
    beginDragPosition = {0, 0};
    endDragPosition = {0, 0};
    EnableViews();
}

void UIScrollControl::Snap() {
    const float dt = GetEngine().GetTime().DeltaTime();
    // The speed is the share of the remaining distance covered this frame. After TurnPage it is
    // 0.25; with a frame of 0.05 s it becomes 0.3, so a view at 0 heading for 0.5 moves to 0.15.
    // Once it reaches 1 the view lands exactly on the page.
    if (horizontalMoveSpeed < 1)
        horizontalMoveSpeed += dt;
    if (engine::ScrollRect* view = mHorizontalParentScrollRect.Get()) {
        // The clamp needs at least one page position, which Update checks before calling.
        const auto page = static_cast<std::size_t>(
            std::clamp(currentPageIndex, 1, static_cast<int>(horizontalPageArray.size())) - 1);
        const float old = view->HorizontalNormalizedPosition();
        const float factor = std::clamp(horizontalMoveSpeed, 0.0f, 1.0f);
        view->SetHorizontalNormalizedPosition(old + (horizontalPageArray[page] - old) * factor);
    }
    // Release sets this to 0.855 after a vertical drag; it then falls with time to about 0.05, so
    // the current list's glide is braked harder and harder.
    if (verticalMoveSpeed > 0.05f)
        verticalMoveSpeed -= dt;
    const auto current = static_cast<std::size_t>(currentPageIndex - 1);
    if (current < mVerticalChildrenScrollRect.size())
        if (engine::ScrollRect* list = mVerticalChildrenScrollRect[current].Get())
            list->decelerationRate = verticalMoveSpeed;
}

void UIScrollControl::Update() {
    engine::Input& input = GetEngine().GetInput();
    // Release is tested first, so the frame that ends a drag can't classify it again.
    const bool released =
        input.GetMouseButtonUp(0) ||
        (input.TouchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Ended);
    if (released)
        Release(PointerPosition());
    else if (PointerHeld() && scrollFlag)
        Classify(PointerPosition());

    // Desktop: the wheel and the arrow keys, for the screen in front only.
    const engine::Vector2 wheel = input.WheelDelta();
    // Both arrows in the same frame cancel out, and a key takes precedence over the wheel.
    const int keys = (input.GetKeyDown(engine::Key::Right) ? 1 : 0) -
                     (input.GetKeyDown(engine::Key::Left) ? 1 : 0);
    const int notches = wheel.y < 0 || wheel.x > 0 ? 1 : wheel.y > 0 || wheel.x < 0 ? -1 : 0;
    if (keys != 0 || notches != 0) {
        const UIDialog* owner = GetGameObject().GetComponentInParent<UIDialog>();
        if (!owner || owner->IsTopmostDialog())
            TurnPage(keys != 0 ? keys : notches);
    }

    if (scrollFlag && !horizontalPageArray.empty())
        Snap();
}

void UIScrollEventSystemControl::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mParentScrollRect);
}

void UIScrollEventSystemControl::OnBeginDrag(engine::PointerEventData& data) {
    if (engine::ScrollRect* parent = mParentScrollRect.Get())
        parent->OnBeginDrag(data);
}

void UIScrollEventSystemControl::OnDrag(engine::PointerEventData& data) {
    if (engine::ScrollRect* parent = mParentScrollRect.Get())
        parent->OnDrag(data);
}

void UIScrollEventSystemControl::OnEndDrag(engine::PointerEventData& data) {
    if (engine::ScrollRect* parent = mParentScrollRect.Get())
        parent->OnEndDrag(data);
}

} // namespace hex::ui
