#pragma once

#include <functional>

namespace hex::device {

// The game's current activity.
class Activity {
public:
    virtual ~Activity() = default;
    // The app leaves the screen without ending.
    virtual void MoveTaskToBack() = 0;
};

// The game's window stands for the activity: moving the task to the back minimises it.
class WindowActivity : public Activity {
public:
    explicit WindowActivity(std::function<void()> minimiseWindow)
        : minimise(std::move(minimiseWindow)) {}
    void MoveTaskToBack() override;

private:
    std::function<void()> minimise;
};

} // namespace hex::device
