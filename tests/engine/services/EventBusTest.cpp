/*
 * Checks in what order the event bus calls its listeners and which broadcasts reach them.
 * Listeners of one name run in the order they were added, and a typed one runs only when the value
 * sent has its type. Several cases change the listener list from inside a running callback, by
 * removing, adding or broadcasting again, and compare what the current and the next broadcast
 * still deliver. Callbacks record into locals captured by reference, and the expectations follow
 * each Broadcast without waiting, so delivery has to finish before Broadcast returns.
 */
#include "platform/engine/services/EventBus.h"

#include "platform/engine/services/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hex::engine {
namespace {

struct IconRecord {
    std::string id;
    int priority = 0;
};

TEST(EventBus, TypedAndParameterlessListenersHearTheirEventInOrder) {
    EventBus bus;
    std::vector<std::string> heard;
    bus.AddListener<IconRecord>("AD_ICON_DOWNLOAD_COMPLETED", [&](const IconRecord& icon) {
        heard.push_back("first " + icon.id);
    });
    bus.AddListener<IconRecord>("AD_ICON_DOWNLOAD_COMPLETED", [&](const IconRecord& icon) {
        heard.push_back("second " + std::to_string(icon.priority));
    });
    bus.AddListener("Quit", [&] { heard.push_back("quit"); });

    bus.Broadcast("AD_ICON_DOWNLOAD_COMPLETED", IconRecord{"org.example", 3});
    bus.Broadcast("Quit");
    bus.Broadcast("Nobody listens");

    EXPECT_EQ(heard, (std::vector<std::string>{"first org.example", "second 3", "quit"}));
}

TEST(EventBus, ValueOfAnotherTypeSkipsTheListenerWithAWarning) {
    LogCapture log;
    EventBus bus;
    int calls = 0;
    bus.AddListener<int>("Score", [&](const int&) { ++calls; });
    bus.Broadcast("Score", std::string("ten"));
    // A broadcast without a value does not reach a typed listener either, so calls is still 0
    // after both attempts.
    bus.Broadcast("Score");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Score"));
    bus.Broadcast("Score", 10);
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, ListenerRemovingItselfDuringBroadcast) {
    EventBus bus;
    std::vector<std::string> heard;
    // Declared before the lambda so that it can be captured by reference; the assignment fills it
    // before the first broadcast reads it.
    ListenerToken once;
    once = bus.AddListener("Tick", [&] {
        heard.push_back("once");
        EXPECT_TRUE(bus.RemoveListener(once));
    });
    // Sits right behind the listener that removes itself, so a removal that made the walk skip the
    // next entry would lose the first "always".
    bus.AddListener("Tick", [&] { heard.push_back("always"); });

    bus.Broadcast("Tick");
    bus.Broadcast("Tick");

    EXPECT_EQ(heard, (std::vector<std::string>{"once", "always", "always"}));
    EXPECT_EQ(bus.ListenerCount("Tick"), 1);
}

TEST(EventBus, ListenerRemovingALaterOneStopsItInTheSameBroadcast) {
    EventBus bus;
    std::vector<std::string> heard;
    ListenerToken later;
    bus.AddListener("Tick", [&] {
        heard.push_back("remover");
        bus.RemoveListener(later);
    });
    later = bus.AddListener("Tick", [&] { heard.push_back("later"); });

    bus.Broadcast("Tick");
    EXPECT_EQ(heard, (std::vector<std::string>{"remover"}));
    // The callback already used up this token, so a second removal finds nothing.
    EXPECT_FALSE(bus.RemoveListener(later));
}

TEST(EventBus, ListenersAddedDuringBroadcastHearTheNextOne) {
    EventBus bus;
    int added = 0;
    int original = 0;
    bus.AddListener("Tick", [&] {
        ++original;
        // Enough new listeners to make the container grow under the running callback.
        for (int i = 0; i < 64; ++i)
            bus.AddListener("Tick", [&] { ++added; });
    });
    bus.Broadcast("Tick");
    EXPECT_EQ(original, 1);
    EXPECT_EQ(added, 0);
    bus.Broadcast("Tick");
    EXPECT_EQ(original, 2);
    // The second broadcast adds 64 more, which makes 128 new listeners in the list, but only the
    // 64 from the first broadcast are heard.
    EXPECT_EQ(added, 64);
}

TEST(EventBus, NestedBroadcastWithRemovalsStaysConsistent) {
    EventBus bus;
    std::vector<std::string> heard;
    ListenerToken inner;
    inner = bus.AddListener("Inner", [&] {
        heard.push_back("inner");
        bus.RemoveListener(inner);
    });
    ListenerToken outer;
    outer = bus.AddListener("Outer", [&] {
        heard.push_back("outer");
        bus.Broadcast("Inner");
        // The inner listener removed itself during the first nested broadcast, so this one finds
        // nobody and "inner" is recorded once.
        bus.Broadcast("Inner");
        bus.RemoveListener(outer);
    });

    bus.Broadcast("Outer");
    bus.Broadcast("Outer");

    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(bus.ListenerCount("Inner"), 0);
    EXPECT_EQ(bus.ListenerCount("Outer"), 0);
}

TEST(EventBus, RemovingUnknownOrEmptyTokens) {
    EventBus bus;
    EXPECT_FALSE(bus.RemoveListener(ListenerToken{}));
    ListenerToken token = bus.AddListener("A", [] {});
    EXPECT_TRUE(token);
    EXPECT_TRUE(bus.RemoveListener(token));
    EXPECT_FALSE(bus.RemoveListener(token));
    // This bus has handed out a single token, so a made-up id must be turned down like a spent
    // one.
    EXPECT_FALSE(bus.RemoveListener(ListenerToken{12345}));
}

} // namespace
} // namespace hex::engine
