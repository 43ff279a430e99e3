#include "platform/device/Activity.h"

#include "platform/engine/services/Log.h"

namespace hex::device {

void WindowActivity::MoveTaskToBack() {
    engine::Log::Info("Activity: moveTaskToBack(true)");
    if (minimise)
        minimise();
}

} // namespace hex::device
