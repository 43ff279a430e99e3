/*
 * Answers questions about the press from one of two sources, chosen anew on each call: the primary
 * mouse button in an editor run, otherwise the first touch. It keeps no state, so the answers
 * follow the Input object of the current frame.
 */
#include "core/PointerInput.h"

#include "platform/engine/input/Input.h"
#include "ui/UIControl.h"

namespace hex::core {

namespace {
// Without a UIControl this is false, so touches are read until one exists.
bool Editor() {
    const ui::UIControl* control = ui::UIControl::gUIControl;
    return control && control->deviceType == Define::DeviceType::editor;
}
} // namespace

bool PointerInput::Held(const engine::Input& input) {
    return Editor() ? input.GetMouseButton(0) : input.TouchCount() > 0;
}

engine::Vector2 PointerInput::Position(const engine::Input& input) {
    // With no touch the result is the zero point, which is also a real screen position; ask Held()
    // first to tell them apart.
    if (Editor())
        return input.MousePosition();
    return input.TouchCount() > 0 ? input.GetTouch(0).position : engine::Vector2{};
}

bool PointerInput::FromMouse(const engine::Input& input) {
    if (Editor())
        return true;
    return input.TouchCount() > 0 && input.GetTouch(0).fingerId == engine::Input::kMouseFinger;
}

bool PointerInput::Released(const engine::Input& input) {
    if (Editor())
        return input.GetMouseButtonUp(0);
    // The first touch may be read only when there is one. In the frame where it ends it is still
    // counted, so Held() and Released() are both true then.
    if (input.TouchCount() == 0)
        return false;
    const engine::TouchPhase phase = input.GetTouch(0).phase;
    // Only Ended counts as letting go; a touch in another phase, such as a cancelled one, does
    // not.
    return phase == engine::TouchPhase::Ended;
}

} // namespace hex::core
