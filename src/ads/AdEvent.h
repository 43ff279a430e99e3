#pragma once

namespace hex::ads {

// What an adapter reports to the controller.
enum class AdEvent {
    banner_loaded = 0,
    banner_failed = 1,
    interstitial_loaded = 2,
    interstitial_failed = 3,
    interstitial_opened = 4,
    interstitial_closed = 5,
};

const char* ToString(AdEvent event);

} // namespace hex::ads
