#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::promo {

// An icon or picture entry, "file name[,priority[,package id]]" split at its commas.
struct SelfAdEntry {
    std::string file;
    int priority = 1;
    std::string id;
};

// None, with `problem` set, when the priority part is no decimal integer or the file name
// is empty or would leave the server's folder ("/", "\", "?", "#", "..", blanks).
std::optional<SelfAdEntry> SplitSelfAdEntry(std::string_view entry, std::string& problem);

struct JsonSelfAdJsonApp {
    std::vector<SelfAdEntry> portrait_pic;
    std::string url;
    int priority = 1;
    std::string id;
    std::string title;
    std::string desc;
    int reward = 0;
};

// The promotion configuration as far as it could be read. Keys match without regard to
// case and unknown keys are ignored. Reading stops at the first thing that is wrong (not
// JSON, a missing list, a value of the wrong type, a bad entry): the lists hold what came
// before it and `problem` says what it was.
struct JsonSelfAd {
    std::string show;
    std::vector<SelfAdEntry> icon;
    std::vector<JsonSelfAdJsonApp> app;
    std::string problem;

    bool Complete() const { return problem.empty(); }
    static JsonSelfAd Parse(std::string_view text);
};

} // namespace hex::promo
