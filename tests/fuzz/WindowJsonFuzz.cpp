// The remembered window placement: any file gives none or a placement of sane numbers, which
// is saved and read back unchanged.
#include "app/WindowMemory.h"
#include "fuzz/FuzzInput.h"

#include <cassert>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file =
        hex::fuzz::WriteInputFile(hex::app::WindowMemory::kFileName, hex::fuzz::AsText(data, size));
    const hex::app::WindowMemory memory(file.parent_path());
    const auto placement = memory.Load();
    if (!placement)
        return 0;
    assert(placement->width >= 64 && placement->height >= 64);
    assert(placement->width <= 16384 && placement->height <= 16384);
    const bool saved = memory.Save(*placement);
    assert(saved && memory.Load() == placement);
    (void)saved;
    return 0;
}
