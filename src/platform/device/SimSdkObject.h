#pragma once

#include "platform/device/SimAdNetworks.h"

#include <functional>
#include <memory>
#include <string>

namespace hex::device {

// Base of the simulated SDKs' objects (views, interstitials, network singletons): they
// record their calls under their network's key, and what they post dies with them.
class SimSdkObject {
public:
    SimSdkObject(std::weak_ptr<SimAdNetworks> networks, std::string network)
        : networksHub(std::move(networks)), net(std::move(network)) {}
    SimSdkObject(const SimSdkObject&) = delete;
    SimSdkObject& operator=(const SimSdkObject&) = delete;

protected:
    using Args = SimAdNetworks::Args;

    // Calls a subscriber through a copy: a subscriber may replace the object that calls it.
    template <class Callback, class... Values>
    static void Emit(const Callback& callback, const Values&... values) {
        if (!callback)
            return;
        Callback copy = callback;
        copy(values...);
    }

    // None once the device that ran the networks has ended.
    SimAdNetworks* Hub() const { return networksHub.lock().get(); }
    const std::string& Network() const { return net; }
    SimAdNetworks::Owner Token() const { return alive; }
    void Call(std::string_view call, Args args = Args::object()) const {
        if (SimAdNetworks* networks = Hub())
            networks->RecordCall(net, call, std::move(args));
    }
    // An event of this object in a later frame.
    void Post(std::string event, Args args, std::function<void()> fire, double delay = 0) const {
        if (SimAdNetworks* networks = Hub())
            networks->Post(net, std::move(event), std::move(args), delay, alive, std::move(fire));
    }
    // A callback for the placeholders that does nothing once this object is gone.
    std::function<void()> Guard(std::function<void()> call) const {
        return [token = std::weak_ptr<const void>(alive), call = std::move(call)] {
            if (!token.expired())
                call();
        };
    }

private:
    std::weak_ptr<SimAdNetworks> networksHub;
    std::string net;
    std::shared_ptr<const int> alive = std::make_shared<const int>(0);
};

} // namespace hex::device
