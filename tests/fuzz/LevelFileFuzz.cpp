// A whole level file through the level tool's checks; the first byte picks the file's rules.
#include "fuzz/FuzzInput.h"
#include "levels/LevelFiles.h"
#include "levels/Rules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every level is solved; a few lines are enough to reach every rule.
    if (size == 0 || size > 2048)
        return 0;
    const auto& files = hex::levels::LevelFiles();
    const hex::levels::LevelFile& file = files[data[0] % files.size()];
    (void)hex::levels::CheckFile(file, hex::fuzz::AsText(data + 1, size - 1), 1);
    return 0;
}
