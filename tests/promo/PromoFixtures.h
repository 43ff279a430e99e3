#pragma once

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hex::promo::testing {

inline std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// A real 3 x 2 PNG picture.
inline std::string SmallPng() {
    return FromHex("89504e470d0a1a0a0000000d49484452000000030000000208060000009d74661a0000"
                   "001149444154789c63f8cfc0f01f86199039009b7e0bf572b0b93c0000000049454e"
                   "44ae426082");
}

// The start of a JPEG (its metadata and frame header, 3 x 2), enough for the cache's checks.
inline std::string JpegStart() {
    return FromHex("ffd8ffe000104a46494600010100000100010000"
                   "ffc0001108000200030301220002110103110100");
}

// A PNG whose header claims a picture of `side` x `side`.
inline std::string PngClaiming(std::uint32_t side) {
    std::string png = SmallPng();
    for (int i = 0; i < 4; ++i) {
        png[static_cast<std::size_t>(16 + i)] = static_cast<char>(side >> (24 - 8 * i));
        png[static_cast<std::size_t>(20 + i)] = static_cast<char>(side >> (24 - 8 * i));
    }
    return png;
}

// The Content-MD5 header value of `body`: its digest in base64.
inline std::string ContentMd5(std::string_view body) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(body.data(), body.size(), digest.data(), &length, EVP_md5(), nullptr);
    std::string text(32, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), digest.data(),
                                  static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

} // namespace hex::promo::testing
