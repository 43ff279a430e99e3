/*
 * Draws a string through the renderer under a cache key unique to each object, and has the
 * renderer forget that key on destruction.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"

namespace hex::engine {

namespace {
std::uint64_t NextCacheKey() {
    static std::uint64_t next = 1;
    return next++;
}
} // namespace

Text::Text() : cacheKey(NextCacheKey()) {
    raycastTarget = false;
}

// A copy takes a fresh key, so destroying one object doesn't release the other's cached text.
Text::Text(const Text& other)
    : Cloneable<Text, Graphic>(other), text(other.text), style(other.style),
      cacheKey(NextCacheKey()) {}

void Text::Draw(Renderer& renderer, const Quad& quad, float alpha) {
    if (text.empty())
        return;
    Color tint{color.r, color.g, color.b, color.a * alpha};
    if (tint.a <= 0)
        return;
    // The drawn box against the rectangle's own width is the text's scale on the canvas.
    float width = GetGameObject().GetRectTransform() ? GetGameObject().Rect().Size().x : 0;
    // A quad 200 wide over a rectangle 100 wide gives scale 2. Without a positive width it stays
    // 1, avoiding division by zero.
    style.scale = width > 0 ? (quad.p[1] - quad.p[0]).Length() / width : 1.0f;
    renderer.DrawText(cacheKey, text, style, quad, tint);
}

void Text::OnDestroy() {
    if (Renderer* renderer = GetEngine().GetRenderer())
        renderer->ForgetText(cacheKey);
}

} // namespace hex::engine
