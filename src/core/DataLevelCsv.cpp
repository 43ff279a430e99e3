/*
 * Reads the level files into two lists, normal and rotate, and looks levels up by chapter and
 * level number. Awake loads everything in chapter order, and a chapter's number is simply its
 * place in its list. Lines are stored as text and parsed only when a level is asked for, so a
 * broken line costs one level and not its chapter. Each list has a parallel list of file names,
 * used in error messages, and the two must grow together.
 */
#include "core/DataLevelCsv.h"

#include "core/grid/LevelLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Log.h"

#include <optional>

namespace hex::core {

namespace Log = engine::Log;

// Only the order within a list counts: conf15 must follow conf14 to become chapter 15, while the
// rotate files loaded between them do not shift it. The normal list ends with 28 chapters, the
// rotate list with 25.
void DataLevelCsv::Awake() {
    for (const std::string* name : {&conf1, &conf2, &conf3, &conf4, &conf5, &conf6, &conf7, &conf8,
                                    &conf9, &conf10, &conf11, &conf12, &conf13, &conf14}) {
        InitData(*name);
    }
    for (const std::string* name :
         {&rconf1, &rconf2, &rconf3, &rconf4, &rconf5, &rconf6, &rconf7, &rconf8, &rconf9, &rconf10,
          &rconf11, &rconf12, &rconf13, &rconf14}) {
        InitRotateData(*name);
    }
    for (const std::string* name : {&conf15, &conf16, &conf17, &conf18, &conf19, &conf20, &conf21,
                                    &conf22, &conf23, &conf24, &conf25}) {
        InitData(*name);
    }
    for (const std::string* name : {&rconf15, &rconf16, &rconf17, &rconf18, &rconf19, &rconf20,
                                    &rconf21, &rconf22, &rconf23, &rconf24, &rconf25}) {
        InitRotateData(*name);
    }
    for (const std::string* name : {&conf26, &conf27, &conf28}) {
        InitData(*name);
    }
}

void DataLevelCsv::InitData(const std::string& dataName) {
    Load(dataName, allLevelData, normalFileNames);
}

void DataLevelCsv::InitRotateData(const std::string& dataName) {
    Load(dataName, rotateLevelData, rotateFileNames);
}

void DataLevelCsv::Load(const std::string& dataName, std::vector<std::vector<std::string>>& list,
                        std::vector<std::string>& names) {
    Log::Info("DataLevelCsv InitData dataName = " + dataName);
    // The chapter's entry and its name are added before the file is read, so a failed read still
    // leaves both lists the same length. The reference stays valid because the outer list does not
    // grow again in this call.
    std::vector<std::string>& lines = list.emplace_back();
    names.push_back(dataName);
    const std::optional<std::string> text =
        engine::Engine::Current().GetResources().LoadText("Level/" + dataName);
    if (!text) {
        Log::Error("DataLevelCsv: level file Level/" + dataName +
                   " is missing; its chapter has no levels");
        return;
    }
    // Counts the pieces between line ends, blank ones too, for the log only. The text "a\r\n\nb\n"
    // has 4 pieces but gives 2 levels, "a" and "b".
    std::size_t pieces = 0;
    std::size_t start = 0;
    // <= lets the piece after the last line end through, even when it is empty. An empty file thus
    // counts as one piece with no levels.
    while (start <= text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        std::size_t length = end - start;
        // "\r\n" counts as one line end.
        if (end < text->size() && length > 0 && (*text)[end - 1] == '\r') {
            --length;
        }
        ++pieces;
        // Blank lines are dropped, so level numbers count only lines with content: in the example
        // above, level 2 is "b" although it stands on the third line.
        if (length > 0) {
            lines.emplace_back(*text, start, length);
        }
        // Steps over the '\n'. After the last piece this is one past the text's size, which ends
        // the loop.
        start = end + 1;
    }
    Log::Info("lines.count = " + std::to_string(pieces));
}

const std::string* DataLevelCsv::FindLine(std::string_view type, int chapter, int level,
                                          const std::string** fileName) const {
    const bool rotate = type == "rotate";
    const auto& list = rotate ? rotateLevelData : allLevelData;
    const auto& names = rotate ? rotateFileNames : normalFileNames;
    // Numbers start at 1 and are checked before they become indices. Chapter 26 exists in the
    // normal list but is outside the rotate list.
    if (chapter >= 1 && chapter <= static_cast<int>(list.size()) && level >= 1 &&
        level <= static_cast<int>(list[chapter - 1].size())) {
        *fileName = &names[chapter - 1];
        // Points into the stored data, so it must not be kept across a change to the lists.
        // fileName is set only on this path; callers test the returned line before they use it.
        return &list[chapter - 1][level - 1];
    }
    Log::Error("GetLevelData chapter = " + std::to_string(chapter) +
               ", level = " + std::to_string(level));
    return nullptr;
}

std::vector<std::vector<int>> DataLevelCsv::GetLevelData(std::string_view type, int chapter,
                                                         int level) const {
    const std::string* fileName = nullptr;
    const std::string* line = FindLine(type, chapter, level, &fileName);
    if (!line) {
        return {};
    }
    std::string error;
    // Parsed anew on each call. The stored line stays as it was read, so GetLevelCsvString can
    // return it even when it cannot be parsed.
    std::optional<grid::LevelColumns> columns = grid::ParseLevelLine(*line, &error);
    if (!columns) {
        Log::Error("GetLevelData: level " + std::to_string(level) + " of Level/" + *fileName +
                   " is broken (" + error + "): " + *line);
        return {};
    }
    return std::move(*columns);
}

std::string DataLevelCsv::GetLevelCsvString(std::string_view type, int chapter, int level) const {
    const std::string* fileName = nullptr;
    const std::string* line = FindLine(type, chapter, level, &fileName);
    return line ? *line : std::string();
}

} // namespace hex::core
