// The simulated device's alarms file, read and then written back with one more alarm.
#include "fuzz/FuzzInput.h"
#include "platform/device/NotificationPlugin.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto file =
        hex::fuzz::WriteInputFile(hex::device::AlarmFile::kFileName, hex::fuzz::AsText(data, size));
    hex::device::AlarmFile alarms(file.parent_path());
    (void)alarms.Scheduled();
    alarms.StartAlarm(1, "ticker", "title", "content", 60);
    return 0;
}
