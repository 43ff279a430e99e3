#pragma once

#include "ads/AdBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hex::ads {

// Makes an adapter from its provider name in "ad_provider". The networks of this library are
// known from the start; an adapter from above (the promotion's "own") registers itself.
class AdapterFactory {
public:
    using Make = std::function<std::unique_ptr<AdBase>()>;

    // A later registration under the same name replaces the earlier one.
    static void Register(std::string name, Make make);
    // Null for a name nobody registered.
    static std::unique_ptr<AdBase> Create(std::string_view name);
};

} // namespace hex::ads
