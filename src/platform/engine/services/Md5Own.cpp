// The web page's digests: computed here, since the page has no libcrypto.
#include "platform/engine/services/Md5.h"
#include "platform/engine/services/Md5Blocks.h"

namespace hex::engine {

Md5::Md5() : context(new Md5Blocks) {}

Md5::~Md5() {
    delete static_cast<Md5Blocks*>(context);
}

void Md5::Add(std::span<const std::byte> bytes) {
    if (context != nullptr)
        static_cast<Md5Blocks*>(context)->Add(bytes);
}

std::string Md5::Finish() {
    if (context == nullptr)
        return {};
    auto* blocks = static_cast<Md5Blocks*>(context);
    const auto digest = blocks->Finish();
    delete blocks;
    context = nullptr;
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

} // namespace hex::engine
