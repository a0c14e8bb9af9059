// Objects that follow others inside the controller: told of each change, and let go whichever of
// the two goes first.
#include <gtest/gtest.h>

#include <memory>

#include "varkel/runtime/objectsink.h"
#include "varkel/runtime/sinkserver.h"

namespace {

class CountingSink : public CObjectSink {
public:
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags, void*) override {
        last = sender * 100 + flags;
        return 1;
    }
    int last = 0;
};

TEST(ObjectSink, EachFollowerIsToldAndTheFollowedOrTheFollowerMayGoFirst) {
    auto followed = std::make_unique<CSinkServer>();
    CountingSink stays;
    auto goes = std::make_unique<CountingSink>();
    followed->AddSink(&stays);
    followed->AddSink(goes.get());
    EXPECT_EQ(followed->NotifyObjectSinks(7, 4), 2);
    EXPECT_EQ(stays.last, 704);
    goes.reset();
    EXPECT_EQ(followed->NObjectSinks(), 1);
    EXPECT_EQ(followed->NotifyObjectSinks(7, 1), 1);
    followed.reset();
    // The follower outlives what it followed, and can follow something new.
    CSinkServer other;
    other.AddSink(&stays);
    stays.LeaveAll();
    EXPECT_EQ(other.NObjectSinks(), 0);
    other.AddSink(&stays);
    other.RemoveSink(&stays);
    other.RemoveSink(&stays);
    EXPECT_EQ(other.NotifyObjectSinks(1, 1), 0);
}

}  // namespace
