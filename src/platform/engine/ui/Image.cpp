/*
 * Draws a sprite or a plain rectangle in the graphic's colour, with the inherited alpha multiplied
 * in, and skips anything fully transparent.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"

namespace hex::engine {

void Image::Draw(Renderer& renderer, const Quad& quad, float alpha) {
    Color tint{color.r, color.g, color.b, color.a * alpha};
    if (tint.a <= 0)
        return;
    if (sprite)
        renderer.DrawSprite(*sprite, quad, tint);
    else if (fillWithoutSprite)
        renderer.DrawRect(quad, tint);
}

void Image::SetNativeSize() {
    // Rect() is used only once the object is known to have a rectangle.
    if (sprite && GetGameObject().GetRectTransform())
        GetGameObject().Rect().SetSize(sprite->size);
}

} // namespace hex::engine
