/*
 * Keeps the tweens in one list, advances them and lets callers control them by target object.
 * Killed tweens stay in the list until the end of an Update, so other methods can still meet them
 * and the counts leave them out.
 */
#include "platform/engine/motion/TweenManager.h"

#include <algorithm>

namespace hex::engine {

Tween& TweenManager::Create(Handle<GameObject> target, float duration, std::function<void()> begin,
                            std::function<void(float)> apply) {
    tweens.push_back(std::make_unique<Tween>(target, duration, std::move(begin), std::move(apply)));
    return *tweens.back();
}

void TweenManager::Update(float deltaTime) {
    // Index loop: completion callbacks may create tweens.
    bool anyDone = false;
    // The size is read again on each pass, so a tween made by a callback gets its first Advance in
    // this same call.
    for (std::size_t i = 0; i < tweens.size(); ++i)
        if (!tweens[i]->Advance(deltaTime))
            anyDone = true;
    if (anyDone)
        std::erase_if(tweens, [](const auto& t) { return t->IsKilled(); });
}

void TweenManager::KillAll(const GameObject& target, bool complete) {
    // Goes by index like Update, since completing a tween may run a callback that adds to the
    // list.
    for (std::size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i]->Target() == &target)
            tweens[i]->Kill(complete);
}

void TweenManager::PauseAll(const GameObject& target) {
    for (auto& t : tweens)
        if (t->Target() == &target)
            t->Pause();
}

void TweenManager::PlayAll(const GameObject& target) {
    for (auto& t : tweens)
        if (t->Target() == &target)
            t->Play();
}

int TweenManager::CountFor(const GameObject& target) const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [&](const auto& t) {
        return !t->IsKilled() && t->Target() == &target;
    }));
}

int TweenManager::Count() const {
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->IsKilled(); }));
}

} // namespace hex::engine
