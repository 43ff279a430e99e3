#include "platform/engine/render/DrawList.h"

#include "platform/engine/scene/Camera.h"

#include <algorithm>

namespace hex::engine {

void DrawList::BeginFrame(Color clearColor) {
    clear = clearColor;
    commands.clear();
    texts.clear();
}

DrawList::Command& DrawList::Add(Kind kind) {
    Command& command = commands.emplace_back();
    command.kind = kind;
    return command;
}

void DrawList::SetClip(const Rect* canvasClip) {
    if (canvasClip == nullptr) {
        Add(Kind::NoClip);
        return;
    }
    Add(Kind::Clip).clip = *canvasClip;
}

void DrawList::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) {
    Command& command = Add(Kind::Sprite);
    command.sprite = &sprite;
    command.quad = quad;
    command.color = tint;
}

void DrawList::DrawRect(const Quad& quad, Color color) {
    Command& command = Add(Kind::Rect);
    command.quad = quad;
    command.color = color;
}

void DrawList::DrawText(std::uint64_t cacheKey, std::string_view text, const TextStyle& style,
                        const Quad& box, Color color) {
    Command& command = Add(Kind::Text);
    command.textKey = cacheKey;
    command.style = style;
    command.quad = box;
    command.color = color;
    command.textStart = static_cast<std::uint32_t>(texts.size());
    command.textLength = static_cast<std::uint32_t>(text.size());
    texts.append(text);
}

void DrawList::Replay(Renderer& target) const {
    target.BeginFrame(clear);
    ReplayCalls(target);
    target.EndFrame();
}

void DrawList::Replay(Renderer& target, const Rect& area) const {
    if (!target.BeginArea(clear, area)) {
        Replay(target);
        return;
    }
    ReplayCalls(target);
    target.EndFrame();
}

void DrawList::ReplayCalls(Renderer& target) const {
    for (const Command& c : commands) {
        switch (c.kind) {
        case Kind::Clip:
            target.SetClip(&c.clip);
            break;
        case Kind::NoClip:
            target.SetClip(nullptr);
            break;
        case Kind::Sprite:
            target.DrawSprite(*c.sprite, c.quad, c.color);
            break;
        case Kind::Rect:
            target.DrawRect(c.quad, c.color);
            break;
        case Kind::Text:
            target.DrawText(c.textKey, TextOf(c), c.style, c.quad, c.color);
            break;
        }
    }
}

std::string_view DrawList::TextOf(const Command& command) const {
    return std::string_view(texts).substr(command.textStart, command.textLength);
}

namespace {

Rect Bounds(const Quad& quad) {
    float left = quad.p[0].x, right = left, bottom = quad.p[0].y, top = bottom;
    for (const Vector2& p : quad.p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {left, bottom, right - left, top - bottom};
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0)
        return b;
    if (b.width <= 0 || b.height <= 0)
        return a;
    float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.XMax(), b.XMax()) - left,
            std::max(a.YMax(), b.YMax()) - bottom};
}

// Sprites snap to whole pixels and are filtered: a change may reach a pixel beyond its quad.
constexpr float kMargin = 2;
// Past this share of the canvas one whole frame costs less than clipping every call.
constexpr float kMostOfTheCanvas = 0.6f;

} // namespace

std::optional<Rect> DrawList::ChangedArea(const DrawList& before) const {
    if (!(clear == before.clear) || commands.size() != before.commands.size())
        return std::nullopt;
    Rect changed;
    const Rect* clip = nullptr;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& now = commands[i];
        const Command& then = before.commands[i];
        if (now.kind == Kind::Text || then.kind == Kind::Text) {
            // Where a text reaches is known only once it is laid out.
            if (!(now == then) || TextOf(now) != before.TextOf(then))
                return std::nullopt;
            continue;
        }
        if (now == then) {
            if (now.kind == Kind::Clip)
                clip = &now.clip;
            else if (now.kind == Kind::NoClip)
                clip = nullptr;
            continue;
        }
        if (now.kind != then.kind || now.kind == Kind::Clip || now.kind == Kind::NoClip)
            return std::nullopt;
        Rect moved = Union(Bounds(now.quad), Bounds(then.quad));
        if (clip)
            moved = moved.Intersect(*clip);
        changed = Union(changed, moved);
    }
    if (changed.width <= 0 || changed.height <= 0)
        return Rect{};
    const Rect canvas{0, 0, Camera::kCanvasWidth, Camera::kCanvasHeight};
    changed = Rect{changed.x - kMargin, changed.y - kMargin, changed.width + 2 * kMargin,
                   changed.height + 2 * kMargin}
                  .Intersect(canvas);
    if (changed.width * changed.height > kMostOfTheCanvas * canvas.width * canvas.height)
        return std::nullopt;
    return changed;
}

bool DrawList::operator==(const DrawList& other) const {
    return clear == other.clear && commands == other.commands && texts == other.texts;
}

} // namespace hex::engine
