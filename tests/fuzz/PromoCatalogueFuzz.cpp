// The promotion server's configuration file and the texts made from it.
#include "fuzz/FuzzInput.h"
#include "promo/JsonSelfAd.h"
#include "promo/PromoText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Calls abort itself, so the checks also hold in builds where NDEBUG turns assert off.
void Require(bool holds) {
    if (!holds)
        std::abort();
}

// An accepted file name is one plain path segment: "icon.png" passes, while "a/b.png" and "a
// b.png" abort.
void CheckEntry(const hex::promo::SelfAdEntry& entry) {
    Require(!entry.file.empty());
    Require(entry.file.find_first_of("/\\?#% ") == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = hex::fuzz::AsText(data, size);
    hex::promo::JsonSelfAd config = hex::promo::JsonSelfAd::Parse(text);
    // A config is complete exactly when it reports no problem; either one without the other
    // aborts.
    Require(config.Complete() == config.problem.empty());
    for (const auto& icon : config.icon)
        CheckEntry(icon);
    for (const auto& app : config.app) {
        Require(app.reward >= 0);
        for (const auto& picture : app.portrait_pic)
            CheckEntry(picture);
    }
    std::string problem;
    if (auto entry = hex::promo::SplitSelfAdEntry(text, problem))
        CheckEntry(*entry);
    // '%' is absent from the forbidden characters because percent escapes contain it themselves.
    std::string escaped = hex::promo::EscapeDataString(text);
    Require(escaped.find_first_of("=&,/?# ") == std::string::npos);
    // The limit is 131 bytes: 32 times four, the longest UTF-8 character, plus three.
    Require(hex::promo::LogPrefix(text, 32).size() <= 32 * 4 + 3);
    return 0;
}
