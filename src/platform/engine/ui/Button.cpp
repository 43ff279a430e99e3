/*
 * Runs the click listeners while the button is active, enabled and interactable, and remaps them
 * for clones.
 */
#include "platform/engine/ui/Button.h"

namespace hex::engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

void Button::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    onClick.Remap(map);
}

} // namespace hex::engine
