#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace hex::engine {

// An MD5 digest of bytes given in pieces. On the desktop OpenSSL's libcrypto loads with the first
// digest, not with the program: no start needs one; without the library every digest is empty
// (logged once). The web page computes its own (Md5Blocks).
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Add(std::span<const std::byte> bytes);
    void Add(std::string_view text) { Add(std::as_bytes(std::span(text))); }
    // The digest as 32 lowercase hex digits, or as padded Base64 (as HTTP's Content-MD5
    // writes it); either ends the digest. Empty without libcrypto.
    std::string FinishHex();
    std::string FinishBase64();

private:
    std::string Finish(); // the 16 bytes

    void* context = nullptr; // libcrypto's EVP_MD_CTX, or the page's Md5Blocks
};

} // namespace hex::engine
