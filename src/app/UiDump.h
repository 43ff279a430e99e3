#pragma once

#include <string>

namespace hex::engine {
class Scene;
}

namespace hex::app {

// One JSON object: the active dialogs below "Canvas" in drawing order, each with its class
// and its visible texts by their path below the dialog:
//   {"dialogs":[{"class":"UIHome","texts":{"mPlay/Caption":"Play", ...}}, ...]}
std::string DumpUi(const engine::Scene& scene);

} // namespace hex::app
