/*
 * Gives the running test a folder of its own under the system's temporary directory. The
 * constructor makes it empty and the destructor deletes it with its contents, so fixtures last as
 * long as the object. Files are written by paths relative to the folder, and the same paths are
 * handed out as strings to the code under test.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace hex::engine::testing {

// A throw-away assets folder holding the fixtures one test writes.
class TempAssets {
public:
    TempAssets() {
        // gtest returns null here while no test is running, so the object must be made during a
        // test, for instance as a fixture member.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("hex_render_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
               std::to_string(::getpid()));
        // A crashed run may have left a folder under the same process id; its fixtures must not
        // leak into this test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TempAssets() { std::filesystem::remove_all(dir); }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string Dir() const { return dir.string(); }
    std::string PathOf(const std::string& relative) const { return (dir / relative).string(); }

    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::path path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // An SVG of the given size filled with one colour ("#ff0000").
    void WriteSolidSvg(const std::string& relative, int width, int height,
                       const std::string& fill) const {
        Write(relative, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                            std::to_string(width) + "\" height=\"" + std::to_string(height) +
                            "\"><rect width=\"" + std::to_string(width) + "\" height=\"" +
                            std::to_string(height) + "\" fill=\"" + fill + "\"/></svg>");
    }

private:
    std::filesystem::path dir;
};

} // namespace hex::engine::testing
