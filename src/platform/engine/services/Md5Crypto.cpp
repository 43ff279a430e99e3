// The desktop's digests: OpenSSL's libcrypto, opened with the first one.
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Md5.h"
#include "platform/engine/services/SharedLibrary.h"

#include <openssl/evp.h>
#include <optional>

namespace hex::engine {

namespace {

// Pointers to the libcrypto functions used here; decltype takes their types from the header
// without making the program link to the library.
struct Crypto {
    decltype(&EVP_md5) md5;
    decltype(&EVP_MD_CTX_new) contextNew;
    decltype(&EVP_MD_CTX_free) contextFree;
    decltype(&EVP_DigestInit_ex) init;
    decltype(&EVP_DigestUpdate) update;
    decltype(&EVP_DigestFinal_ex) final;
};

// Loads at the first call and keeps the result, failure included, so a missing library is tried
// and logged once. Either all six functions are bound or the result is null.
const Crypto* LoadCrypto() {
    static const std::optional<Crypto> crypto = []() -> std::optional<Crypto> {
        // Static, since the bound pointers are used long after this lambda returns.
        static SharedLibrary library("libcrypto.so.3");
        Crypto c{};
        bool ok = library.Bind(c.md5, "EVP_md5") && library.Bind(c.contextNew, "EVP_MD_CTX_new") &&
                  library.Bind(c.contextFree, "EVP_MD_CTX_free") &&
                  library.Bind(c.init, "EVP_DigestInit_ex") &&
                  library.Bind(c.update, "EVP_DigestUpdate") &&
                  library.Bind(c.final, "EVP_DigestFinal_ex");
        if (!ok) {
            Log::Error("Md5: libcrypto cannot be loaded (" + library.Error() +
                       "); digests are empty");
            return std::nullopt;
        }
        return c;
    }();
    return crypto ? &*crypto : nullptr;
}

EVP_MD_CTX* Context(void* context) {
    return static_cast<EVP_MD_CTX*>(context);
}

} // namespace

Md5::Md5() {
    const Crypto* crypto = LoadCrypto();
    if (crypto == nullptr)
        return;
    context = crypto->contextNew();
    // A context that cannot be started is freed and left null, which Add and Finish take as no
    // digest.
    if (context != nullptr && crypto->init(Context(context), crypto->md5(), nullptr) != 1) {
        crypto->contextFree(Context(context));
        context = nullptr;
    }
}

// Frees a digest that was never finished; a context that is not null means LoadCrypto succeeded,
// so its result needs no check.
Md5::~Md5() {
    if (context != nullptr)
        LoadCrypto()->contextFree(Context(context));
}

void Md5::Add(std::span<const std::byte> bytes) {
    if (context != nullptr)
        LoadCrypto()->update(Context(context), bytes.data(), bytes.size());
}

// The context is freed and nulled even when final fails, so a later Add does nothing and a second
// Finish gives an empty string.
std::string Md5::Finish() {
    if (context == nullptr)
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const Crypto* crypto = LoadCrypto();
    const bool ok = crypto->final(Context(context), digest, &length) == 1;
    crypto->contextFree(Context(context));
    context = nullptr;
    return ok ? std::string(reinterpret_cast<const char*>(digest), length) : std::string();
}

} // namespace hex::engine
