/*
 * Reads the promotion configuration from JSON text into a JsonSelfAd. Parse walks the root object,
 * sends the icon list through ReadEntries and SplitSelfAdEntry and each app through ReadApp, which
 * does the same with its pictures. The first wrong value stops the reading and is described in
 * `problem`, while the items read before it stay in the result, so `problem` tells a whole result
 * from a partial one.
 */
#include "promo/JsonSelfAd.h"

#include "utils/Utils.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <strings.h>
#include <utility>

namespace hex::promo {

namespace {

using Json = nlohmann::ordered_json;

bool SafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        // The cast matters where char is signed: a byte of a UTF-8 sequence would be negative and
        // fail as a control character. "a.png" passes, "a/b.png" and "a b.png" do not.
        auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f || c == '/' || c == '\\' || c == '?' || c == '#' || c == '%')
            return false;
    }
    return true;
}

std::optional<int> DecimalInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    // The whole text must be used up: " 12 " gives 12 and "-3" gives -3, while "12a", "+5", an
    // empty text and a number beyond int give none.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The first member whose key equals `key` without regard to case.
const Json* Member(const Json& object, std::string_view key) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& name = it.key();
        // The sizes are compared first because strncasecmp looks at only that many characters, and
        // "iconic" would match "icon".
        if (name.size() == key.size() && ::strncasecmp(name.data(), key.data(), key.size()) == 0)
            return &it.value();
    }
    return nullptr;
}

// Each reader leaves `out` alone when the key is missing and fails on a value of the
// wrong type, naming it in `problem`.
bool ReadString(const Json& object, std::string_view key, std::string& out,
                std::string& problem) {
    const Json* value = Member(object, key);
    if (!value)
        return true;
    if (!value->is_string()) {
        problem = "\"" + std::string(key) + "\" is not a string";
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool ReadInt(const Json& object, std::string_view key, int& out, std::string& problem) {
    const Json* value = Member(object, key);
    if (!value)
        return true;
    bool fits = (value->is_number_unsigned() && std::in_range<int>(value->get<std::uint64_t>())) ||
                (value->is_number_integer() && std::in_range<int>(value->get<std::int64_t>()));
    // A float such as 5.0 ends here, as does 3000000000, which is past the int range.
    if (!fits) {
        problem = "\"" + std::string(key) + "\" is not an integer";
        return false;
    }
    out = value->get<int>();
    return true;
}

// Appends the entries of a list of strings until one is wrong.
bool ReadEntries(const Json& list, std::string_view key, std::vector<SelfAdEntry>& out,
                 std::string& problem) {
    if (!list.is_array()) {
        problem = "\"" + std::string(key) + "\" is not a list";
        return false;
    }
    for (const Json& item : list) {
        if (!item.is_string()) {
            problem = "an entry of \"" + std::string(key) + "\" is not a string";
            return false;
        }
        std::optional<SelfAdEntry> entry = SplitSelfAdEntry(item.get<std::string>(), problem);
        if (!entry)
            return false;
        out.push_back(std::move(*entry));
    }
    return true;
}

std::optional<JsonSelfAdJsonApp> ReadApp(const Json& object, std::string& problem) {
    if (!object.is_object()) {
        problem = "an app is not an object";
        return std::nullopt;
    }
    JsonSelfAdJsonApp app;
    if (const Json* pictures = Member(object, "portrait_pic")) {
        if (!ReadEntries(*pictures, "portrait_pic", app.portrait_pic, problem))
            return std::nullopt;
    }
    if (const Json* landscape = Member(object, "lanscape_pic")) {
        // Checked like the portrait list but not kept; a wrong entry still rejects the app.
        std::vector<SelfAdEntry> unused;
        if (!ReadEntries(*landscape, "lanscape_pic", unused, problem))
            return std::nullopt;
    }
    // Each key may be missing, and its field then keeps the struct's default. The chain stops at
    // the first failure, so `problem` names that key.
    if (!ReadString(object, "url", app.url, problem) ||
        !ReadInt(object, "priority", app.priority, problem) ||
        !ReadString(object, "id", app.id, problem) ||
        !ReadString(object, "title", app.title, problem) ||
        !ReadString(object, "desc", app.desc, problem) ||
        !ReadInt(object, "reward", app.reward, problem)) {
        return std::nullopt;
    }
    if (app.reward < 0) {
        problem = "\"reward\" is negative";
        return std::nullopt;
    }
    return app;
}

} // namespace

std::optional<SelfAdEntry> SplitSelfAdEntry(std::string_view entry, std::string& problem) {
    std::optional<std::vector<std::string>> parts = utils::Utils::SplitStr(entry);
    // The parts are file, priority and id; those left out keep the defaults of SelfAdEntry, and
    // any after the third are ignored. A priority part that is there must be a number, so a blank
    // one is refused.
    if (!parts || !SafeFileName((*parts)[0])) {
        problem = "entry \"" + std::string(entry) + "\" has no usable file name";
        return std::nullopt;
    }
    SelfAdEntry split;
    split.file = (*parts)[0];
    if (parts->size() > 1) {
        std::optional<int> priority = DecimalInt((*parts)[1]);
        if (!priority) {
            problem = "entry \"" + std::string(entry) + "\" has a priority that is no integer";
            return std::nullopt;
        }
        split.priority = *priority;
    }
    if (parts->size() > 2)
        split.id = (*parts)[2];
    return split;
}

JsonSelfAd JsonSelfAd::Parse(std::string_view text) {
    JsonSelfAd config;
    // With exceptions switched off, malformed text yields a discarded value instead of a throw.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        config.problem = "not a JSON object";
        return config;
    }
    const Json* icons = Member(root, "icon");
    if (!icons) {
        config.problem = "no \"icon\" list";
        return config;
    }
    if (!ReadEntries(*icons, "icon", config.icon, config.problem))
        return config;
    const Json* apps = Member(root, "app");
    if (!apps) {
        config.problem = "no \"app\" list";
        return config;
    }
    if (!apps->is_array()) {
        config.problem = "\"app\" is not a list";
        return config;
    }
    for (const Json& object : *apps) {
        // ReadApp writes its reason straight into `config.problem`, so returning `config` is
        // enough to report it.
        std::optional<JsonSelfAdJsonApp> app = ReadApp(object, config.problem);
        if (!app)
            return config;
        config.app.push_back(std::move(*app));
    }
    // Read last, and its result is not needed: a missing "show" is fine, and a wrong type is
    // recorded in `problem`.
    ReadString(root, "show", config.show, config.problem);
    return config;
}

} // namespace hex::promo
