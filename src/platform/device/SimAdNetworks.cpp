/*
 * Simulates ad networks from a script: each load or video takes the next turn of its counter, the
 * script decides the outcome, and the outcome is queued as an event instead of being called back
 * directly. Update fires the queued events that are due, then advances the placeholders, whose
 * endings queue further events. Calls enter the JSON record when made, events when they fire.
 * EndFrame must run between frames, since its count is what releases events posted earlier.
 */
#include "platform/device/SimAdNetworks.h"

#include "platform/engine/Engine.h"
#include "platform/engine/services/Log.h"

#include <cmath>

namespace hex::device {

namespace {

const char* ResultName(SimAdNetworks::VideoResult result) {
    switch (result) {
    case SimAdNetworks::VideoResult::Completed:
        return "completed";
    case SimAdNetworks::VideoResult::Skipped:
        return "skipped";
    case SimAdNetworks::VideoResult::Failed:
        return "failed";
    case SimAdNetworks::VideoResult::NoResult:
        break;
    }
    return "closed without a result";
}

} // namespace

SimAdNetworks::SimAdNetworks(const std::filesystem::path& dataFolder)
    : record(dataFolder / kRecordFile) {}

void SimAdNetworks::SetScript(AdScript value) {
    // Events already queued stay and still fire with the outcome the old script gave them.
    script = std::move(value);
    turns.clear();
}

void SimAdNetworks::Add(std::string_view network, const char* field, std::string_view name,
                        Args args) {
    Args entry = Args::object();
    entry["t"] = std::round(GameSeconds() * 1000) / 1000;
    entry["net"] = network;
    entry[field] = name;
    entry["args"] = std::move(args);
    record.Add(std::move(entry));
}

void SimAdNetworks::RecordCall(std::string_view network, std::string_view call, Args args) {
    // The arguments are logged first because the next call moves them away.
    engine::Log::Info("Ad network " + std::string(network) + ": " + std::string(call) + " " +
                      args.dump());
    Add(network, "call", call, std::move(args));
}

void SimAdNetworks::Post(std::string_view network, std::string event, Args args, double delay,
                         Owner owner, std::function<void()> fire) {
    pending.push_back({GameSeconds() + delay, framesEnded, std::string(network), std::move(event),
                       std::move(args), std::move(owner), std::move(fire)});
}

// A new key starts at 0 and the value before the increment is returned, so the third request for a
// key gets turn 2.
int SimAdNetworks::NextTurn(std::string key) {
    return turns[std::move(key)]++;
}

void SimAdNetworks::Load(std::string_view network, std::string_view kind,
                         std::string_view placement, Owner owner, std::string loadedEvent,
                         std::function<void()> onLoaded, std::string failedEvent,
                         std::function<void(const std::string&)> onFailed) {
    // Turns are counted per network and kind; loads for two placements therefore draw on one
    // sequence.
    const int turn = NextTurn(std::string(network) + "." + std::string(kind));
    AdLoadStep step = script.LoadStep(network, kind, turn);
    RecordCall(network, "load_" + std::string(kind),
               {{"placement", placement}, {"turn", turn}});
    if (step.fill) {
        Post(network, std::move(loadedEvent), {{"placement", placement}}, step.delay,
             std::move(owner), std::move(onLoaded));
        return;
    }
    Post(network, std::move(failedEvent), {{"placement", placement}, {"error", step.error}},
         step.delay, std::move(owner),
         [onFailed = std::move(onFailed), error = step.error] { onFailed(error); });
}

bool SimAdNetworks::IsVideoAvailable(std::string_view network) const {
    return script.Video(network).available;
}

void SimAdNetworks::PlayVideo(std::string_view network, std::string_view placement,
                              bool rewarded, Owner owner,
                              std::function<void(VideoResult)> onResult) {
    const int turn = NextTurn(std::string(network) + ".video");
    const AdVideoOutcome outcome = script.VideoOutcome(network, turn);
    // The report may run long after this call, so it keeps its own copy of the name and not the
    // view.
    const std::string net(network);
    auto report = [this, net, owner, onResult = std::move(onResult)](VideoResult result) {
        Post(net, "video_end", {{"result", ResultName(result)}}, 0, owner,
             [onResult, result] { onResult(result); });
    };
    // A scripted failure is reported without showing a placeholder.
    if (outcome == AdVideoOutcome::Fail)
        return report(VideoResult::Failed);
    const float length = static_cast<float>(script.Video(network).length);
    placeholders.ShowVideo(
        network, placement, rewarded ? "rewarded video" : "video", length,
        outcome == AdVideoOutcome::Player,
        [report, outcome](AdPlaceholders::VideoEnd end) {
            using End = AdPlaceholders::VideoEnd;
            // A skipped placeholder counts as skipped whatever the script says. Otherwise a closed
            // one, or a Complete script, counts as completed; failing both, a Skip script gives
            // Skipped and the rest NoResult.
            if (end == End::Skipped)
                return report(VideoResult::Skipped);
            if (end == End::Closed || outcome == AdVideoOutcome::Complete)
                return report(VideoResult::Completed);
            report(outcome == AdVideoOutcome::Skip ? VideoResult::Skipped : VideoResult::NoResult);
        });
}

void SimAdNetworks::Update(float deltaTime) {
    const double now = GameSeconds();
    firing.clear();
    std::erase_if(pending, [&](Pending& event) {
        // An event posted while framesEnded was 5 waits until it is 6, even with no delay.
        if (event.postedFrame >= framesEnded || event.due > now)
            return false;
        // Due events move to a list of their own because a callback may post again, which would
        // change pending while it is being walked.
        firing.push_back(std::move(event));
        return true;
    });
    for (Pending& event : firing) {
        // With its owner gone, an event is dropped without a record entry or a callback.
        if (event.owner.expired())
            continue;
        Add(event.network, "event", event.event, std::move(event.args));
        engine::Log::Info("Ad network " + event.network + ": event " + event.event);
        event.fire();
    }
    firing.clear();
    placeholders.Update(deltaTime);
}

} // namespace hex::device
