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
    virtual void SetText(std::string_view text) = 0;
};

class MemoryClipboard : public Clipboard {
public:
    std::string GetText() override { return text; }
    void SetText(std::string_view value) override { text = value; }

private:
    std::string text;
};

} // namespace hex::engine
