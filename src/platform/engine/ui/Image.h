#pragma once

#include "platform/engine/ui/Graphic.h"

namespace hex::engine {

struct Sprite;

// A sprite stretched over the rectangle, tinted by its colour. Without a sprite it draws
// a plain rectangle of its colour, or nothing when `fillWithoutSprite` is off.
class Image : public Cloneable<Image, Graphic> {
public:
    const Sprite* sprite = nullptr;
    bool fillWithoutSprite = false;

    void Draw(Renderer& renderer, const Quad& quad, float alpha) override;
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
};

} // namespace hex::engine
