#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <zlib.h>

namespace hex::promo::testing {

// A real RGB PNG of noise, stored without compression so its size is about width x height
// x 3 bytes: a large picture that decodes whole, or not at all once cut.
inline std::string NoisePng(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    auto be32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((v >> shift) & 0xff);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        std::string typed = std::string(type, 4) + data;
        out += typed;
        be32(out, static_cast<std::uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                            static_cast<uInt>(typed.size()))));
    };
    std::string header;
    be32(header, width);
    be32(header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlace
    std::mt19937 random(seed);
    std::string raw;
    raw.reserve((width * 3 + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += '\0'; // no filter
        for (std::uint32_t x = 0; x < width * 3; ++x)
            raw += static_cast<char>(random() & 0xff);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 0);
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

} // namespace hex::promo::testing
