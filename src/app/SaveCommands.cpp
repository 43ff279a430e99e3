#include "app/SaveCommands.h"

#include "platform/engine/services/PrefStore.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hex::app {

int DumpSave(const std::filesystem::path& dataFolder, std::ostream& out) {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    // Looking must not create a store where there is none.
    std::error_code ec;
    if (std::filesystem::exists(dataFolder / engine::PrefStore::kFileName, ec)) {
        engine::PrefStore store(dataFolder);
        for (const auto& [key, value] : store.Entries()) {
            auto parsed = nlohmann::ordered_json::parse(value, nullptr, false);
            dump[key] = parsed.is_discarded() ? nlohmann::ordered_json(value) : parsed;
        }
    }
    out << dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return 0;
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
            records.emplace_back(pairs[i], nlohmann::ordered_json::parse(pairs[i + 1]).dump());
        } catch (const nlohmann::json::parse_error& e) {
            err << "--set-save " << pairs[i] << ": not JSON: " << e.what() << '\n';
            return 2;
        }
    }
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
