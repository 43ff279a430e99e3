/*
 * Turns the dialogs under the canvas into one line of JSON, walking each dialog's object tree
 * depth first and keying the texts that show by their path. Without a "Canvas" object the list
 * stays empty.
 */
#include "app/UiDump.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/UIDialog.h"

#include <nlohmann/json.hpp>

namespace hex::app {

namespace {

void CollectTexts(const engine::GameObject& object, const std::string& path,
                  nlohmann::ordered_json& texts) {
    // An inactive object ends the walk here, so nothing below it is visited.
    if (!object.ActiveInHierarchy())
        return;
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->IsEnabled() && !text->text.empty())
        texts[path] = text->text;
    for (engine::Transform* child : object.GetTransform().Children()) {
        const engine::GameObject& c = child->GetGameObject();
        CollectTexts(c, path.empty() ? c.GetName() : path + "/" + c.GetName(), texts);
    }
}

} // namespace

std::string DumpUi(const engine::Scene& scene) {
    nlohmann::ordered_json dialogs = nlohmann::ordered_json::array();
    if (const engine::GameObject* canvas = scene.Find("Canvas")) {
        std::vector<ui::UIDialog*> found;
        canvas->GetComponentsInChildren(found);
        for (const ui::UIDialog* dialog : found) {
            nlohmann::ordered_json texts = nlohmann::ordered_json::object();
            // Starting at the children keeps the dialog's own name out of the paths.
            for (engine::Transform* child : dialog->GetGameObject().GetTransform().Children())
                CollectTexts(child->GetGameObject(), child->GetGameObject().GetName(), texts);
            dialogs.push_back({{"class", dialog->ClassName()}, {"texts", texts}});
        }
    }
    // With the replace handler, a text with invalid UTF-8 gets substitute characters; the default
    // handler would throw.
    return nlohmann::ordered_json{{"dialogs", dialogs}}.dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace hex::app
