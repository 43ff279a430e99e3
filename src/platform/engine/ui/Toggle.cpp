/*
 * Holds an on/off value and enables the checkmark graphic to match it.
 */
#include "platform/engine/ui/Toggle.h"

namespace hex::engine {

void Toggle::SetIsOn(bool value) {
    if (isOn == value)
        return;
    // The value and checkmark change before listeners run, so a listener reading IsOn sees the new
    // state. One that sets the same value again returns early instead of recursing.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!isOn);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    onValueChanged.Remap(map);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::Start() {
    ShowCheckmark();
} // the layout may set the checkmark after enabling

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = graphic.Get())
        checkmark->SetEnabled(isOn);
}

} // namespace hex::engine
