/*
 * Measures text for layout and hands the same SDL_ttf faces to the canvas. Each weight's file is
 * mapped on first use, one face is opened from that memory, and Get changes the face's size on
 * request. Measure and AdvanceTo go through Get, and so does SdlFontAccess::Face, so they all
 * share one current size per weight. Setting a path closes the faces before their bytes are
 * replaced. Without a usable font, text measures zero wide.
 */
#include "platform/engine/backend/sdl/Fonts.h"

#include "platform/engine/backend/sdl/SdlCanvas.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/MappedFile.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace hex::engine {

namespace {

// Gives the bold file's path, as in /a/Sans.ttf to /a/Sans-Bold.ttf, or an empty string when it is
// not a regular file. The error_code form turns a failed lookup into "not there" instead of an
// exception.
std::string BoldPathBeside(const std::string& regular) {
    std::filesystem::path path(regular);
    std::filesystem::path bold =
        path.parent_path() / (path.stem().string() + "-Bold" + path.extension().string());
    std::error_code error;
    return std::filesystem::is_regular_file(bold, error) ? bold.string() : std::string();
}

} // namespace

struct Fonts::Impl {
    // One face per weight, opened once and set to each size asked for: a face parses the
    // font's tables and builds its shaping data, which every size can share.
    struct Weight {
        // Empty for the bold weight when no bold file was found; Bytes then reads nothing and logs
        // nothing.
        std::string path;
        MappedFile bytes; // faces are opened from memory, so sizes never read the file again
        // Set before the read, so an unreadable file is tried and logged once per path.
        bool tried = false;
        TTF_Font* face = nullptr;
        int pixelSize = 0;
    };

    std::string fontPath;
    Weight weights[2]; // regular, bold
    std::string line; // scratch: SDL_ttf wants terminated strings
    bool ttfReady = false;

    Impl() {
        ttfReady = TTF_Init() == 0;
        if (!ttfReady)
            Log::Error(std::string("Fonts: SDL_ttf failed to start: ") + TTF_GetError());
    }

    // Runs before the members are destroyed, so the faces close while their mapped bytes still
    // exist and while SDL_ttf is still up.
    ~Impl() {
        CloseFaces();
        if (ttfReady)
            TTF_Quit();
    }

    void CloseFaces() {
        for (Weight& weight : weights) {
            if (weight.face != nullptr)
                TTF_CloseFont(weight.face);
            weight.face = nullptr;
        }
    }

    void SetPath(std::string path) {
        // Open faces read from the mapped bytes, so they must close before the assignments below
        // drop the mappings.
        CloseFaces();
        fontPath = std::move(path);
        weights[0] = {fontPath, MappedFile(), false};
        weights[1] = {BoldPathBeside(fontPath), MappedFile(), false};
    }

    const MappedFile* Bytes(Weight& weight) {
        if (!weight.tried) {
            weight.tried = true;
            if (!weight.path.empty()) {
                weight.bytes = MappedFile(weight.path);
                if (weight.bytes.Bytes().empty())
                    Log::Error("Fonts: cannot read " + weight.path);
            }
        }
        return weight.bytes.Bytes().empty() ? nullptr : &weight.bytes;
    }

    TTF_Font* Open(Weight& weight, bool bold, int pixelSize) {
        const MappedFile* bytes = bold ? Bytes(weight) : nullptr;
        // A missing bold file and an unreadable one end alike: the regular bytes are opened and
        // SDL_ttf thickens the strokes.
        bool synthesiseBold = bold && bytes == nullptr;
        if (bytes == nullptr)
            bytes = Bytes(weights[0]);
        if (bytes == nullptr)
            return nullptr;
        std::string_view file = bytes->Bytes();
        // The 1 lets SDL_ttf close the stream along with the font. The stream does not copy the
        // bytes, so the mapping must outlive the face.
        TTF_Font* font = TTF_OpenFontRW(
            SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, pixelSize);
        if (font == nullptr) {
            Log::Error("Fonts: cannot open " + fontPath + ": " + TTF_GetError());
            return nullptr;
        }
        if (synthesiseBold)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        return font;
    }

    // The face stays at this size until the next call.
    TTF_Font* Get(bool bold, int pixelSize) {
        if (!ttfReady)
            return nullptr;
        Weight& weight = weights[bold ? 1 : 0];
        if (weight.face == nullptr) {
            weight.face = Open(weight, bold, pixelSize);
            weight.pixelSize = pixelSize;
        } else if (weight.pixelSize != pixelSize) {
            if (TTF_SetFontSize(weight.face, pixelSize) != 0) {
                Log::Error("Fonts: cannot set size " + std::to_string(pixelSize) + ": " +
                           TTF_GetError());
                // The recorded size stays as it was, so a later call for this size tries again.
                return nullptr;
            }
            weight.pixelSize = pixelSize;
        }
        return weight.face;
    }

    int LineWidth(TTF_Font* font, std::string_view text) {
        line.assign(text);
        int width = 0;
        TTF_SizeUTF8(font, line.c_str(), &width, nullptr);
        return width;
    }
};

Fonts& Fonts::Shared() {
    static Fonts fonts;
    return fonts;
}

Fonts::Fonts() : impl(std::make_unique<Impl>()) {
    impl->SetPath(kDefaultPath);
}

Fonts::~Fonts() = default;

void Fonts::SetFontPath(std::string path) {
    impl->SetPath(std::move(path));
}

const std::string& Fonts::FontPath() const {
    return impl->fontPath;
}

Vector2 Fonts::Measure(std::string_view text, const TextStyle& style) {
    TTF_Font* font = impl->Get(style.bold, std::max(1, style.fontSize));
    if (font == nullptr)
        return {0, static_cast<float>(style.fontSize) * style.scale};
    int width = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        // On the last line end is npos and substr cuts the oversized length to what remains.
        // "ab\n" counts as two lines, the second empty, so its height is one font height plus one
        // line skip.
        std::size_t end = text.find('\n', start);
        width = std::max(width, impl->LineWidth(font, text.substr(start, end - start)));
        ++lines;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // SDL_ttf stacks wrapped lines one line skip apart.
    int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    return Vector2(static_cast<float>(width), static_cast<float>(height)) * style.scale;
}

float Fonts::AdvanceTo(std::string_view text, std::size_t byteIndex, const TextStyle& style) {
    TTF_Font* font = impl->Get(style.bold, std::max(1, style.fontSize));
    if (font == nullptr)
        return 0;
    byteIndex = std::min(byteIndex, text.size());
    // Never split a UTF-8 sequence: step back to the start of the character.
    while (byteIndex > 0 && byteIndex < text.size() &&
           (static_cast<unsigned char>(text[byteIndex]) & 0xC0) == 0x80)
        --byteIndex;
    // Caret x restarts on each line: for "ab\ncd" and byteIndex 4 the prefix "ab\nc" is cut to
    // "c", and that width is returned.
    std::string_view prefix = text.substr(0, byteIndex);
    std::size_t lineStart = prefix.rfind('\n');
    if (lineStart != std::string_view::npos)
        prefix.remove_prefix(lineStart + 1);
    return static_cast<float>(impl->LineWidth(font, prefix)) * style.scale;
}

// The size set here lasts until the same weight is asked for at another size, so finish rendering
// before measuring more text.
TTF_Font* SdlFontAccess::Face(bool bold, int pixelSize) {
    return Fonts::Shared().impl->Get(bold, pixelSize);
}

} // namespace hex::engine
