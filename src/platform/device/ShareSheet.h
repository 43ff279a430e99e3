#pragma once

#include <functional>
#include <string>

namespace hex::engine {
class Engine;
}

namespace hex::device {

// The desktop's stand-in for the social network's share dialog: a sheet over the game with
// the link and two buttons. It answers once (Share: true; Cancel or the back key: false)
// and then removes itself.
void ShowShareSheet(engine::Engine& engine, const std::string& address,
                    std::function<void(bool confirmed)> answer);

} // namespace hex::device
