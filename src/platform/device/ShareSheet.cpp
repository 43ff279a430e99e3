/*
 * Fills the common two-button sheet with the share wording and the link, and hands the callback on
 * to it.
 */
#include "platform/device/ShareSheet.h"

#include "platform/device/Sheet.h"

namespace hex::device {

void ShowShareSheet(engine::Engine& e, const std::string& address,
                    std::function<void(bool)> answer) {
    ShowSheet(e, {"ShareSheet", "Share this link?", address, "Cancel", "Share"}, std::move(answer));
}

} // namespace hex::device
