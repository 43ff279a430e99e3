#pragma once

#include "platform/engine/render/Renderer.h"

#include <cstdint>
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
    int Size() const { return static_cast<int>(commands.size()); }

    // The same picture: every call, quad, colour, clip and text alike.
    bool operator==(const DrawList& other) const;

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

    Color clear;
    std::vector<Command> commands;
    std::string texts; // every text of the frame, one after the other
};

} // namespace hex::engine
