#pragma once

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/render/Renderer.h"

#include <cstdint>
#include <string>

namespace hex::engine {

// A line (or a few lines) of text in DejaVu Sans, aligned in the rectangle.
class Text : public Cloneable<Text, Graphic> {
public:
    Text();
    Text(const Text& other);
    std::string text;
    TextStyle style;

    void Draw(Renderer& renderer, const Quad& quad, float alpha) override;
    std::uint64_t CacheKey() const { return cacheKey; }

protected:
    void OnDestroy() override;

private:
    std::uint64_t cacheKey;
};

} // namespace hex::engine
