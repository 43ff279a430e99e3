/*
 * Swaps the lists first, so posting from a callback cannot disturb the loop.
 */
#include "platform/device/CallbackQueue.h"

namespace hex::device {

void CallbackQueue::RunPending() {
    running.swap(pending);
    for (auto& callback : running)
        callback();
    running.clear();
}

} // namespace hex::device
