/*
 * Pins down how records turn into JSON text and back. The small types list their members in a
 * `kMembers` tuple, and SampleMode fills a Mode for the encoding and round-trip tests. Encoding is
 * compared with exact text; decoding is checked for defaults, nulls, values of the wrong kind and
 * text that throws RecordError. The last test gives the same texts to FromJson and to
 * detail::FromTree and expects equal results. Where warnings matter, a LogCapture is created
 * before the decoding it observes.
 */
#include "data/Record.h"

#include "platform/engine/services/Log.h"

#include <gtest/gtest.h>

namespace hex::data {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The numbers are part of the written form: a state goes out as its integer, so Finished appears
// as 2 and renumbering changes the expected texts.
enum class State { Locked = 0, Open = 1, Finished = 2 };

struct Flags {
    bool sound = true;
    bool music = true;
    static constexpr std::tuple kMembers{Member("sound", &Flags::sound),
                                         Member("music", &Flags::music)};
};

struct Level {
    int id = 0;
    State levelState = State::Locked;
    static constexpr std::tuple kMembers{Member("id", &Level::id),
                                         Member("levelState", &Level::levelState)};
};

// The defaults 7, "Beginner", true and {1, 2} are not what zeroed or empty members would hold, so
// a test can tell a member left alone from one that was overwritten with nothing.
struct Mode {
    int id = 7;
    std::string gameModeName = "Beginner";
    bool isLock = true;
    std::vector<Level> levels;
    Flags flags;
    std::optional<Level> best;
    std::unique_ptr<Level> pinned;
    std::vector<int> counts = {1, 2};
    static constexpr std::tuple kMembers{
        Member("id", &Mode::id),         Member("gameModeName", &Mode::gameModeName),
        Member("isLock", &Mode::isLock), Member("levels", &Mode::levels),
        Member("flags", &Mode::flags),   Member("best", &Mode::best),
        Member("pinned", &Mode::pinned), Member("counts", &Mode::counts)};
};

// `pinned` stays null and `counts` is emptied, so the sample covers both a null and an empty list
// that differs from its default.
Mode SampleMode() {
    Mode mode;
    mode.id = 3;
    mode.gameModeName = "Pro \"C\"";
    mode.isLock = false;
    mode.levels = {{1, State::Open}, {2, State::Finished}};
    mode.flags.music = false;
    mode.best = Level{2, State::Finished};
    mode.counts = {};
    return mode;
}

TEST(Record_Encode, WritesCompactTextInDeclarationOrder) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    std::vector<std::string> names = {"a", "", "b"};
    const std::vector<Case> cases = {
        {"record", ToJson(Flags{}), R"({"sound":true,"music":true})"},
        {"enum as integer", ToJson(Level{4, State::Finished}), R"({"id":4,"levelState":2})"},
        {"nested, lists and nulls", ToJson(SampleMode()),
         R"({"id":3,"gameModeName":"Pro \"C\"","isLock":false,)"
         R"("levels":[{"id":1,"levelState":1},{"id":2,"levelState":2}],)"
         R"("flags":{"sound":true,"music":false},"best":{"id":2,"levelState":2},"pinned":null,)"
         R"("counts":[]})"},
        {"bare string", ToJson(std::string("2024-05-01 10:20:30")), R"("2024-05-01 10:20:30")"},
        {"list of integers", ToJson(std::vector<int>{0, -3, 60}), "[0,-3,60]"},
        {"list of strings", ToJson(names), R"(["a","","b"])"},
        {"null reference", ToJson(std::optional<Flags>()), "null"},
        {"held reference", ToJson(std::make_unique<Level>(Level{1, State::Open})),
         R"({"id":1,"levelState":1})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.what;
}

// Mode has no equality operator, so the two texts are compared instead. A member lost on the way
// back would show: `counts` is written as [] and would return as its default [1,2].
TEST(Record_Decode, RoundTripsEveryKind) {
    Mode mode = SampleMode();
    mode.pinned = std::make_unique<Level>(Level{9, State::Open});
    std::string text = ToJson(mode);
    Mode back = FromJson<Mode>(text);
    EXPECT_EQ(ToJson(back), text);
}

TEST(Record_Decode, MissingMembersKeepConstructorDefaultsAndUnknownOnesAreIgnored) {
    LogCapture log;
    // The inner object names only `music`, so `sound` has to keep its own default: defaults apply
    // member by member inside nested records too. `extra` holds nested values that must be skipped
    // whole.
    Mode mode =
        FromJson<Mode>(R"({"isLock":false,"extra":{"deep":[1,2]},"flags":{"music":false}})");
    EXPECT_EQ(mode.id, 7);
    EXPECT_EQ(mode.gameModeName, "Beginner");
    EXPECT_FALSE(mode.isLock);
    EXPECT_TRUE(mode.flags.sound);
    EXPECT_FALSE(mode.flags.music);
    EXPECT_EQ(mode.counts, (std::vector<int>{1, 2}));
    EXPECT_FALSE(mode.best.has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Record_Decode, NullLoadsBackAsNull) {
    EXPECT_FALSE(FromJson<std::optional<Flags>>("null").has_value());
    EXPECT_EQ(FromJson<std::unique_ptr<Level>>("null"), nullptr);
    Mode mode = FromJson<Mode>(R"({"best":null,"pinned":null})");
    EXPECT_FALSE(mode.best.has_value());
}

TEST(Record_Decode, ListsReplaceTheDefaultList) {
    // [5] gives {5}, neither {5, 2} nor {1, 2, 5}.
    EXPECT_EQ(FromJson<Mode>(R"({"counts":[5]})").counts, std::vector<int>{5});
    EXPECT_EQ(FromJson<std::vector<int>>("[60,80,100]"), (std::vector<int>{60, 80, 100}));
    EXPECT_EQ(FromJson<std::string>(R"("2024-05-01")"), "2024-05-01");
}

TEST(Record_Decode, WrongKindsAreLoggedAndKeepDefaults) {
    struct Case {
        const char* text;
        const char* member;
    };
    // 4294967296 is 2^32 and would become 0 if cut to 32 bits; it has to be refused like 3.5,
    // leaving 7. The member paths start with the name "m" passed to FromJson, and list elements
    // add their index.
    const std::vector<Case> cases = {
        {R"({"id":"3"})", "m.id"},
        {R"({"id":3.5})", "m.id"},
        {R"({"id":4294967296})", "m.id"},
        {R"({"isLock":1})", "m.isLock"},
        {R"({"gameModeName":null})", "m.gameModeName"},
        {R"({"levels":{"id":1}})", "m.levels"},
        {R"({"flags":[true]})", "m.flags"},
        {R"({"best":5})", "m.best"},
        {R"({"levels":[{"id":1,"levelState":"open"}]})", "m.levels[0].levelState"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        Mode mode = FromJson<Mode>(c.text, "m");
        EXPECT_EQ(mode.id, 7) << c.text;
        EXPECT_TRUE(mode.isLock) << c.text;
        EXPECT_EQ(mode.gameModeName, "Beginner") << c.text;
        EXPECT_TRUE(mode.flags.sound) << c.text;
        EXPECT_FALSE(mode.best.has_value()) << c.text;
        // The quotes around the path make the match exact, so "m.levels" is not found in a warning
        // about "m.levels[0].levelState".
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + c.member + "\"")) << c.text;
    }
}

TEST(Record_Decode, WrongElementKeepsItsPlaceWithDefaults) {
    LogCapture log;
    // The string in the middle is not a Level. Dropping it would move id 3 to index 1; instead the
    // ids read 1, 0, 3.
    auto levels = FromJson<std::vector<Level>>(R"([{"id":1},"x",{"id":3}])");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].id, 0);
    EXPECT_EQ(levels[2].id, 3);
}

TEST(Record_Decode, TextThatIsNotTheRecordThrows) {
    // A wrong kind at the root has no surrounding record whose default could stand, so it throws,
    // while a wrong member is only logged.
    for (const char* text : {"", "{", "not json", R"({"sound":true)", "[1,2]", "5", "\"text\""}) {
        EXPECT_THROW(FromJson<Flags>(text), RecordError) << text;
    }
    EXPECT_THROW(FromJson<std::vector<int>>("{}"), RecordError);
    EXPECT_THROW(FromJson<std::string>("2024"), RecordError);
}

// Text as the game writes it is read without a JSON tree; whatever the text, the record, the
// count of wrong kinds and the error are those of the reading through the tree.
TEST(Record_Decode, ReadsEveryTextAsTheTreeReadsIt) {
    const std::vector<std::string> texts = {
        ToJson(SampleMode()),
        R"( {"id" : 4 ,"levels":[ {"id":1,"levelState":2} ],"best":null}
)",
        R"({"id":-0,"counts":[-3,0,2147483647,-2147483648]})",
        R"({"flags":{"sound":false},"flags":{"music":false}})", // the last one counts
        R"({"id":3,"id":4})",
        R"({"gameModeName":"caf\u00e9 \"C\""})",
        "{\"gameModeName\":\"caf\xc3\xa9\"}",
        "{\"gameModeName\":\"\xff\"}", // not UTF-8
        "{\"gameModeName\":\"a\tb\"}", // a raw tab in a string
        "\xef\xbb\xbf{\"id\":4}",      // byte order mark
        R"({"id":01})",
        R"({"id":1e2})",
        R"({"id":2.0})",
        R"({"id":2147483648})",
        R"({"id":-})",
        R"({"isLock":tru})",
        R"({"isLock":falsey})",
        R"({"best":nul})",
        R"({"counts":[1,2,]})",
        R"({"counts":[1 2]})",
        R"({"id":4,})",
        R"({"id":4} x)",
        R"({"id":4}{})",
        R"({"extra":[1,{"a":"\\"}],"id":5})",
        R"({id:4})",
        R"({"id":"4"})",
        R"({"levels":[{"id":1},"x"]})",
        "",
        "null",
        "[]",
    };
    for (const std::string& text : texts) {
        LogCapture log;
        std::string read, tree;
        // -1 is no possible count, so a reader that throws before storing its count differs from
        // one that stored 0.
        int readWrong = -1, treeWrong = -1;
        try {
            read = ToJson(FromJson<Mode>(text, "m", &readWrong));
        } catch (const RecordError& e) {
            // The message becomes the result, so an error in one reader and a record in the other,
            // or two different messages, fail the comparison.
            read = std::string("error: ") + e.what();
        }
        try {
            tree = ToJson(detail::FromTree<Mode>(text, "m", &treeWrong));
        } catch (const RecordError& e) {
            tree = std::string("error: ") + e.what();
        }
        EXPECT_EQ(read, tree) << text;
        EXPECT_EQ(readWrong, treeWrong) << text;
    }
}

} // namespace
} // namespace hex::data
