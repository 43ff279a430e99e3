// The simulated device's online-configuration file.
#include "fuzz/FuzzInput.h"
#include "platform/device/OnlineConfigAgent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is on disk before the config is built on its path. Each run truncates the same
    // file, so no bytes of an earlier input remain.
    auto file = hex::fuzz::WriteInputFile("online-config.json", hex::fuzz::AsText(data, size));
    hex::device::SourceOnlineConfig config(file.string(), nullptr);
    config.Refresh();
    (void)config.GetConfigParams("ad_provider");
    return 0;
}
