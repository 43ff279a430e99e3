#pragma once

#include "platform/engine/Callback.h"

#include <functional>
#include <string>

namespace hex::promo {

// How the more-games list hands over an install reward: the gift pop-up lives above the
// promotion, so the game registers it at start. `done` runs when the player has the gift;
// false when the gift cannot be shown now.
using GiftHandOver =
    std::function<bool(int amount, const std::string& text, engine::Callback<> done)>;

void SetGiftHandOver(GiftHandOver handOver);
// False when nothing is registered or it cannot show the gift: the reward stays on the board.
bool HandOverGift(int amount, const std::string& text, engine::Callback<> done);

} // namespace hex::promo
