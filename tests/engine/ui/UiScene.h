#pragma once

#include "platform/engine/ui/Image.h"
#include "support/TestHost.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"

namespace hex::testing {

// A 720 x 1280 canvas (canvas units = window pixels) and helpers to place rectangles on it.
struct UiScene {
    TestHost host;
    engine::GameObject& canvas = host.GetScene().CreateGameObject("Canvas");

    UiScene() {
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
    }

    engine::Scene& GetScene() { return host.GetScene(); }
    engine::Engine& GetEngine() { return host.GetEngine(); }

    // A rectangle with `size`, its centre `offset` from its parent's centre.
    engine::GameObject& Box(const char* name, engine::Transform& parent, engine::Vector2 size,
                            engine::Vector2 offset = {}) {
        engine::GameObject& o = host.GetScene().CreateGameObject(name, &parent);
        o.Rect().SetSize(size);
        o.Rect().anchoredPosition = offset;
        return o;
    }
    // The same with an image that takes the pointer.
    engine::GameObject& Panel(const char* name, engine::Transform& parent, engine::Vector2 size,
                              engine::Vector2 offset = {}) {
        engine::GameObject& o = Box(name, parent, size, offset);
        o.AddComponent<engine::Image>();
        return o;
    }

    // Where a rectangle's point at `fraction` of its size (0,0 lower-left) lies on the canvas.
    static engine::Vector2 CanvasPoint(const engine::GameObject& o,
                                       engine::Vector2 fraction = {0.5f, 0.5f}) {
        engine::Vector2 c[4];
        o.GetRectTransform()->WorldCorners(c);
        engine::Vector2 world = c[0] + (c[1] - c[0]) * fraction.x + (c[3] - c[0]) * fraction.y;
        return engine::Camera::WorldToCanvas(world);
    }
};

} // namespace hex::testing
