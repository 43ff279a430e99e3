/*
 * Turns a JSON script of simulated ad answers into an AdScript, then tells from it how a given
 * load or video should go. Parsing walks down from network to ad kind to single entry, and each
 * level hands its JSON path to the next, so a ScriptError thrown at any depth names the exact
 * spot. The first problem ends the parse and no partial script comes out. Lookups fall back to the
 * struct defaults where a network or kind is not scripted. Callers pass the turn number in;
 * nothing here counts the answers already given.
 */
#include "platform/device/AdScript.h"

#include "platform/engine/services/Resources.h"

#include <array>
#include <nlohmann/json.hpp>

namespace hex::device {

namespace {

using nlohmann::json;

struct NetworkKinds {
    std::string_view key;
    std::array<std::string_view, 2> kinds;
};

// The kinds each simulated network serves.
constexpr std::array<NetworkKinds, 5> kNetworks = {{
    {"admob", {"banner", "interstitial"}},
    {"fb", {"banner", "interstitial"}},
    {"ironsrc", {"interstitial", "video"}},
    {"u3d", {"video", ""}},
    {"vg", {"video", ""}},
}};

// Thrown inside the parser only, caught in Parse.
struct ScriptError {
    std::string path;
    std::string problem;
};

// Gives a pointer into the static table, so it stays valid for the whole run, or null for a key
// that is not listed. The match is exact, including case.
const NetworkKinds* FindNetwork(std::string_view key) {
    for (const auto& network : kNetworks)
        if (network.key == key)
            return &network;
    return nullptr;
}

// Takes integers as well as fractions. Both bounds are allowed: 0 and 1000000 pass, -1 and 1000001
// are refused with the path of the value.
double Seconds(const json& value, const std::string& path) {
    if (!value.is_number())
        throw ScriptError{path, "expected a number of seconds"};
    double seconds = value.get<double>();
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(seconds >= 0) || seconds > 1e6)
        throw ScriptError{path, "expected seconds from 0 to 1000000"};
    return seconds;
}

// Makes one load step from its word. "fail:no fill" gives a failure with the error text "no fill",
// and a bare "fail:" gives a failure with empty text.
AdLoadStep LoadWord(const json& value, const std::string& path, double delay) {
    if (!value.is_string())
        throw ScriptError{path, "expected \"fill\" or \"fail:\" + error text"};
    const std::string word = value.get<std::string>();
    if (word == "fill")
        return {true, {}, delay};
    if (word.starts_with("fail:"))
        return {false, word.substr(5), delay};
    throw ScriptError{path, "unknown word \"" + word + "\"; expected \"fill\" or \"fail:...\""};
}

// Reads the settings of a banner or interstitial. The result has at least one step, which Turn
// relies on.
AdLoadScript ParseLoads(const json& kind, const std::string& path) {
    if (!kind.is_object())
        throw ScriptError{path, "expected an object with \"loads\" and \"delay\""};
    // Read before the loop because the entries of "loads" copy this delay as they are parsed; it
    // must not depend on which key the loop meets first.
    double delay = 0.5;
    if (kind.contains("delay"))
        delay = Seconds(kind["delay"], path + ".delay");
    AdLoadScript script;
    for (const auto& [key, value] : kind.items()) {
        if (key == "delay")
            continue;
        if (key != "loads")
            throw ScriptError{path + "." + key, "unknown key"};
        if (!value.is_array())
            throw ScriptError{path + ".loads", "expected an array"};
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& item = value[i];
            const std::string at = path + ".loads[" + std::to_string(i) + "]";
            // An entry is either a bare word, which takes the kind's delay, or an object that may
            // set its own. With "delay": 2, the list ["fill", {"do": "fill", "delay": 4}] fills
            // after 2 s and then after 4 s.
            if (!item.is_object()) {
                script.loads.push_back(LoadWord(item, at, delay));
                continue;
            }
            double itemDelay = delay;
            for (const auto& [field, fieldValue] : item.items()) {
                if (field == "delay")
                    itemDelay = Seconds(fieldValue, at + ".delay");
                else if (field != "do")
                    throw ScriptError{at + "." + field, "unknown key"};
            }
            // Must come before item["do"]: on a const json, operator[] may not be used with a
            // missing key.
            if (!item.contains("do"))
                throw ScriptError{at, "missing \"do\""};
            script.loads.push_back(LoadWord(item["do"], at + ".do", itemDelay));
        }
    }
    // With no entries, one fill step keeps the delay the script set. {"delay": 3} thus means that
    // each load fills after 3 s; an empty list would make LoadStep answer with the default 0.5 s.
    if (script.loads.empty())
        script.loads.push_back({true, {}, delay});
    return script;
}

// A value that is not a string gets the same error as an unknown word, since both fall through to
// the throw.
AdVideoOutcome OutcomeWord(const json& value, const std::string& path) {
    static const std::array<std::pair<std::string_view, AdVideoOutcome>, 5> kWords = {{
        {"complete", AdVideoOutcome::Complete},
        {"skip", AdVideoOutcome::Skip},
        {"fail", AdVideoOutcome::Fail},
        {"none", AdVideoOutcome::None},
        {"player", AdVideoOutcome::Player},
    }};
    if (value.is_string())
        for (const auto& [word, outcome] : kWords)
            if (value.get<std::string>() == word)
                return outcome;
    throw ScriptError{path,
                      "expected one of \"complete\", \"skip\", \"fail\", \"none\", \"player\""};
}

// Keys left out keep the defaults of AdVideoScript. An empty or absent "outcomes" is accepted, and
// VideoOutcome reads it as Complete.
AdVideoScript ParseVideo(const json& kind, const std::string& path) {
    if (!kind.is_object())
        throw ScriptError{path, "expected an object with \"available\", \"outcomes\", \"length\""};
    AdVideoScript script;
    for (const auto& [key, value] : kind.items()) {
        const std::string at = path + "." + key;
        if (key == "available") {
            if (!value.is_boolean())
                throw ScriptError{at, "expected true or false"};
            script.available = value.get<bool>();
        } else if (key == "length") {
            script.length = Seconds(value, at);
        } else if (key == "outcomes") {
            if (!value.is_array())
                throw ScriptError{at, "expected an array"};
            for (std::size_t i = 0; i < value.size(); ++i)
                script.outcomes.push_back(
                    OutcomeWord(value[i], at + "[" + std::to_string(i) + "]"));
        } else {
            throw ScriptError{at, "unknown key"};
        }
    }
    return script;
}

AdNetworkScript ParseNetwork(const json& value, const NetworkKinds& network,
                             const std::string& path) {
    if (!value.is_object())
        throw ScriptError{path, "expected an object of ad kinds"};
    AdNetworkScript script;
    for (const auto& [kind, kindValue] : value.items()) {
        const std::string at = path + "." + kind;
        // An empty key is never a served kind, whatever the table holds in its two slots. A kind
        // that exists but belongs to another network, such as "video" under "admob", is refused
        // here too.
        bool served = !kind.empty() && (network.kinds[0] == kind || network.kinds[1] == kind);
        if (!served)
            throw ScriptError{at, "unknown key: this network has no \"" + kind + "\""};
        if (kind == "banner")
            script.banner = ParseLoads(kindValue, at);
        else if (kind == "interstitial")
            script.interstitial = ParseLoads(kindValue, at);
        else
            script.video = ParseVideo(kindValue, at);
    }
    return script;
}

// Picks the entry for a turn counted from 0 and holds it within the list. With three entries,
// turns 0, 1 and 2 take their own, turn 7 takes the third and turn -1 the first. The list must not
// be empty, as size() - 1 would wrap around.
template <class T> const T& Turn(const std::vector<T>& list, int turn) {
    std::size_t index = static_cast<std::size_t>(turn < 0 ? 0 : turn);
    return list[index < list.size() ? index : list.size() - 1];
}

} // namespace

std::optional<AdScript> AdScript::Parse(std::string_view text, std::string_view source,
                                        std::string& error) {
    const std::string name(source);
    // The false argument turns off the parser's exceptions, so malformed text comes back as a
    // discarded value instead of being thrown past the catch below.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = name + ": $: not JSON";
        return std::nullopt;
    }
    try {
        if (!root.is_object())
            throw ScriptError{"$", "expected an object of provider keys"};
        AdScript script;
        for (const auto& [key, value] : root.items()) {
            const NetworkKinds* network = FindNetwork(key);
            if (!network)
                throw ScriptError{"$." + key,
                                  "unknown key; expected admob, fb, ironsrc, u3d or vg"};
            script.networks[key] = ParseNetwork(value, *network, "$." + key);
        }
        return script;
    } catch (const ScriptError& e) {
        // Gives, for example, "ads.json: $.fb.video: unknown key: ..." for a source named
        // ads.json. On success `error` is left as it was.
        error = name + ": " + e.path + ": " + e.problem;
        return std::nullopt;
    }
}

std::optional<AdScript> AdScript::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = engine::Resources::ReadFile(file, engine::Resources::kMaxDataFileBytes);
    if (!text) {
        error = file.string() + ": $: cannot be read (not a regular file of at most " +
                std::to_string(engine::Resources::kMaxDataFileBytes) + " bytes)";
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

// Any kind other than "banner" is looked up as an interstitial. An unscripted network or kind
// gives a default step, which fills after 0.5 s.
AdLoadStep AdScript::LoadStep(std::string_view network, std::string_view kind, int turn) const {
    auto found = networks.find(network);
    if (found == networks.end())
        return {};
    const auto& loads = kind == "banner" ? found->second.banner : found->second.interstitial;
    if (!loads || loads->loads.empty())
        return {};
    return Turn(loads->loads, turn);
}

AdVideoScript AdScript::Video(std::string_view network) const {
    auto found = networks.find(network);
    if (found == networks.end() || !found->second.video)
        return {};
    return *found->second.video;
}

// Works on the copy that Video returns, so the outcome is handed back by value.
AdVideoOutcome AdScript::VideoOutcome(std::string_view network, int turn) const {
    AdVideoScript video = Video(network);
    return video.outcomes.empty() ? AdVideoOutcome::Complete : Turn(video.outcomes, turn);
}

} // namespace hex::device
