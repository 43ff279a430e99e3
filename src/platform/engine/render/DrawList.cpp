#include "platform/engine/render/DrawList.h"

#include "platform/engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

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

// How far `to` lies from `from` when it is the same quad moved, else nullopt.
std::optional<Vector2> Moved(const Quad& from, const Quad& to) {
    const Vector2 by = to.p[0] - from.p[0];
    for (int i = 1; i < 4; ++i) {
        const Vector2 d = to.p[i] - from.p[i] - by;
        if (std::abs(d.x) > 1e-3f || std::abs(d.y) > 1e-3f)
            return std::nullopt;
    }
    return by;
}

// Sprites snap to whole pixels and are filtered: a change may reach a pixel beyond its quad.
constexpr float kMargin = 2;
// Past this share of the canvas one whole frame costs less than clipping every call.
constexpr float kMostOfTheCanvas = 0.6f;

} // namespace

bool DrawList::SameCall(const Command& now, const DrawList& before, const Command& then) const {
    return now == then && (now.kind != Kind::Text || TextOf(now) == before.TextOf(then));
}

std::optional<Rect> DrawList::ChangedArea(const DrawList& before, const Renderer* drawnBy) const {
    if (!(clear == before.clear))
        return std::nullopt;
    const std::vector<Command>& a = commands;
    const std::vector<Command>& b = before.commands;
    // Calls added or removed (a piece's preview shown or hidden) are taken as one run where
    // the lists first differ; the calls after it are compared pairwise again.
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t added = 0;
    while (added < shorter && SameCall(a[added], before, b[added]))
        ++added;
    const std::size_t extra = std::max(a.size(), b.size()) - shorter;
    const std::vector<Command>& longer = a.size() > b.size() ? a : b;

    Rect changed;
    const Rect* clip = nullptr;
    auto touched = [&](const Rect& bounds) {
        changed = changed.Union(clip ? bounds.Intersect(*clip) : bounds);
    };
    for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        if (i == added && j == added && extra > 0) {
            for (std::size_t k = added; k < added + extra; ++k) {
                // A clip changes what the calls after it show; a text's reach is unknown.
                if (longer[k].kind != Kind::Sprite && longer[k].kind != Kind::Rect)
                    return std::nullopt;
                touched(Bounds(longer[k].quad));
            }
            (a.size() > b.size() ? i : j) += extra;
            continue;
        }
        const Command& now = a[i++];
        const Command& then = b[j++];
        if (SameCall(now, before, then)) {
            if (now.kind == Kind::Clip)
                clip = &now.clip;
            else if (now.kind == Kind::NoClip)
                clip = nullptr;
            continue;
        }
        if (now.kind != then.kind || now.kind == Kind::Clip || now.kind == Kind::NoClip)
            return std::nullopt;
        if (now.kind == Kind::Text) {
            // Where a text reaches is known once it was laid out: a text that only moved
            // (a shaking button's label) covers the same shape moved as far.
            std::optional<Vector2> moved = Moved(then.quad, now.quad);
            std::optional<Rect> reach =
                drawnBy ? drawnBy->TextReach(then.textKey, before.TextOf(then), then.quad)
                        : std::nullopt;
            Command still = now;
            still.quad = then.quad;
            still.textStart = then.textStart;
            if (!moved || !reach || !(still == then) || TextOf(now) != before.TextOf(then))
                return std::nullopt;
            touched(*reach);
            touched({reach->x + moved->x, reach->y + moved->y, reach->width, reach->height});
            continue;
        }
        touched(Bounds(now.quad));
        touched(Bounds(then.quad));
    }
    // Sprites drawn from another size's pixels get their own now.
    if (drawnBy)
        changed = changed.Union(drawnBy->StandInArea());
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
