// Fuzzes what reads online parameters and the ad script: the item grammar, the ad switches,
// every remote-switch reader and the script's JSON, all fed the same bytes.
#include "ads/AdConfig.h"
#include "ads/ParamList.h"
#include "ads/RemoteSwitches.h"
#include "platform/device/AdScript.h"
#include "platform/engine/services/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initializer silences the log on the first input only; the comma expression merely
    // gives it a value to store.
    static const bool quiet = (hex::engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : "";

    // Whatever the text, no parsed key or value may still hold ';' or '='.
    hex::ads::ParamList params = hex::ads::ParserParams(text);
    for (const auto& [key, value] : params) {
        if (key.find(';') != std::string::npos || key.find('=') != std::string::npos ||
            value.find(';') != std::string::npos || value.find('=') != std::string::npos)
            __builtin_trap();
    }

    // Every parameter name gets the whole input as its value. The lambda holds text by reference,
    // so text must outlive conf.
    hex::ads::AdConfig conf([&text](std::string_view) { return text; });
    conf.ParseProvider();
    conf.ParseAdOpts();
    // Traps unless isInit is true exactly when the text is non-empty, even if that text is
    // malformed.
    if (conf.isInit == text.empty())
        __builtin_trap();
    namespace switches = hex::ads::RemoteSwitches;
    // Each hour count must lie between 1 and 8760, which is 365 days of 24 hours.
    for (int hours : switches::GetNotificationContent(&conf))
        if (hours < 1 || hours > 8760)
            __builtin_trap();
    switches::GetFbShareUrl(&conf);
    switches::GetRatePopTimes(&conf);
    switches::IsForceRedirect(&conf);
    switches::GetRedirectUrl(&conf);
    switches::IsFilterIp(&conf);
    switches::GetCheckUrl(&conf);

    // A refused script must come with a reason.
    std::string error;
    if (!hex::device::AdScript::Parse(text, "fuzz", error) && error.empty())
        __builtin_trap();
    return 0;
}
