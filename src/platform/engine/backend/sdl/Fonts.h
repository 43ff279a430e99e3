#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/render/TextStyle.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace hex::engine {

// DejaVu Sans, regular and bold, for measuring (no video needed) and for the renderer.
// The faces are found at the system's font path unless a path is set.
class Fonts {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The one process-wide font library.
    static Fonts& Shared();

    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The regular face; the bold one is the file beside it with "-Bold" before the
    // extension, or the regular face emboldened when there is none.
    void SetFontPath(std::string path);
    const std::string& FontPath() const;

    // Size of the text in canvas units (lines split at '\n'); zero width without a font.
    Vector2 Measure(std::string_view text, const TextStyle& style);
    // Caret x in canvas units after the first byteIndex bytes of the text's last line.
    float AdvanceTo(std::string_view text, std::size_t byteIndex, const TextStyle& style);

private:
    friend struct SdlFontAccess; // the renderer draws with the same faces
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace hex::engine
