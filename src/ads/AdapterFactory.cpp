/*
 * Keeps one table from provider name to a function that builds a fresh adapter; Register writes to
 * it and Create looks names up in it.
 */
#include "ads/AdapterFactory.h"

#include "ads/AdAdmob.h"
#include "ads/AdFacebook.h"
#include "ads/AdIronSrc.h"
#include "ads/AdU3d.h"
#include "ads/AdVungle.h"

#include <map>

namespace hex::ads {

namespace {

template <typename Adapter> AdapterFactory::Make Maker() {
    return [] { return std::make_unique<Adapter>(); };
}

// The table is built on the first call, so a Register that runs during static initialisation still
// finds the built-in networks already there to add to or replace.
std::map<std::string, AdapterFactory::Make, std::less<>>& Makers() {
    static std::map<std::string, AdapterFactory::Make, std::less<>> makers = {
        {"admob", Maker<AdAdmob>()}, {"fb", Maker<AdFacebook>()},     {"vg", Maker<AdVungle>()},
        {"u3d", Maker<AdU3d>()},     {"ironsrc", Maker<AdIronSrc>()},
    };
    return makers;
}

} // namespace

void AdapterFactory::Register(std::string name, Make make) {
    Makers()[std::move(name)] = std::move(make);
}

std::unique_ptr<AdBase> AdapterFactory::Create(std::string_view name) {
    auto found = Makers().find(name);
    return found == Makers().end() ? nullptr : found->second();
}

} // namespace hex::ads
