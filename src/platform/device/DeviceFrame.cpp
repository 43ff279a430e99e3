/*
 * Passes the engine's frame calls to the device, and does nothing once the device has cleared its
 * pointer here.
 */
#include "platform/device/DeviceFrame.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace hex::device {

void DeviceFrame::Update() {
    if (device)
        device->OnFrame(GetEngine().GetTime().DeltaTime());
}

void DeviceFrame::OnEndOfFrame() {
    if (device)
        device->OnEndOfFrame();
}

} // namespace hex::device
