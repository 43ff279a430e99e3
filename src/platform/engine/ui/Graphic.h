#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/Math.h"

namespace hex::engine {

class Renderer;
struct Quad;

// Something drawn in its object's rectangle: an image or a text. A raycast target also
// receives the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Draw(Renderer& renderer, const Quad& quad, float alpha) = 0;

protected:
    Graphic() : Component(Role::Graphic) {}
    Graphic(const Graphic&) = default;
};

// Multiplies the alpha of everything below it; can stop its subtree from taking the pointer.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    CanvasGroup() : Cloneable<CanvasGroup>(Role::CanvasGroup) {}
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Clips everything below it to its rectangle (scroll viewports, masks).
class RectMask : public Cloneable<RectMask> {
public:
    RectMask() : Cloneable<RectMask>(Role::RectMask) {}
};

} // namespace hex::engine
