/*
 * Turns navigation keys into moves of one focus and draws four bars around it. Process first has
 * Collect rebuild the list of reachable targets, sorted for reading and limited to one scope, and
 * repair the focus against it; OnKey and the moves then work with indexes into that list, which
 * hold only until the next Collect. The focus and the ring's visibility are separate state, so a
 * hidden ring can come back where it was. PlaceRing walks the scene again by itself, so the bars
 * follow a target that moved after Process.
 */
#include "platform/engine/ui/FocusNavigator.h"

#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneWalk.h"
#include "platform/engine/ui/FocusTarget.h"
#include "platform/engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hex::engine {

namespace {

// Keys pressed in the same frame are handled in this order. Q, E, A, D and R have no case in
// OnKey, so they are used only if the focused target accepts them.
constexpr std::array kNavigationKeys{Key::Tab,   Key::Up,    Key::Down,  Key::Left,
                                     Key::Right, Key::Enter, Key::Space, Key::Q,
                                     Key::E,     Key::A,     Key::D,     Key::R};
constexpr std::size_t kKeptScopes = 16;

// Disabled components are passed over, so switching off a FocusScope or FocusTarget removes it
// from navigation.
template <class T> T* Find(const GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* found = dynamic_cast<T*>(c.get()); found && c->IsActiveAndEnabled())
            return found;
    return nullptr;
}

// The search starts at the object itself and the nearest enabled scope wins, so targets of a
// nested scope do not belong to the outer one.
GameObject* ScopeOf(GameObject& object) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Find<FocusScope>(t->GetGameObject()))
            return &t->GetGameObject();
    return nullptr;
}

Vector2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Only the centre is tested: a row 100 high in a clipped list counts with 60 of it showing, but
// not with 40.
bool Visible(const WalkNode& node, const Rect& area) {
    const Vector2 centre = Centre(area);
    const Rect canvas{0, 0, Camera::kCanvasWidth, Camera::kCanvasHeight};
    return node.alpha > 0.01f && node.blocksRaycasts && canvas.Contains(centre) &&
           (!node.hasClip || node.clip.Contains(centre));
}

} // namespace

GameObject* FocusNavigator::Focused() const {
    return focused.Get();
}

void FocusNavigator::Focus(GameObject* target) {
    GameObject* old = focused.Get();
    // Focusing the same target again sends no loss.
    if (old && old != target)
        if (auto* t = Find<FocusTarget>(*old))
            t->OnFocusLost();
    focused = target;
    ringShown = target != nullptr;
}

void FocusNavigator::Process(Scene& scene, Input& input, const EventSystem& events) {
    if (input.MouseMoved() && ringShown) {
        // Only the ring goes; `focused` stays, so the next key can show it in the same place.
        ringShown = false;
        HideRing();
    }
    // A text field being edited takes the keys itself.
    if (events.GetSelectedGameObject())
        return;
    bool anyKey = false;
    for (Key key : kNavigationKeys)
        anyKey = anyKey || input.GetKeyDownOrRepeat(key);
    // Skips the scene walk when nothing can change. With the ring showing, the walk runs every
    // frame, so a vanished target is noticed without a key.
    if (!anyKey && !ringShown)
        return;
    Collect(scene);
    if (!anyKey)
        return;
    for (Key key : kNavigationKeys) {
        if (!input.GetKeyDownOrRepeat(key))
            continue;
        // An unused key is not taken and stays available to whoever reads the input next.
        if (OnKey(key, input.ShiftHeld())) {
            input.TakeKey(key);
            ringShown = true;
        }
    }
}

void FocusNavigator::Collect(Scene& scene) {
    candidates.clear();
    GameObject* topmost = nullptr;
    WalkScene(scene, [&](const WalkNode& node) {
        // The last scope the walk meets wins, even if it holds no target that can be focused.
        if (Find<FocusScope>(node.object))
            topmost = &node.object;
        FocusTarget* target = Find<FocusTarget>(node.object);
        if (!target || !target->CanFocus())
            return;
        const Rect area = detail::Bounds(node.CanvasQuad());
        if (!Visible(node, area))
            return;
        candidates.push_back(
            {&node.object, target, area, target->ReadingOrderArea().value_or(area)});
    });
    // Has to wait for the end of the walk, when the topmost scope is known. Without any scope, the
    // targets outside scopes remain.
    std::erase_if(candidates, [&](const Candidate& c) { return ScopeOf(*c.object) != topmost; });
    // Reading order: rows from the top, each from the left; a row holds what overlaps the
    // first of it by half a height.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Canvas y grows upwards, so the larger centre comes first.
        return Centre(a.order).y > Centre(b.order).y;
    });
    for (std::size_t rowStart = 0; rowStart < candidates.size();) {
        const Rect& first = candidates[rowStart].order;
        std::size_t rowEnd = rowStart + 1;
        // With a first target centred at 500 and 80 high, one centred at 475 and 60 high joins the
        // row (25 < 30), while one at 470 starts the next (30 is not below 30). Comparing with the
        // row's first target keeps a slanting series from merging into one row.
        while (rowEnd < candidates.size() &&
               Centre(first).y - Centre(candidates[rowEnd].order).y <
                   std::min(first.height, candidates[rowEnd].order.height) / 2)
            ++rowEnd;
        std::sort(candidates.begin() + static_cast<std::ptrdiff_t>(rowStart),
                  candidates.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                  [](const Candidate& a, const Candidate& b) {
                      return Centre(a.order).x < Centre(b.order).x;
                  });
        rowStart = rowEnd;
    }
    // After sorting and before the focus check, because ChangeScope looks targets up in the new
    // list and may replace the focus.
    if (topmost != scope.Get())
        ChangeScope(topmost);
    if (GameObject* now = focused.Get(); now && IndexOf(now) < 0) {
        focused.Reset();
    } else if (now) {
        // Remembered while the target is present, for use once it is gone. If the last of six
        // (index 5) disappears, the limit below gives min(5, 4) = 4, the new last one.
        lostIndex = IndexOf(now);
    }
    // What had the ring and went away (a placed piece, a page turned) hands it on.
    if (!focused && ringShown && !candidates.empty())
        MoveTo(std::min(lostIndex, static_cast<int>(candidates.size()) - 1));
}

void FocusNavigator::ChangeScope(GameObject* next) {
    std::erase_if(kept, [](const Kept& k) { return !k.scope; });
    // Put there already (the game picked a piece).
    if (IndexOf(focused.Get()) >= 0) {
        scope = next;
        return;
    }
    if (GameObject* old = scope.Get(); old && focused) {
        kept.push_back({old, focused});
        // Bounds the memory by dropping the oldest entry.
        if (kept.size() > kKeptScopes)
            kept.erase(kept.begin());
    }
    scope = next;
    focused.Reset();
    // If nothing is restored below and the ring is showing, Collect then starts at the first
    // target.
    lostIndex = 0;
    auto back = std::find_if(kept.begin(), kept.end(),
                             [&](const Kept& k) { return k.scope.Get() == next; });
    if (back != kept.end()) {
        // The old focus returns only if it is reachable now. It is assigned directly, not through
        // Focus, so a hidden ring stays hidden.
        if (GameObject* restored = back->focus.Get(); restored && IndexOf(restored) >= 0)
            focused = restored;
        kept.erase(back);
    }
}

// Gives -1 for null too, as no candidate has a null object; callers use that as "no focus".
int FocusNavigator::IndexOf(const GameObject* object) const {
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].object == object)
            return static_cast<int>(i);
    return -1;
}

void FocusNavigator::MoveTo(int index) {
    if (index < 0 || index >= static_cast<int>(candidates.size()))
        return;
    Focus(candidates[static_cast<std::size_t>(index)].object);
    lostIndex = index;
}

// `direction` must be a unit vector along one axis. False means that no target lies that way,
// which leaves the key unused.
bool FocusNavigator::MoveToward(Vector2 direction) {
    const int from = IndexOf(focused.Get());
    if (from < 0)
        return false;
    const Vector2 origin = Centre(candidates[static_cast<std::size_t>(from)].area);
    int best = -1;
    float bestScore = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Vector2 d = Centre(candidates[i].area) - origin;
        // Dot and cross product split the offset into distance along the arrow and distance to its
        // side. Going right, an offset of (100, 30) scores 100 + 2 * 30 = 160 and loses to (150,
        // 0) with 150.
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Drops the focused target itself, whatever lies behind it, and whatever is more than
        // twice as far aside as ahead.
        if (along <= 1 || across > along * 2)
            continue;
        const float score = along + across * 2;
        // On equal scores the earlier one in reading order stays.
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    if (best < 0)
        return false;
    MoveTo(best);
    return true;
}

bool FocusNavigator::OnKey(Key key, bool shift) {
    const int at = IndexOf(focused.Get());
    // The target hears keys only while its ring is visible, so the key that brings the ring back
    // cannot also press something.
    if (at >= 0 && ringShown && candidates[static_cast<std::size_t>(at)].target->OnFocusKey(key))
        return true;
    if (candidates.empty())
        return false;
    const int count = static_cast<int>(candidates.size());
    switch (key) {
    case Key::Tab:
        // Adding count - 1 is a step back without a negative remainder: of five targets, Shift+Tab
        // at 0 gives 4 % 5 = 4, and Tab at 4 gives 5 % 5 = 0.
        MoveTo(at < 0 ? (shift ? count - 1 : 0) : (at + (shift ? count - 1 : 1)) % count);
        return true;
    case Key::Up:
    case Key::Down:
    case Key::Enter:
    case Key::Space:
        // The first key shows where the focus is before anything moves or is pressed.
        if (at < 0 || !ringShown) {
            MoveTo(at < 0 ? 0 : at);
            return true;
        }
        // Enter and Space arrive here only when the target declined them, and they stay unused.
        return (key == Key::Up || key == Key::Down) &&
               MoveToward({0, key == Key::Up ? 1.0f : -1.0f});
    case Key::Left:
    case Key::Right:
        // Without a focus they stay the page keys.
        if (at < 0)
            return false;
        if (!ringShown) {
            MoveTo(at);
            return true;
        }
        return MoveToward({key == Key::Right ? 1.0f : -1.0f, 0});
    default:
        return false;
    }
}

void FocusNavigator::PlaceRing(Scene& scene) {
    if (!ringShown)
        return;
    GameObject* target = focused.Get();
    std::optional<Rect> area;
    if (target)
        WalkScene(scene, [&](const WalkNode& node) {
            if (&node.object == target)
                area = detail::Bounds(node.CanvasQuad());
        });
    // The target is gone or the walk did not reach it, so there is no place for the ring.
    if (!area) {
        HideRing();
        return;
    }
    ShowRing(scene, *area);
}

void FocusNavigator::ShowRing(Scene& scene, const Rect& area) {
    GameObject* root = ring.Get();
    if (!root) {
        root = &scene.CreateGameObject("FocusRing");
        root->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        root->Rect().SetSize({Camera::kCanvasWidth, Camera::kCanvasHeight});
        // The order must match `bars` below, which are assigned to the children by index.
        for (const char* name : {"Top", "Bottom", "Left", "Right"}) {
            GameObject& bar = scene.CreateGameObject(name, &root->GetTransform());
            auto& image = bar.AddComponent<Image>();
            image.fillWithoutSprite = true;
            image.color = kRingColor;
            // Keeps the bars from catching clicks meant for what lies under them.
            image.raycastTarget = false;
        }
        ring = root;
    }
    root->SetActive(true);
    // Repeated on every call, so that root objects created since do not come after the ring.
    scene.SetRootIndex(root->GetTransform(), static_cast<int>(scene.Roots().size()) - 1);
    // The bars lie outside the gap: an area from x 100 to 300 gives x0 = 100 - 4 - 6 = 90 and x1 =
    // 310.
    const float x0 = area.x - kRingGap - kRingWidth, x1 = area.XMax() + kRingGap + kRingWidth;
    const float y0 = area.y - kRingGap - kRingWidth, y1 = area.YMax() + kRingGap + kRingWidth;
    const Vector2 half{Camera::kCanvasWidth / 2, Camera::kCanvasHeight / 2};
    const std::array<Rect, 4> bars{
        Rect{x0, y1 - kRingWidth, x1 - x0, kRingWidth}, Rect{x0, y0, x1 - x0, kRingWidth},
        Rect{x0, y0, kRingWidth, y1 - y0}, Rect{x1 - kRingWidth, y0, kRingWidth, y1 - y0}};
    const auto& children = root->GetTransform().Children();
    for (std::size_t i = 0; i < bars.size() && i < children.size(); ++i) {
        RectTransform& r = children[i]->GetGameObject().Rect();
        // Canvas rectangles count from a corner but the bars are positioned from the canvas
        // centre, hence the subtraction of half its size.
        r.anchoredPosition = Centre(bars[i]) - half;
        r.SetSize({bars[i].width, bars[i].height});
    }
}

void FocusNavigator::HideRing() {
    if (GameObject* root = ring.Get())
        root->SetActive(false);
}

} // namespace hex::engine
