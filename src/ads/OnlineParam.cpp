/*
 * Reads an online parameter from the current device; no device at all gives empty text, like no
 * agent.
 */
#include "ads/OnlineParam.h"

#include "platform/device/Device.h"

namespace hex::ads {

std::string ReadOnlineParam(std::string_view name) {
    if (!device::Device::HasCurrent())
        return {};
    device::OnlineConfigAgent* agent = device::Device::Current().OnlineConfig();
    return agent ? agent->GetConfigParams(name) : std::string();
}

} // namespace hex::ads
