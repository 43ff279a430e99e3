#pragma once

#include <string>
#include <string_view>

namespace hex::engine {

// Text shared with other programs. The window backend provides the system's; tests and
// headless runs use the in-memory one.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string GetText() = 0;
    // Whether the text is now on the clipboard.
    virtual bool SetText(std::string_view text) = 0;
};

class MemoryClipboard : public Clipboard {
public:
    std::string GetText() override { return text; }
    bool SetText(std::string_view value) override {
        text = value;
        return true;
    }

private:
    std::string text;
};

} // namespace hex::engine
