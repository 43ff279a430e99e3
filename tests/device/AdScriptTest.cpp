/*
 * Checks the JSON script that decides how ad loads and videos turn out. Parse returns a script or,
 * on failure, nothing plus a message made of the file name, the path inside the JSON and the
 * problem; Load does the same starting from a file. A parsed script is then asked by network, kind
 * and zero-based turn, and falls back to built-in answers where it says nothing.
 */
#include "platform/device/AdScript.h"

#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace hex::device {
namespace {

TEST(AdScript_Parse, ReadsLoadsVideosAndTheirTurns) {
    std::string error;
    auto script = AdScript::Parse(R"({
        "admob": {"banner": {"loads": ["fail:no fill", "fill"], "delay": 0.25},
                  "interstitial": {"loads": [{"do": "fill", "delay": 3}]}},
        "vg": {"video": {"available": true, "outcomes": ["complete", "skip", "player"], "length": 5}}
    })", "s.json", error);
    // Stops before the script is dereferenced, showing the parser's message.
    ASSERT_TRUE(script) << error;
    AdLoadStep first = script->LoadStep("admob", "banner", 0);
    EXPECT_FALSE(first.fill);
    EXPECT_EQ(first.error, "no fill");
    // The delay beside the list applies to steps written as plain words; a step written as an
    // object can carry its own, such as the 3 below. 0.25 and 0.5 are exact in binary, so plain
    // equality works.
    EXPECT_EQ(first.delay, 0.25);
    EXPECT_TRUE(script->LoadStep("admob", "banner", 1).fill);
    EXPECT_TRUE(script->LoadStep("admob", "banner", 9).fill); // the last one repeats
    EXPECT_EQ(script->LoadStep("admob", "interstitial", 0).delay, 3);
    EXPECT_EQ(script->VideoOutcome("vg", 1), AdVideoOutcome::Skip);
    // Three outcomes are listed, so turn 7 is past the end and repeats the last, "player".
    EXPECT_EQ(script->VideoOutcome("vg", 7), AdVideoOutcome::Player);
    // Networks and kinds without a script: fill after 0.5 s, videos complete after 5 s.
    EXPECT_TRUE(script->LoadStep("fb", "banner", 0).fill);
    EXPECT_EQ(script->LoadStep("fb", "banner", 0).delay, 0.5);
    EXPECT_EQ(script->VideoOutcome("u3d", 0), AdVideoOutcome::Complete);
    EXPECT_EQ(script->Video("u3d").length, 5);
    EXPECT_TRUE(script->Video("u3d").available);
}

TEST(AdScript_Parse, ProblemsNameTheFileThePathAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The path leads to the innermost faulty value, with list positions counted from 0: "maybe" is
    // the second load and is reported as loads[1].
    const Case cases[] = {
        {"{", "s.json: $: not JSON"},
        {"[]", "s.json: $: expected an object"},
        {R"({"xyz": {}})", "s.json: $.xyz: unknown key"},
        {R"({"u3d": {"banner": {}}})", "s.json: $.u3d.banner: unknown key"},
        {R"({"admob": {"banner": {"loads": ["fill", "maybe"]}}})",
         "s.json: $.admob.banner.loads[1]: unknown word \"maybe\""},
        {R"({"admob": {"banner": {"delay": -1}}})", "s.json: $.admob.banner.delay: expected seconds"},
        {R"({"admob": {"banner": {"loads": [{"do": "fill", "delay": "2"}]}}})",
         "s.json: $.admob.banner.loads[0].delay: expected a number"},
        {R"({"admob": {"banner": {"loads": [{"delay": 2}]}}})",
         "s.json: $.admob.banner.loads[0]: missing \"do\""},
        {R"({"admob": {"banner": {"loads": "fill"}}})", "s.json: $.admob.banner.loads: expected an array"},
        {R"({"vg": {"video": {"available": 1}}})", "s.json: $.vg.video.available: expected true or false"},
        {R"({"vg": {"video": {"outcomes": ["watch"]}}})", "s.json: $.vg.video.outcomes[0]: expected one of"},
        {R"({"vg": {"video": {"length": -3}}})", "s.json: $.vg.video.length: expected seconds"},
        {R"({"vg": {"video": {"volume": 1}}})", "s.json: $.vg.video.volume: unknown key"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AdScript::Parse(c.text, "s.json", error)) << c.text;
        // Only the beginning is compared, because some messages go on, for instance with the list
        // of accepted words after "expected one of".
        EXPECT_TRUE(error.starts_with(c.message)) << c.text << " gave: " << error;
    }
}

TEST(AdScript_Load, AnUnreadableFileIsAProblemToo) {
    testing::TempFolder folder;
    std::string error;
    EXPECT_FALSE(AdScript::Load(folder / "missing.json", error));
    // Searched for inside the message, which leaves room for the folder in front of the file name.
    EXPECT_NE(error.find("missing.json: $: cannot be read"), std::string::npos);
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder / "ok.json") << R"({"fb": {"interstitial": {"loads": ["fill"]}}})";
    EXPECT_TRUE(AdScript::Load(folder / "ok.json", error)) << error;
}

} // namespace
} // namespace hex::device
