#pragma once

#include <functional>
#include <string>

namespace hex::engine {
class Engine;
}

namespace hex::device {

// The simulated device's store page of one app: its id and the buttons "Install" and "Back".
void ShowStoreSheet(engine::Engine& engine, const std::string& appId,
                    std::function<void(bool install)> answer);

} // namespace hex::device
