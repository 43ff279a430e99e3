/*
 * Fills the common two-button sheet with the app id as title and the store wording, and passes the
 * callback on.
 */
#include "platform/device/StoreSheet.h"

#include "platform/device/Sheet.h"

namespace hex::device {

void ShowStoreSheet(engine::Engine& e, const std::string& appId,
                    std::function<void(bool)> answer) {
    ShowSheet(e, {"StoreSheet", appId, "Get this game from the store", "Back", "Install"},
              std::move(answer));
}

} // namespace hex::device
