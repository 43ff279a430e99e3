#pragma once

#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/FocusTarget.h"
#include "platform/engine/ui/Graphic.h"

namespace hex::engine {

// What buttons and toggles share: whether they take the pointer, and a tint of their target
// graphic while pressed or not interactable. The tint is taken off again only if nobody
// changed the graphic's colour meanwhile (a tween, the game). With the keyboard focus on it,
// Enter and Space click it.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public FocusTarget {
public:
    // Defaults to the Image (any graphic) on the same object.
    Handle<Graphic> targetGraphic;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

    bool CanFocus() const override { return IsActiveAndEnabled() && IsInteractable(); }
    bool OnFocusKey(Key key) override;

protected:
    Selectable() = default;
    // Settings only: a copy is neither pressed nor tinted.
    Selectable(const Selectable& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();
    void RemoveTint();

    bool interactable = true;
    bool pressed = false;
    Handle<Graphic> tinted; // the graphic that carries the tint now
    Color untintedColor;
    Color tintColor;
};

} // namespace hex::engine
