#include "brevant/core/sink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Recorder : CObjectSink {
    Recorder(std::string n, std::string& log) : name(std::move(n)), calls(log) {}
    int NotifyState(int item, int flags, void* data) override {
        calls += name + "p" + std::to_string(item) + (data ? "*" : "") + " ";
        (void)flags;
        return 0;
    }
    int NotifyState(int item, int flags) override {
        calls += name + std::to_string(item) + ":" + std::to_string(flags) + " ";
        if (onCall) onCall();
        return 0;
    }
    std::string name;
    std::string& calls;
    std::function<void()> onCall;
};

TEST(SinkServer, OrderAndDuplicates) {
    std::string log;
    CSinkServer server;
    server.Broadcast(1, 2);
    EXPECT_EQ(log, "");
    Recorder a("a", log), b("b", log);
    server.AddSink(&a);
    server.AddSinkHead(&b);
    server.AddSink(&a);
    server.Broadcast(3, 0x100);
    EXPECT_EQ(log, "b3:256 a3:256 a3:256 ");
    log.clear();
    int token = 0;
    server.Broadcast(4, 0x100, &token);
    EXPECT_EQ(log, "bp4* ap4* ap4* ");
    server.RemoveSink(&a);  // both registrations
    log.clear();
    server.Broadcast(5, 1);
    EXPECT_EQ(log, "b5:1 ");
}

TEST(SinkServer, ChangesDuringABroadcast) {
    std::string log;
    CSinkServer server;
    Recorder a("a", log), b("b", log), c("c", log), late("n", log);
    server.AddSink(&a);
    server.AddSink(&b);
    server.AddSink(&c);
    a.onCall = [&] {
        server.RemoveSink(&a);    // itself: later sinks are still called
        server.RemoveSink(&b);    // the next one: skipped
        server.AddSink(&late);    // a new one: first called next time
    };
    server.Broadcast(0, 1);
    EXPECT_EQ(log, "a0:1 c0:1 ");
    log.clear();
    server.Broadcast(0, 2);
    EXPECT_EQ(log, "c0:2 n0:2 ");
}

}  // namespace
