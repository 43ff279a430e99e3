/*
 * Holds the promotion server's base address and the request limits, and derives the folder
 * addresses from that base. NormaliseServer checks a base address and gives it the final slash
 * that Under needs, since Under joins base and folder as they stand.
 */
#include "promo/SelfAdDefine.h"

#include "platform/engine/services/Address.h"

namespace hex::promo {

#ifndef HEX_PROMO_SERVER
#define HEX_PROMO_SERVER ""
#endif

PromoSettings::PromoSettings() : serverBase(HEX_PROMO_SERVER) {
    for (engine::WebOptions* limits : {&catalogue, &picture}) {
        limits->connectTimeoutMs = 10'000;
        limits->totalTimeoutMs = 30'000;
        limits->lowSpeedBytesPerSecond = 1024;
        limits->lowSpeedSeconds = 10;
        limits->maxRedirects = 3;
        limits->allowFileAddresses = false;
    }
    catalogue.maxBodyBytes = 1024 * 1024;
    // At 32 KB a poll, a picture of the full 4 MB takes 128 polls, about two seconds at 60 frames
    // a second.
    picture.maxBodyBytes = 4 * 1024 * 1024;
    // About 2 MB a second at 60 frames a second, and frames that stay flat.
    picture.bytesPerPoll = 32 * 1024;
}

std::string SelfAdDefine::Under(std::string_view folder) {
    // A bare folder name would look like an address; empty lets ConfigAddress see that there is no
    // server.
    if (settings.serverBase.empty())
        return {};
    return settings.serverBase + std::string(folder);
}

std::string SelfAdDefine::conf_url() {
    return Under("remote_config/conf/");
}

std::string SelfAdDefine::icon_url() {
    return Under("remote_config/icon/");
}

std::string SelfAdDefine::pic_url() {
    return Under("remote_config/pic/");
}

std::optional<std::string> SelfAdDefine::NormaliseServer(std::string_view address,
                                                         std::string& problem) {
    std::string scheme = engine::SchemeOf(address);
    if (scheme != "http" && scheme != "https") {
        problem = "expected an absolute http or https address, for example https://promo.example/";
        return std::nullopt;
    }
    std::string_view rest = address.substr(scheme.size() + 1);
    // The order matters: after the first two tests there are at least three characters, so rest[2]
    // can be read.
    if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') {
        problem = "the address names no host";
        return std::nullopt;
    }
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f) {
            problem = "the address holds a space or a control character";
            return std::nullopt;
        }
        // Folders are appended to the base, so after a "?" or "#" they would no longer be part of
        // the path.
        if (c == '?' || c == '#') {
            problem = "the base address cannot carry a query or a fragment";
            return std::nullopt;
        }
    }
    std::string base(address);
    if (!base.ends_with('/'))
        base += '/';
    return base;
}

} // namespace hex::promo
