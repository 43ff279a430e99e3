// A save file and the log (-wal) beside it, both from the input, then the store opens the
// folder, writes and reads back, and the file is read as the save commands read it: nothing
// crashes or aborts, and a write the store reports as done reads back.
//
// Input: 4 bytes (little endian) for the length of the save file, the save file, the log.
#include "fuzz/FuzzInput.h"
#include "platform/engine/services/PrefFile.h"
#include "platform/engine/services/PrefStore.h"

#include <cassert>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        return base / ("hexmosaic-fuzz-prefs-" + std::to_string(::getpid()));
    }();
    return folder;
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    std::uint32_t split;
    std::memcpy(&split, data, 4);
    const std::string_view rest = hex::fuzz::AsText(data + 4, size - 4);
    split = static_cast<std::uint32_t>(std::min<std::size_t>(split, rest.size()));
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::filesystem::path file = Folder() / hex::engine::PrefStore::kFileName;
    Write(file, rest.substr(0, split));
    if (split < rest.size())
        Write(hex::engine::WithSuffix(file, "-wal"), rest.substr(split));

    (void)hex::engine::ReadPrefFile(file);
    {
        hex::engine::PrefStore store(Folder());
        (void)store.Entries();
        if (store.Set("DataCoinSave", R"({"kindOne":7})"))
            assert(store.Get("DataCoinSave") == R"({"kindOne":7})");
        (void)store.Delete("DataSettingSave");
    }
    hex::engine::PrefStore again(Folder());
    (void)again.Entries();
    return 0;
}
