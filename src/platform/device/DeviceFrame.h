#pragma once

#include "platform/engine/scene/Component.h"

namespace hex::device {

class Device;

// Gives the device the engine's frame: the simulated ad networks deliver their events in
// Update, and the record files are written at the end of the frame that added to them.
class DeviceFrame : public engine::Cloneable<DeviceFrame> {
public:
    Device* device = nullptr;

protected:
    void Update() override;
    void OnEndOfFrame() override;
};

} // namespace hex::device
