#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace hex::engine {

// MD5 (RFC 1321) computed here, for builds without libcrypto (the web page). Bytes go in
// pieces of any size; Finish gives the 16 digest bytes once.
class Md5Blocks {
public:
    void Add(std::span<const std::byte> bytes);
    std::array<std::uint8_t, 16> Finish();

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 4> state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::array<std::uint8_t, 64> pending{};
    std::uint64_t length = 0; // bytes added
};

} // namespace hex::engine
