/*
 * Declares the store that owns tweens, gives out a reference when one is created and afterwards
 * finds them by the object they animate.
 */
#pragma once

#include "platform/engine/motion/Tween.h"

#include <memory>
#include <vector>

namespace hex::engine {

class GameObject;

// Owns and advances every tween, once a frame after the routines.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Tween& Create(Handle<GameObject> target, float duration, std::function<void()> begin,
                  std::function<void(float)> apply);
    void Update(float deltaTime);

    void KillAll(const GameObject& target, bool complete = false);
    void PauseAll(const GameObject& target);
    void PlayAll(const GameObject& target);
    int CountFor(const GameObject& target) const;
    int Count() const;

private:
    // Each tween has its own allocation, so references from Create stay valid when the vector
    // grows, until the tween is erased.
    std::vector<std::unique_ptr<Tween>> tweens;
};

} // namespace hex::engine
