/*
 * Draws a quad with a sprite or, if none is set and the fill is allowed, a plain colour; the
 * caller's alpha multiplies the image's own, and nothing is drawn at zero.
 */
#include "platform/engine/Image.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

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
    if (sprite && GetGameObject().GetRectTransform())
        GetGameObject().Rect().SetSize(sprite->size);
}

} // namespace hex::engine
