/*
 * Stands in for a real renderer and keeps a list of the draw calls instead of making pixels.
 * BeginFrame empties the list, so it holds the calls of the latest frame, while `frames` goes on
 * counting. Tests read the list directly or through Order, and set `needsRedraw` and `standIns` to
 * steer what the engine is told.
 */
#pragma once

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"

#include <string>
#include <vector>

namespace hex::testing {

// Remembers what was drawn, in order.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        std::string what; // sprite name, "rect", or the text
        engine::Quad quad;
        engine::Color color;
        // Tells that a clip was set at the time of the call, not which one or whether it cuts the
        // quad.
        bool clipped;
    };
    std::vector<Call> calls;
    int frames = 0;           // frames begun
    bool needsRedraw = false; // what NeedsRedraw answers
    engine::Rect standIns;    // what StandInArea answers

    void BeginFrame(engine::Color) override {
        calls.clear();
        ++frames;
    }
    // The state holds for the draw calls that follow, until the next SetClip; null ends the
    // clipping.
    void SetClip(const engine::Rect* clip) override { clipped = clip != nullptr; }
    void DrawSprite(const engine::Sprite& sprite, const engine::Quad& quad,
                    engine::Color tint) override {
        calls.push_back({sprite.name, quad, tint, clipped});
    }
    void DrawRect(const engine::Quad& quad, engine::Color color) override {
        calls.push_back({"rect", quad, color, clipped});
    }
    void DrawText(std::uint64_t, std::string_view text, const engine::TextStyle&,
                  const engine::Quad& box, engine::Color color) override {
        // The view is copied into a string, since the characters may be gone by the time a test
        // reads the call.
        calls.push_back({std::string(text), box, color, clipped});
    }
    void ForgetText(std::uint64_t) override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    bool NeedsRedraw() const override { return needsRedraw; }
    engine::Rect StandInArea() const override { return standIns; }

    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const Call& c : calls)
            names.push_back(c.what);
        return names;
    }

private:
    bool clipped = false;
};

} // namespace hex::testing
