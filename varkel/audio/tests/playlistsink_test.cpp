// The music source's repeat and random modes, which the system's own player is told of as well,
// and the now-playing sinks inside the controller that an audio system tells of what plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "varkel/audio/audiosystem.h"
#include "varkel/audio/playlistsink.h"

namespace {

class RecordingSystem : public CAudioSystem {
public:
    RecordingSystem() : CAudioSystem(nullptr) {}
    int HandlePlaylistCommand(int command, int value) override {
        told.push_back(std::to_string(command) + " " + std::to_string(value));
        return 1;
    }
    std::vector<std::string> told;
};

class LineSink : public CPlaylistSink {
public:
    void OnLine1(const CQMString& text) override { lines.push_back(text); }
    std::vector<CQMString> lines;
};

TEST(PlaylistSink, RepeatAndRandomFollowTheirCommandsAndReachTheSystemsPlayer) {
    RecordingSystem system;
    CMP3Source& source = system.MP3Source();
    EXPECT_EQ(source.RepeatState(), 0);
    EXPECT_EQ(source.RandomState(), 0);
    EXPECT_EQ(source.PlaylistCommand(CMP3Source::kRepeatCommand, 1, nullptr), 1);
    EXPECT_EQ(source.PlaylistCommand(CMP3Source::kRandomCommand, 7, nullptr), 1);
    EXPECT_EQ(source.RepeatState(), 1);
    EXPECT_EQ(source.RandomState(), 1);
    EXPECT_EQ(source.PlaylistCommand(CMP3Source::kRepeatCommand, 0, nullptr), 1);
    EXPECT_EQ(source.RepeatState(), 0);
    EXPECT_EQ(system.told, (std::vector<std::string>{"5003 1", "5002 7", "5003 0"}));
    // Other commands are the play list's own.
    EXPECT_EQ(source.PlaylistCommand(5007, 0, nullptr), 0);
    EXPECT_EQ(system.told.size(), 3u);
}

TEST(PlaylistSink, EachRegisteredSinkIsToldOnceAndOneThatLeavesWhileCalledIsToldNoMore) {
    CAudioSystem system(nullptr);
    LineSink first, second;
    system.RegisterSink(&first);
    system.RegisterSink(&first);
    system.RegisterSink(&second);
    system.RegisterSink(nullptr);
    system.ForEachPlaylistSink([&](CPlaylistSink& sink) {
        // The first one told takes the second away.
        system.UnRegisterSink(&second);
        sink.OnLine1(CQMString("Song"));
    });
    EXPECT_EQ(first.lines.size(), 1u);
    EXPECT_TRUE(second.lines.empty());
    system.UnRegisterSink(&first);
    system.ForEachPlaylistSink([](CPlaylistSink& sink) { sink.OnLine1(CQMString("Again")); });
    EXPECT_EQ(first.lines.size(), 1u);
}

}  // namespace
