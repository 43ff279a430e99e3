/*
 * Tracks whether a widget is pressed or switched off and shows it by tinting a graphic. Pointer,
 * enable and interactable changes end in ShowState or RemoveTint, which share the remembered
 * graphic and its colours. Enter and Space go to the derived class's click handler.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"

namespace hex::engine {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

Selectable::Selectable(const Selectable& other)
    : Component(other), targetGraphic(other.targetGraphic), pressedColor(other.pressedColor),
      disabledColor(other.disabledColor), interactable(other.interactable) {}

void Selectable::OnEnable() {
    ShowState();
}

void Selectable::OnDisable() {
    pressed = false;
    RemoveTint();
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value)
        return;
    interactable = value;
    if (!value)
        pressed = false;
    // While inactive it carries no tint; OnEnable shows the state later.
    if (IsActiveAndEnabled())
        ShowState();
}

bool Selectable::IsInteractable() const {
    if (!interactable)
        return false;
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* group = t->GetGameObject().GetComponent<CanvasGroup>();
            group && group->IsEnabled() && !group->interactable)
            return false;
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    pressed = true;
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    if (!pressed)
        return;
    pressed = false;
    ShowState();
}

bool Selectable::OnFocusKey(Key key) {
    if (key != Key::Enter && key != Key::Space)
        return false;
    // Only a derived class that handles clicks, such as Toggle, can act on the key; otherwise
    // false reports it as unused.
    auto* clicked = dynamic_cast<PointerClickHandler*>(this);
    if (!clicked || !IsInteractable())
        return false;
    PointerEventData data;
    clicked->OnPointerClick(data);
    return true;
}

void Selectable::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
}

void Selectable::ShowState() {
    // The old tint comes off first so tints never stack: 0.78 over white would otherwise become
    // about 0.61 on a second call.
    RemoveTint();
    // Disabled wins over pressed, and only its own flag counts here, not the canvas groups.
    const Color* state = !interactable ? &disabledColor : (pressed ? &pressedColor : nullptr);
    if (!state)
        return;
    if (!targetGraphic)
        targetGraphic = GetGameObject().GetComponent<Graphic>();
    Graphic* target = targetGraphic.Get();
    if (!target)
        return;
    tinted = target;
    untintedColor = target->color;
    tintColor = Multiply(target->color, *state);
    target->color = tintColor;
}

void Selectable::RemoveTint() {
    if (Graphic* target = tinted.Get(); target && target->color == tintColor)
        target->color = untintedColor;
    // Forgotten even when the colour was changed by others, so a later call cannot restore an
    // outdated one.
    tinted.Reset();
}

} // namespace hex::engine
