/*
 * Puts a timed line of text over a canvas and takes it down again. ShowNoticeLine clears earlier
 * lines of the same name, then builds a band with a text child and a NoticeLine component on the
 * band. That component's Update adds up frame time and calls Dismiss once its seconds have passed.
 */
#include "platform/engine/ui/NoticeLine.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace hex::engine {

void NoticeLine::Dismiss() {
    GetGameObject().SetActive(false);
    GetScene().Destroy(GetGameObject());
}

void NoticeLine::Update() {
    shownFor += GetEngine().GetTime().DeltaTime();
    // With seconds at 0 or below, the line goes at its first update.
    if (shownFor >= seconds)
        Dismiss();
}

NoticeLine& ShowNoticeLine(Engine& engine, Transform& canvas, const std::string& name,
                           const std::string& text, float y, float seconds) {
    // A match needs both the component and the name, so other children that share the name stay.
    for (Transform* child : canvas.Children())
        if (NoticeLine* earlier = child->GetGameObject().GetComponent<NoticeLine>();
            earlier && child->GetGameObject().GetName() == name)
            earlier->Dismiss();
    Scene& scene = engine.GetScene();
    GameObject& band = scene.CreateGameObject(name, &canvas);
    band.Rect().anchoredPosition = {0, y};
    band.Rect().SetSize({Camera::kCanvasWidth, 48});
    auto& shade = band.AddComponent<Image>();
    // There is no sprite here, so without this flag the band would draw nothing.
    shade.fillWithoutSprite = true;
    shade.color = {0.08f, 0.06f, 0.16f, 0.85f};
    shade.raycastTarget = false;
    GameObject& line = scene.CreateGameObject("Text", &band.GetTransform());
    line.Rect().SetSize({Camera::kCanvasWidth - 20, 48});
    auto& label = line.AddComponent<Text>();
    label.text = text;
    label.style.fontSize = 22;
    label.color = {1, 0.92f, 0.7f, 1};
    label.raycastTarget = false;
    NoticeLine& notice = band.AddComponent<NoticeLine>();
    notice.seconds = seconds;
    return notice;
}

} // namespace hex::engine
