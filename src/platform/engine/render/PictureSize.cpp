/*
 * Finds a picture's size in pixels from the start of its file, without decoding the image.
 * ReadPictureSize chooses by extension: a PNG gives its size at fixed byte positions, while an
 * SVG's first bytes go to ReadSvgSize, which searches the root tag's text for width, height and
 * viewBox. Whatever can't be read ends as nullopt, so a returned size has both sides above zero.
 */
#include "platform/engine/render/PictureSize.h"

#include "platform/engine/FloatChars.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace hex::engine {

namespace {

// The root element sits in the first bytes after the prolog and any comments.
constexpr std::size_t kSvgHead = 8192;

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

// The value of attribute `name` inside one element's text, or nullopt.
std::optional<std::string_view> Attribute(std::string_view element, std::string_view name) {
    for (std::size_t at = element.find(name); at != std::string_view::npos;
         at = element.find(name, at + 1)) {
        // Skips a hit inside a longer name: in `stroke-width="2" width="96"` the first `width`
        // follows a hyphen, so the search goes on to the second.
        if (at == 0 || IsNameChar(element[at - 1]))
            continue;
        std::size_t pos = at + name.size();
        while (pos < element.size() && std::isspace(static_cast<unsigned char>(element[pos])))
            ++pos;
        // Also drops names that merely begin with `name`, since another letter stands where the
        // equals sign should.
        if (pos >= element.size() || element[pos] != '=')
            continue;
        ++pos;
        while (pos < element.size() && std::isspace(static_cast<unsigned char>(element[pos])))
            ++pos;
        if (pos >= element.size() || (element[pos] != '"' && element[pos] != '\''))
            continue;
        // Looks for the same quote that opened the value, so the other kind may appear inside it.
        std::size_t end = element.find(element[pos], pos + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        return element.substr(pos + 1, end - pos - 1);
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A length in plain pixels ("96" or "96px"); anything with other units is not read here.
std::optional<float> Pixels(std::string_view text) {
    text = Trim(text);
    // A bare "px" keeps its letters and then fails as a number.
    if (text.size() > 2 && text.substr(text.size() - 2) == "px")
        text.remove_suffix(2);
    float value = 0;
    auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "50%" or "10em" is refused and not read as 50 or
    // 10. Writing the test as !(value > 0) refuses NaN too.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0))
        return std::nullopt;
    return value;
}

// The width and height of a viewBox "minx miny width height" (spaces or commas).
std::optional<Vector2> ViewBoxSize(std::string_view text) {
    std::array<float, 4> numbers{};
    const char* pos = text.data();
    const char* end = text.data() + text.size();
    // "0 0 64,32" fills the four numbers in turn and gives 64 by 32. The first two are read only
    // to get past them, and text after the fourth is ignored.
    for (float& number : numbers) {
        while (pos < end && (std::isspace(static_cast<unsigned char>(*pos)) || *pos == ','))
            ++pos;
        auto [next, error] = FloatFromChars(pos, end, number);
        if (error != std::errc())
            return std::nullopt;
        pos = next;
    }
    if (!(numbers[2] > 0 && numbers[3] > 0))
        return std::nullopt;
    return Vector2{numbers[2], numbers[3]};
}

std::optional<Vector2> PngSize(std::ifstream& file) {
    // Signature (8), chunk length (4), "IHDR" (4), width and height big-endian (4 + 4).
    std::array<unsigned char, 24> head{};
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size()))
        return std::nullopt;
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(&head[12]), 4) != "IHDR")
        return std::nullopt;
    // Puts the highest byte first whatever the machine's byte order: 0, 0, 1, 0 gives 256.
    auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(head[at]) << 24 |
               static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    std::uint32_t width = word(16), height = word(20);
    // A float holds whole numbers exactly up to 2^24, so the casts below lose nothing within this
    // limit.
    if (width == 0 || height == 0 || width > (1u << 24) || height > (1u << 24))
        return std::nullopt;
    return Vector2{static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

std::optional<Vector2> ReadSvgSize(std::string_view svg) {
    std::size_t start = std::string_view::npos;
    for (std::size_t at = svg.find("<svg"); at != std::string_view::npos;
         at = svg.find("<svg", at + 1)) {
        // The name must end here, or an element such as `<svgfoo` would pass for the root.
        if (at + 4 < svg.size() && !IsNameChar(svg[at + 4])) {
            start = at;
            break;
        }
    }
    if (start == std::string_view::npos)
        return std::nullopt;
    // A tag cut off before its closing bracket gives no size.
    std::size_t close = svg.find('>', start);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view element = svg.substr(start, close - start);
    std::optional<Vector2> viewBox;
    if (auto text = Attribute(element, "viewBox"))
        viewBox = ViewBoxSize(*text);
    // A missing width or height falls back to the viewBox's, as the rasteriser does.
    auto side = [&](std::string_view name, float Vector2::*axis) -> std::optional<float> {
        // A side that is present but unreadable, such as "50%", gives nullopt; only a missing one
        // takes the viewBox's. Width "96px" with no height and a viewBox of "0 0 64 32" gives 96
        // by 32.
        if (auto text = Attribute(element, name))
            return Pixels(*text);
        if (viewBox)
            return (*viewBox).*axis;
        return std::nullopt;
    };
    std::optional<float> width = side("width", &Vector2::x);
    std::optional<float> height = side("height", &Vector2::y);
    if (!width || !height)
        return std::nullopt;
    // Rounds up, so 24.2 becomes 25 and a side below one pixel becomes 1, not 0.
    return Vector2{std::ceil(*width), std::ceil(*height)};
}

std::optional<Vector2> ReadPictureSize(const std::filesystem::path& file) {
    // Binary mode keeps the line-end bytes in the PNG signature from being translated on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string extension = file.extension().string();
    // Lets ".PNG" and ".Svg" match the lower-case names below.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png")
        return PngSize(in);
    if (extension != ".svg")
        return std::nullopt;
    std::string head(kSvgHead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer makes the read fail, yet gcount still tells how much arrived;
    // the unused zero bytes are cut off.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return ReadSvgSize(head);
}

} // namespace hex::engine
