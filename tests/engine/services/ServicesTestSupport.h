/*
 * Gives the service tests files to work on: a temporary folder that cleans up after itself, a
 * writer for files inside it, addresses for those files and generated WAV data. A test typically
 * creates the folder first, writes into it and then passes paths or addresses to the code under
 * test. The folder object must outlive whatever still reads those files.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace hex::engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hexmosaic-XXXXXX").string();
        // mkdtemp replaces the six X in place with a unique ending, so it needs a writable buffer,
        // and `pattern` holds the real path afterwards.
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~TempFolder() {
        // Taking the error code keeps remove_all from reporting through an exception, which would
        // end the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(std::string_view name) const { return path / name; }

private:
    std::filesystem::path path;
};

// Creates missing parent folders, so "assets/Level/x.txt" works in an empty folder. The stream
// closes on return, so a reader can open the file right after the call.
inline void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string FileAddress(const std::filesystem::path& path) {
    return "file://" + path.string();
}

// A 16-bit PCM WAV of silence; `extraChunk` puts an odd-sized chunk before the samples,
// as some editors write.
inline std::string MakeWav(double seconds, std::uint32_t sampleRate, std::uint16_t channels,
                           bool extraChunk = false) {
    auto put32 = [](std::string& out, std::uint32_t v) {
        // Lowest byte first, as WAV requires: 16 is written as 10 00 00 00 in hex.
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [](std::string& out, std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * 2);
    // The cast drops a partial frame before the multiplication, so the data always holds whole
    // frames. Half a second of stereo at 8000 Hz gives 4000 frames of 4 bytes, 16000 in all.
    auto dataBytes = static_cast<std::uint32_t>(seconds * sampleRate) * blockAlign;
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, channels);
    put32(body, sampleRate);
    put32(body, sampleRate * blockAlign);
    put16(body, blockAlign);
    put16(body, 16);
    if (extraChunk) {
        body += "LIST";
        // The stored size leaves out the pad byte. A reader must skip 4 bytes here, not 3, to find
        // the next chunk.
        put32(body, 3);
        body += "abc";
        body += '\0'; // pad byte
    }
    body += "data";
    put32(body, dataBytes);
    body.append(dataBytes, '\0');
    std::string wav = "RIFF";
    // Counts everything after this field, from "WAVE" on: 36 bytes plus the samples when there is
    // no extra chunk.
    put32(wav, static_cast<std::uint32_t>(body.size()));
    return wav + body;
}

} // namespace hex::engine::testing
