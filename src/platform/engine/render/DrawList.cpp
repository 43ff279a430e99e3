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

bool DrawList::Replay(Renderer& target, const Rect& area) const {
    if (!target.BeginArea(clear, area)) {
        Replay(target);
        return false;
    }
    ReplayCalls(target);
    target.EndFrame();
    return true;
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

// Where `r`, seen relative to the upright quad `from`, lies relative to `to` when `to` is
// `from` moved and scaled (a popping label); nullopt for turned or empty quads.
std::optional<Rect> Carried(const Quad& from, const Quad& to, const Rect& r) {
    const auto upright = [](const Quad& q) {
        return q.p[0].y == q.p[1].y && q.p[1].x == q.p[2].x && q.p[2].y == q.p[3].y &&
               q.p[3].x == q.p[0].x && q.p[1].x > q.p[0].x && q.p[3].y > q.p[0].y;
    };
    if (!upright(from) || !upright(to))
        return std::nullopt;
    const float sx = (to.p[1].x - to.p[0].x) / (from.p[1].x - from.p[0].x);
    const float sy = (to.p[3].y - to.p[0].y) / (from.p[3].y - from.p[0].y);
    const Rect carried{to.p[0].x + (r.x - from.p[0].x) * sx, to.p[0].y + (r.y - from.p[0].y) * sy,
                       r.width * sx, r.height * sy};
    // Glyphs are laid out at whole pixel sizes, so a scaled text is only about as large as
    // its box says.
    const float mx = 4 + 0.1f * carried.width, my = 4 + 0.1f * carried.height;
    return Rect{carried.x - mx, carried.y - my, carried.width + 2 * mx, carried.height + 2 * my};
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
    // The clip each list draws under at this point; a call is seen only inside its clip.
    const Rect* clipNow = nullptr;
    const Rect* clipThen = nullptr;
    auto seen = [](const Rect& bounds, const Rect* clip) {
        return clip ? bounds.Intersect(*clip) : bounds;
    };
    auto sameClip = [&] {
        return clipNow == nullptr ? clipThen == nullptr : clipThen && *clipNow == *clipThen;
    };
    // Where a text was seen last time; nullopt when its reach is unknown.
    auto textReach = [&](const Command& then) -> std::optional<Rect> {
        if (!drawnBy)
            return std::nullopt;
        return drawnBy->TextReach(then.textKey, before.TextOf(then), then.quad);
    };
    for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        if (i == added && j == added && extra > 0) {
            const Rect* clip = a.size() > b.size() ? clipNow : clipThen;
            for (std::size_t k = added; k < added + extra; ++k) {
                // A clip changes what the calls after it show; a text's reach is unknown.
                if (longer[k].kind != Kind::Sprite && longer[k].kind != Kind::Rect)
                    return std::nullopt;
                changed = changed.Union(seen(Bounds(longer[k].quad), clip));
            }
            (a.size() > b.size() ? i : j) += extra;
            continue;
        }
        const Command& now = a[i++];
        const Command& then = b[j++];
        if (now.kind == Kind::Clip || now.kind == Kind::NoClip || then.kind == Kind::Clip ||
            then.kind == Kind::NoClip) {
            // A clip that moved or changed size (a sliding or scrolling panel) changes the
            // picture only where the calls under it show, under either clip.
            if (now.kind != then.kind)
                return std::nullopt;
            clipNow = now.kind == Kind::Clip ? &now.clip : nullptr;
            clipThen = then.kind == Kind::Clip ? &then.clip : nullptr;
            continue;
        }
        const bool same = SameCall(now, before, then);
        if (same && sameClip())
            continue;
        if (now.kind != then.kind)
            return std::nullopt;
        if (now.kind == Kind::Text) {
            // Where a text reaches is known once it was laid out: a text that only moved
            // (a shaking button's label) or changed colour (a label fading in) covers the
            // same shape, moved as far; one whose box grew or shrank (a popping button),
            // about as much larger or smaller.
            std::optional<Rect> reach = textReach(then);
            Command still = now;
            still.quad = then.quad;
            still.color = then.color;
            still.textStart = then.textStart;
            if (!reach || !(still == then) || TextOf(now) != before.TextOf(then))
                return std::nullopt;
            std::optional<Rect> reachNow;
            if (std::optional<Vector2> moved = Moved(then.quad, now.quad))
                reachNow =
                    Rect{reach->x + moved->x, reach->y + moved->y, reach->width, reach->height};
            else
                reachNow = Carried(then.quad, now.quad, *reach);
            if (!reachNow)
                return std::nullopt;
            changed = changed.Union(seen(*reach, clipThen));
            changed = changed.Union(seen(*reachNow, clipNow));
            continue;
        }
        changed = changed.Union(seen(Bounds(now.quad), clipNow));
        changed = changed.Union(seen(Bounds(then.quad), clipThen));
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
