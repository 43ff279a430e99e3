#pragma once

#include <functional>
#include <vector>

namespace hex::device {

// Answers of the device services wait here until the main loop runs them, so the game
// gets them on its own thread and never inside the call that asked, as the Android SDKs do.
class CallbackQueue {
public:
    void Post(std::function<void()> callback) { pending.push_back(std::move(callback)); }
    // Runs what was posted before this call; callbacks posted meanwhile wait for the next.
    void RunPending();
    bool Empty() const { return pending.empty(); }

private:
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
};

} // namespace hex::device
