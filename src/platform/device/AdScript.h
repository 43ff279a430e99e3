#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::device {

// One scripted answer to a load request: a fill, or a failure with the network's error text,
// `delay` seconds after the call.
struct AdLoadStep {
    bool fill = true;
    std::string error;
    double delay = 0.5;
};

enum class AdVideoOutcome {
    Complete, // plays its countdown, then reports it was watched
    Skip,     // plays its countdown, then reports it was skipped
    Fail,     // fails to show
    None,     // plays its countdown, then closes without any result
    Player,   // waits for the player: Skip gives skipped, Close after the countdown complete
};

struct AdLoadScript {
    std::vector<AdLoadStep> loads; // in turn; the last one repeats
};

struct AdVideoScript {
    bool available = true;
    std::vector<AdVideoOutcome> outcomes; // in turn; the last one repeats
    double length = 5;
};

struct AdNetworkScript {
    std::optional<AdLoadScript> banner;
    std::optional<AdLoadScript> interstitial;
    std::optional<AdVideoScript> video;
};

// QA's script of the simulated ad networks, by provider key. Without a script every load
// fills after 0.5 s and every video is available, plays 5 s and completes.
struct AdScript {
    std::map<std::string, AdNetworkScript, std::less<>> networks;

    // A JSON object {"admob": {"banner": {"loads": [...], "delay": s}, ...}, ...}. On a
    // problem, `error` names `source`, the JSON path and the problem.
    static std::optional<AdScript> Parse(std::string_view text, std::string_view source,
                                         std::string& error);
    static std::optional<AdScript> Load(const std::filesystem::path& file, std::string& error);

    AdLoadStep LoadStep(std::string_view network, std::string_view kind, int turn) const;
    AdVideoScript Video(std::string_view network) const;
    AdVideoOutcome VideoOutcome(std::string_view network, int turn) const;
};

} // namespace hex::device
