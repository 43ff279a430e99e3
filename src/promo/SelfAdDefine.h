#pragma once

#include "platform/engine/services/Web.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hex::promo {

// Where the promotion comes from and what its requests may cost. The server's base address
// is the build setting HEX_PROMO_SERVER (empty: no promotion), which --promo-server
// replaces; tests set the limits.
struct PromoSettings {
    std::string serverBase;
    engine::WebOptions catalogue;
    engine::WebOptions picture;
    // The picture cache's total bound; the oldest pictures not on screen make room.
    std::uintmax_t cacheBytes = 32 * 1024 * 1024;
    std::size_t cacheFiles = 256;

    PromoSettings();
};

class SelfAdDefine {
public:
    static const PromoSettings& Settings() { return settings; }
    static void SetSettings(PromoSettings value) { settings = std::move(value); }

    // The server's base + "remote_config/conf/", "remote_config/icon/", "remote_config/pic/";
    // empty while there is no server.
    static std::string conf_url();
    static std::string icon_url();
    static std::string pic_url();

    // An absolute http or https address, given a final "/" when it lacks one; none, with
    // `problem` telling why, for anything else.
    static std::optional<std::string> NormaliseServer(std::string_view address,
                                                      std::string& problem);

private:
    static std::string Under(std::string_view folder);
    static inline PromoSettings settings;
};

} // namespace hex::promo
