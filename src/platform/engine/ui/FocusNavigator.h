#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Handle.h"

#include <vector>

namespace hex::engine {

class EventSystem;
class FocusTarget;
class GameObject;
class Scene;

// Play without a pointer. The focus rests on one target (FocusTarget) of the topmost focus
// scope, drawn with a ring: Tab and Shift+Tab move it in reading order, the arrows to the
// nearest target that way, Enter and Space press it; the focused target hears its keys
// first. A pop-up takes the focus while it is open and gives it back when it closes. Moving
// the mouse hides the ring until a key is pressed again.
class FocusNavigator {
public:
    static constexpr float kRingWidth = 6;
    static constexpr float kRingGap = 4;
    static constexpr Color kRingColor{1.0f, 0.78f, 0.1f, 1};

    // Reads this frame's keys (before Update, so a key it uses turns no page).
    void Process(Scene& scene, Input& input, const EventSystem& events);
    // Puts the ring around the focused target where it is drawn this frame.
    void PlaceRing(Scene& scene);

    GameObject* Focused() const;
    bool RingShown() const { return ringShown; }
    // Moves the focus (the game picks a piece by its number) and shows the ring.
    void Focus(GameObject* target);

private:
    struct Candidate {
        GameObject* object;
        FocusTarget* target;
        Rect area;  // where it is drawn, canvas units
        Rect order; // where reading order places it
    };
    struct Kept {
        Handle<GameObject> scope;
        Handle<GameObject> focus;
    };

    void Collect(Scene& scene);
    void ChangeScope(GameObject* scope);
    int IndexOf(const GameObject* object) const;
    void MoveTo(int index);
    bool MoveToward(Vector2 direction);
    bool OnKey(Key key, bool shift);
    void ShowRing(Scene& scene, const Rect& area);
    void HideRing();

    std::vector<Candidate> candidates;
    std::vector<Kept> kept;
    Handle<GameObject> scope;
    Handle<GameObject> focused;
    int lostIndex = 0; // where a focused target that went away stood
    Handle<GameObject> ring;
    bool ringShown = false;
};

} // namespace hex::engine
