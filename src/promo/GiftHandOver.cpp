/*
 * Holds one registered function that hands over gifts; HandOverGift passes its arguments on to it,
 * and a later registration replaces the earlier.
 */
#include "promo/GiftHandOver.h"

#include <utility>

namespace hex::promo {

namespace {

GiftHandOver& Registered() {
    static GiftHandOver handOver;
    return handOver;
}

} // namespace

void SetGiftHandOver(GiftHandOver handOver) {
    Registered() = std::move(handOver);
}

bool HandOverGift(int amount, const std::string& text, engine::Callback<> done) {
    return Registered() && Registered()(amount, text, std::move(done));
}

} // namespace hex::promo
