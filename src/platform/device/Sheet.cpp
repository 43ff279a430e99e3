/*
 * Builds a sheet out of scene objects: a dark shade, a panel, two text lines and two buttons. The
 * buttons and the back key component share one SheetAnswer, so whichever acts first gives the
 * answer and later presses find it spent. Giving the answer also asks the scene to destroy the
 * root object that the rest hangs from.
 */
#include "platform/device/Sheet.h"

#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <memory>

namespace hex::device {

namespace {

using engine::GameObject;
using engine::Vector2;

// Answers once, whichever way the sheet is closed, then takes the sheet away.
struct SheetAnswer {
    std::function<void(bool)> answer;
    engine::Handle<GameObject> sheet;
    // Moving the callback out and clearing the member makes a second call return at once, for
    // example when a button and the back key act in the same frame. Destruction is requested
    // before the callback runs, so a callback that opens another sheet finds this one already
    // spent.
    void Give(bool confirmed) {
        if (!answer)
            return;
        auto give = std::move(answer);
        answer = nullptr;
        if (GameObject* root = sheet.Get())
            root->GetScene().Destroy(*root);
        give(confirmed);
    }
};

// The back key on the sheet cancels it; while the sheet is open the game below gets none.
class BackKeyCancels : public engine::Cloneable<BackKeyCancels> {
public:
    std::shared_ptr<SheetAnswer> answer;

protected:
    // The hold taken here is given back in OnDestroy; without that pair the game would stay cut
    // off from the back key after the sheet closes.
    void Awake() override { GetEngine().GetInput().HoldBackKey(); }
    void OnDestroy() override { GetEngine().GetInput().ReleaseBackKey(); }
    void Update() override {
        // The answer is assigned only after AddComponent has returned, hence the null check.
        if (answer && GetEngine().GetInput().TakeBackKey(true))
            answer->Give(false);
    }
};

GameObject& Box(engine::Engine& e, engine::Transform& parent, const std::string& name, Vector2 at,
                Vector2 size, engine::Color color, const char* sprite) {
    GameObject& o = e.GetScene().CreateGameObject(name, &parent);
    o.Rect().anchoredPosition = at;
    o.Rect().SetSize(size);
    auto& image = o.AddComponent<engine::Image>();
    // Without a sprite name the image is a plain fill in the given colour, as for the shade.
    image.sprite = sprite ? e.GetSprites().Get("UI", sprite) : nullptr;
    image.fillWithoutSprite = true;
    image.color = color;
    return o;
}

void Label(engine::Engine& e, engine::Transform& parent, const std::string& text, Vector2 at,
           int size) {
    GameObject& o = e.GetScene().CreateGameObject("Label", &parent);
    o.Rect().anchoredPosition = at;
    // The box is 1.6 times the font size high, so size 40 gives 64.
    o.Rect().SetSize({520, static_cast<float>(size) * 1.6f});
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.style.fontSize = size;
    label.color = {1, 1, 1, 1};
}

void AddButton(engine::Engine& e, engine::Transform& parent, const std::string& name,
               const char* sprite, Vector2 at, std::shared_ptr<SheetAnswer> answer, bool confirmed) {
    GameObject& button = Box(e, parent, name, at, {220, 90}, {1, 1, 1, 1}, sprite);
    Label(e, button.GetTransform(), name, {0, 4}, 34);
    button.AddComponent<engine::Button>().onClick.AddListener(
        [answer, confirmed] { answer->Give(confirmed); });
}

} // namespace

void ShowSheet(engine::Engine& e, const SheetContent& content,
               std::function<void(bool confirmed)> answer) {
    // A root of its own, made last, so it is drawn over the game and takes its presses.
    GameObject& sheet = e.GetScene().CreateGameObject(content.name);
    // At this scale the 720 by 1280 sheet measures 7.2 by 12.8 scene units.
    sheet.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    sheet.Rect().SetSize({720, 1280});
    auto given = std::make_shared<SheetAnswer>(SheetAnswer{std::move(answer), &sheet});
    Box(e, sheet.GetTransform(), "Shade", {0, 0}, {720, 1280}, {0, 0, 0, 0.6f}, nullptr);
    GameObject& panel =
        Box(e, sheet.GetTransform(), "Panel", {0, 0}, {600, 420}, {1, 1, 1, 1}, "g_panel");
    Label(e, panel.GetTransform(), content.title, {0, 120}, 40);
    Label(e, panel.GetTransform(), content.detail, {0, 40}, 22);
    AddButton(e, panel.GetTransform(), content.backLabel, "g_btn_blue", {-130, -110}, given,
              false);
    AddButton(e, panel.GetTransform(), content.confirmLabel, "g_btn_green", {130, -110}, given,
              true);
    sheet.AddComponent<BackKeyCancels>().answer = given;
}

} // namespace hex::device
