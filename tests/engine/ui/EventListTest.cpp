/*
 * Exercises the listener list behind UI callbacks: calls run in the order listeners were added,
 * one that throws does not stop the others, and changes made by a listener during a call apply
 * from the next call on. Both tests write to a vector of strings, so order and count are checked
 * together.
 */
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/ui/EventList.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(EventList, AFailingListenerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    EventList<int> list(nullptr, "onScore");
    std::vector<std::string> calls;
    list.AddListener([&](int n) { calls.push_back("first " + std::to_string(n)); });
    list.AddListener([](int) { throw std::runtime_error("no score board"); });
    list.AddListener([&](int n) { calls.push_back("third " + std::to_string(n)); });
    list.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third 7"}));
    // The log has to carry both the exception's text and the name given to the list, which tells a
    // reader whose listener failed.
    EXPECT_TRUE(log.Contains("no score board"));
    EXPECT_TRUE(log.Contains("onScore"));
}

TEST(EventList, ListenersComeAndGoByIdAndChangesMidCallWaitForTheNextCall) {
    EventList<> list;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the real id
    // only when invoked.
    EventList<>::ListenerId second = 0;
    const auto first = list.AddListener([&] {
        calls.push_back("first");
        list.RemoveListener(second);
        list.AddListener([&] { calls.push_back("late"); });
    });
    second = list.AddListener([&] { calls.push_back("second"); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    EXPECT_TRUE(list.RemoveListener(first));
    EXPECT_FALSE(list.RemoveListener(first));
    calls.clear();
    list.Invoke();
    // The second listener was removed during the first call and the first one just now, which
    // leaves the one added mid-call.
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    list.RemoveAllListeners();
    EXPECT_EQ(list.listenerCount(), 0);
}

} // namespace
