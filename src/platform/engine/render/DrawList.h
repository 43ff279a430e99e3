#pragma once

#include "platform/engine/render/Renderer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hex::engine {

// One frame's drawing as a list: recorded like a renderer, compared with another frame's and
// replayed into a real renderer. Its storage is reused from frame to frame.
class DrawList final : public Renderer {
public:
    void BeginFrame(Color clear) override;
    void SetClip(const Rect* canvasClip) override;
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) override;
    void DrawRect(const Quad& quad, Color color) override;
    void DrawText(std::uint64_t cacheKey, std::string_view text, const TextStyle& style,
                  const Quad& box, Color color) override;
    void ForgetText(std::uint64_t) override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    // BeginFrame, the recorded calls in order, EndFrame.
    void Replay(Renderer& target) const;
    // The same, drawing only `area` over the target's last picture when the target can
    // (the target clips every call to it); else the whole frame.
    // True when the renderer drew the area alone, false when it drew the whole frame.
    bool Replay(Renderer& target, const Rect& area) const;
    int Size() const { return static_cast<int>(commands.size()); }

    // The same picture: every call, quad, colour, clip and text alike.
    bool operator==(const DrawList& other) const;

    // Where this frame's picture differs from `before`'s, in canvas units with a margin for
    // rounding to pixels: empty when they are alike. Sprites and rectangles changed, or added
    // or removed in one run, are a place, and so is a text that only moved when `drawnBy`
    // (the renderer that drew `before`) knows its reach. nullopt when the change is not a
    // place (calls added or removed in several runs, a clip changed, a text changed or added)
    // or covers most of the canvas: the whole frame is drawn then. The area also holds
    // where `drawnBy` drew stand-in pixels.
    std::optional<Rect> ChangedArea(const DrawList& before,
                                    const Renderer* drawnBy = nullptr) const;

private:
    enum class Kind : std::uint8_t { Clip, NoClip, Sprite, Rect, Text };
    struct Command {
        Kind kind;
        const Sprite* sprite;
        Quad quad;
        Color color;
        Rect clip;
        std::uint64_t textKey;
        TextStyle style;
        std::uint32_t textStart;
        std::uint32_t textLength;
        bool operator==(const Command&) const = default;
    };
    Command& Add(Kind kind);
    void ReplayCalls(Renderer& target) const;
    std::string_view TextOf(const Command& command) const;
    bool SameCall(const Command& now, const DrawList& before, const Command& then) const;

    Color clear;
    std::vector<Command> commands;
    std::string texts; // every text of the frame, one after the other
};

} // namespace hex::engine
