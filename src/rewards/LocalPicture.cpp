/*
 * Reads a picture's size from its header bytes, without decoding the pixels, and keeps one sprite
 * per file path and size. PictureSize tries PNG and then JPEG; LocalPictureSprite rejects an empty
 * size, then searches the kept sprites before it adds a new one.
 */
#include "rewards/LocalPicture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace hex::rewards {

namespace {

// Does no range check, so callers must make sure that at + count lies within the bytes. The result
// holds at most 4 bytes; 01 02 gives 258.
std::uint32_t BigEndian(std::span<const std::byte> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | std::to_integer<std::uint32_t>(bytes[at + i]);
    return value;
}

// The 24 bytes needed are 8 of signature and 4 each of length, type, width and height; with fewer,
// the reads would run past the end.
std::optional<engine::Vector2> PngSize(std::span<const std::byte> bytes) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                               '\r', '\n', 0x1a, '\n'};
    // The signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin(),
                    [](std::uint8_t a, std::byte b) { return std::byte{a} == b; }) ||
        BigEndian(bytes, 12, 4) != 0x49484452) {
        return std::nullopt;
    }
    return engine::Vector2{static_cast<float>(BigEndian(bytes, 16, 4)),
                           static_cast<float>(BigEndian(bytes, 20, 4))};
}

std::optional<engine::Vector2> JpegSize(std::span<const std::byte> bytes) {
    if (bytes.size() < 4 || BigEndian(bytes, 0, 2) != 0xffd8)
        return std::nullopt;
    // Segments follow as FF, marker, big-endian length; a start-of-frame holds the size.
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        if (bytes[at] != std::byte{0xff})
            return std::nullopt;
        std::uint32_t marker = BigEndian(bytes, at + 1, 1);
        std::uint32_t length = BigEndian(bytes, at + 2, 2);
        // C4, C8 and CC lie in the same range but are not frame headers: Huffman tables, a
        // reserved code and arithmetic coding settings.
        bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (length < 7 || at + 9 > bytes.size())
                return std::nullopt;
            // Height is stored before width here, the other way round from PNG.
            return engine::Vector2{static_cast<float>(BigEndian(bytes, at + 7, 2)),
                                   static_cast<float>(BigEndian(bytes, at + 5, 2))};
        }
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the two of the marker: a segment at 2 with
        // length 16 puts the next at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

// Held through unique_ptr so that a sprite's address stays the same when the vector grows.
std::vector<std::unique_ptr<engine::Sprite>>& KeptSprites() {
    static std::vector<std::unique_ptr<engine::Sprite>> sprites;
    return sprites;
}

} // namespace

std::optional<engine::Vector2> PictureSize(std::span<const std::byte> bytes) {
    if (auto size = PngSize(bytes))
        return size;
    return JpegSize(bytes);
}

const engine::Sprite* LocalPictureSprite(const std::filesystem::path& file,
                                         std::span<const std::byte> bytes) {
    std::optional<engine::Vector2> size = PictureSize(bytes);
    if (!size || size->x <= 0 || size->y <= 0)
        return nullptr;
    auto& sprites = KeptSprites();
    auto same = std::find_if(sprites.begin(), sprites.end(), [&](const auto& sprite) {
        return sprite->path == file.string() && sprite->size == *size;
    });
    if (same != sprites.end())
        return same->get();
    sprites.push_back(std::make_unique<engine::Sprite>(
        engine::Sprite{"", file.stem().string(), file.string(), *size, 0}));
    return sprites.back().get();
}

} // namespace hex::rewards
