/*
 * Prints, writes or deletes the saved records in a data folder. The dump reads the preference file
 * directly, while the other two open the store itself. Exit code 0 means done, 2 a failure, and 1
 * a damaged file or a deletion that was not confirmed.
 */
#include "app/SaveCommands.h"

#include "platform/engine/services/PrefFile.h"
#include "platform/engine/services/PrefStore.h"

#include <algorithm>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hex::app {

namespace {

// How deep arrays and objects nest in JSON text (brackets inside strings do not count).
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For [{"a":"]"}] the depth goes to 1, then 2, the bracket in the string is passed
            // over, and the result is 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

int DumpSave(const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& errors) {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    const std::filesystem::path file = dataFolder / engine::PrefStore::kFileName;
    int exitCode = 0;
    std::error_code ec;
    // Looking must not create a store where there is none.
    if (std::filesystem::exists(file, ec)) {
        engine::PrefFileContents contents = engine::ReadPrefFile(file);
        for (const auto& [key, value] : contents.rows) {
            // Tested on the raw text before parsing, because the JSON library's dump recurses once
            // per level and deep nesting could use up the stack.
            if (NestingDepth(value) > kDumpDepth) {
                errors << "\"" << key << "\" nests deeper than " << kDumpDepth
                       << " levels; printed as text\n";
                dump[key] = value;
                continue;
            }
            // With exceptions turned off, text that is not JSON comes back as discarded and is
            // printed as a plain string.
            auto parsed = nlohmann::ordered_json::parse(value, nullptr, false);
            dump[key] = parsed.is_discarded() ? nlohmann::ordered_json(value) : parsed;
        }
        // Neither case stops the dump: the rows that were read are still printed below.
        if (contents.unreadable) {
            errors << file.string() << " cannot be read: " << contents.problem << '\n';
            exitCode = 2;
        } else if (contents.damaged) {
            errors << file.string() << " is damaged (" << contents.problem << "); printed the "
                   << contents.rows.size() << " keys that could be read\n";
            for (const std::string& key : contents.lostKeys)
                errors << "lost: \"" << key << "\"\n";
            exitCode = 1;
        }
    }
    // The replace handler substitutes bytes that are not valid UTF-8, on which dump would
    // otherwise throw.
    out << dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return exitCode;
}

int SetSave(const std::filesystem::path& dataFolder, const std::vector<std::string>& pairs,
            std::ostream& err) {
    if (pairs.size() % 2 != 0) {
        err << "--set-save takes KEY JSON pairs\n";
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> records;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        try {
            // Every pair is parsed before the store is opened, so one bad value leaves nothing
            // written. The text is stored in compact form: { "a": 1 } becomes {"a":1}.
            records.emplace_back(pairs[i], nlohmann::ordered_json::parse(pairs[i + 1]).dump());
        } catch (const nlohmann::json::parse_error& e) {
            err << "--set-save " << pairs[i] << ": not JSON: " << e.what() << '\n';
            return 2;
        }
    }
    // These are views into `records`, which has to stay alive and unchanged until SetAll returns.
    std::vector<std::pair<std::string_view, std::string_view>> entries(records.begin(),
                                                                       records.end());
    engine::PrefStore store(dataFolder);
    if (!store.IsPersistent() || !store.SetAll(entries)) {
        err << "--set-save: the save store in " << dataFolder.string() << " could not be written\n";
        return 2;
    }
    return 0;
}

int ResetSave(const std::filesystem::path& dataFolder, std::istream& in, std::ostream& out) {
    out << "Delete every setting and all progress saved in " << dataFolder.string()
        << "? Type yes to confirm: " << std::flush;
    std::string answer;
    std::getline(in, answer);
    // The match is exact, so "YES" declines, and so does the end of input, which leaves the answer
    // empty.
    if (answer != "yes" && answer != "y") {
        out << "Nothing was deleted.\n";
        return 1;
    }
    engine::PrefStore store(dataFolder);
    if (!store.IsPersistent() || !store.DeleteAll()) {
        out << "The saved data could not be deleted.\n";
        return 2;
    }
    out << "Saved data deleted.\n";
    return 0;
}

} // namespace hex::app
