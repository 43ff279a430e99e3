#include "platform/engine/render/DrawList.h"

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
            target.DrawText(c.textKey, std::string_view(texts).substr(c.textStart, c.textLength),
                            c.style, c.quad, c.color);
            break;
        }
    }
    target.EndFrame();
}

bool DrawList::operator==(const DrawList& other) const {
    return clear == other.clear && commands == other.commands && texts == other.texts;
}

} // namespace hex::engine
