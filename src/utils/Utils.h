#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/motion/Routine.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hex::utils {

// Static helpers shared by the promotion, download and ad code.
class Utils {
public:
    // Package names of the installed apps, as last read by GetAllPackages.
    static std::vector<std::string> allInstalledPackages;

    // Uniform in 0 .. max - 1, from the engine's random generator; callers pass max >= 1.
    static int GetRandomInt(int max);
    // Whole seconds since 1970-01-01 00:00:00 UTC by the engine's clock, fraction dropped.
    static std::int64_t GetUnixTime();

    // The decimal integer in `text` (optional sign, white space around it), else `defVal`.
    static int ParserInt(std::string_view text, int defVal);
    // The parts between commas, empty ones kept; none for an empty string.
    static std::optional<std::vector<std::string>> SplitStr(std::string_view str);
    // 32 lower-case hexadecimal digits.
    static std::string Md5Sum(std::string_view strToEncrypt);

    static void CreateFolder(const std::string& path);
    // Replaces the file whole: a reader sees the old bytes or the new ones, never a part.
    static void CreateFile(const std::string& filePath, std::span<const std::uint8_t> content);
    static bool isFileExists(const std::string& path);

    // A timed routine (start it on the component that waits for the picture): requests the
    // local picture at `textureLocalUrl` ("file:///" put in front when it is missing) and
    // shows it whole in `image`. A file that cannot be read, or is no picture, is logged
    // and leaves the image as it was.
    static engine::Routine SetTexture(engine::Handle<engine::Image> image,
                                      std::string textureLocalUrl);

    static bool IsPackageInstalled(std::string_view packageName);
    // Reads the device's installed apps into allInstalledPackages and returns that list.
    static const std::vector<std::string>& GetAllPackages();
};

} // namespace hex::utils
