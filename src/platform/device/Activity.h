#pragma once

#include "platform/device/JsonRecordFile.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace hex::device {

// The game's current activity.
class Activity {
public:
    virtual ~Activity() = default;
    // The app leaves the screen without ending.
    virtual void MoveTaskToBack() = 0;
    virtual int TimesMovedToBack() const = 0;
};

// The game's window stands for the activity: moving the task to the back minimises it.
// On the simulated device each move is also recorded in activity.json of the data folder.
class WindowActivity : public Activity {
public:
    static constexpr const char* kRecordFile = "activity.json";

    explicit WindowActivity(std::function<void()> minimiseWindow,
                            const std::filesystem::path& recordFolder = {});
    void MoveTaskToBack() override;
    int TimesMovedToBack() const override { return moves; }
    void Flush();

private:
    std::function<void()> minimise;
    std::unique_ptr<JsonRecordFile> record;
    int moves = 0;
};

} // namespace hex::device
