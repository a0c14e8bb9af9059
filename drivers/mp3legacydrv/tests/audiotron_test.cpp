// The AudioTron's control link against its simulator: the requests byte for byte, the command
// table, the status it reports and what the link does when the device fails it.
#include <gtest/gtest.h>

#include "mp3legacyfixture.h"

namespace qmtest {
namespace {

using AudioTronLink = Mp3LegacyTest;

// The poll is what makes the link send this request, and PollStatus has already taken its line
// through NextLine, so the whole request is fetched here without waiting. The login has to reach
// the device unchanged while the trace shows the request without it.
TEST_F(AudioTronLink, TheStatusRequestGoesOutByteForByteWithTheLoginMaskedInTheTrace) {
    Start();
    ASSERT_NO_FATAL_FAILURE(PollStatus());
    std::string request;
    // The length is passed because the text ends in a zero byte, at which a plain C string would
    // stop: 22 bytes of request line, 31 of login line, 2 for the empty line and the zero make 56.
    ASSERT_TRUE(audiotronSim->WaitForRequest(&request, 0));
    // ":tovla" in Base64, then the empty line and the zero byte.
    EXPECT_EQ(request, std::string("GET apigetstatus.asp\r\nAuthorization: Basic OnRvdmxh\r\n\r\n\0", 56));
    EXPECT_EQ(audiotronSim->Refused(), 0);
    EXPECT_FALSE(Traced("OnRvdmxh"));
    EXPECT_TRUE(Traced("SENT: GET apigetstatus.asp"));
}

TEST_F(AudioTronLink, ThePasswordIsTheHousesSetting) {
    // Replaced before House() is called, because House() writes the port of the current simulator
    // into the configuration.
    audiotronSim = std::make_unique<AudioTronSimulator>(5, "s3cret");
    std::string house = House();
    // Replacing zero characters inserts the settings just ahead of the AudioTron's "tcp" key;
    // searching for its address keeps the Barix entry untouched.
    house.replace(house.find(R"("tcp": {"host": "127.0.0.5")"), 0, R"("settings": {"Password": "s3cret"}, )");
    Start(house);
    ASSERT_NO_FATAL_FAILURE(PollStatus());
    std::string request;
    ASSERT_TRUE(audiotronSim->WaitForRequest(&request, 0));
    EXPECT_NE(request.find("Authorization: Basic OnMzY3JldA==\r\n"), std::string::npos);
    EXPECT_EQ(audiotronSim->Refused(), 0);
    EXPECT_FALSE(Traced("OnMzY3JldA=="));
}

// The two conversions are not exact inverses: 50 percent becomes -6 dB, but -6 dB reads back as
// 52. In the second loop the decibels are the input and the volume is the expected result, so both
// -96 and -95 give 0.
TEST_F(AudioTronLink, VolumeMappings) {
    struct Case {
        int volume, decibels;
    };
    for (const Case c : {Case{0, -96}, Case{100, 0}, Case{50, -6}, Case{1, -35}}) EXPECT_EQ(CAudioTron::DecibelsFromVolume(c.volume), c.decibels) << c.volume;
    for (const Case c : {Case{0, -96}, Case{52, -6}, Case{100, 0}, Case{0, -95}}) EXPECT_EQ(CAudioTron::VolumeFromDecibels(c.decibels), c.volume) << c.decibels;
}

TEST_F(AudioTronLink, APendingVolumeGoesBeforeTheStreamsCommandsWhichNameTheListenersPort) {
    Start();
    den->PlayerCommand(2003);
    // Set after the start command, yet its request is expected first. No pass has been run by the
    // test in between, so both are still waiting when the stack is checked.
    den->SetVolume(50);
    EXPECT_FALSE(den->CommandStackEmpty());
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=volume&arg=-6");
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Clear");
    EXPECT_EQ(NextLine(), "GET apiqfile.asp?type=file&file=http://127.0.0.1:" + std::to_string(streamPort));
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Play");
    EXPECT_TRUE(Answered());

    den->SetMuted(1);
    // While muted, a new volume goes out as -96, the value for 0 percent, whatever level was asked
    // for.
    den->SetVolume(70);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=volume&arg=-96");
    den->SetMuted(0);
    den->SetVolume(100);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=volume&arg=0");
}

// The length of the pause decides how a resume is done. After 1000 ms a single Play is enough;
// after 60001 ms the link stops, clears, queues the stream's address again and only then plays.
TEST_F(AudioTronLink, PauseAndResumeAndTheLongPauseRule) {
    Start();
    den->PlayerCommand(2001);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Pause");
    // The reply must be in before the clock jumps, since a command still unanswered after 5000 ms
    // is sent again and would put a second Pause in front of the expected lines.
    ASSERT_TRUE(Answered());
    Advance(1000);
    den->PlayerCommand(2002);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Play");

    den->PlayerCommand(2001);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Pause");
    ASSERT_TRUE(Answered());
    Advance(60001);
    den->PlayerCommand(2002);
    for (const char* line : {"GET apicmd.asp?cmd=Stop", "GET apicmd.asp?cmd=Clear"}) EXPECT_EQ(NextLine(), line);
    // A search with rfind from position 0 matches only at the start of the line, so the port after
    // the colon is left open here.
    EXPECT_EQ(NextLine().rfind("GET apiqfile.asp?type=file&file=http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Play");

    den->PlayerCommand(2000);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Stop");
    // Neither of these two codes leaves a command on the stack.
    den->PlayerCommand(2004);
    den->PlayerCommand(2999);
    EXPECT_TRUE(Asserted("audiotron", 292));
    EXPECT_TRUE(den->CommandStackEmpty());
}

TEST_F(AudioTronLink, TheStatusReplyGivesTheStateAndVolume) {
    Start();
    struct Case {
        const char* state;
        int code, reported;
    };
    int volume = 0;
    // Buffering counts as playing (1002), and the paused, stopping and unknown states as not
    // playing (1001). An empty or unfamiliar text becomes code 9.
    for (const Case c : {Case{"Buffering", 4, 1002}, Case{"PLAYING", 6, 1002}, Case{"paused", 7, 1001}, Case{"Stopping", 10, 1001},
                         Case{"", 9, 1001}, Case{"Dancing", 9, 1001}}) {
        audiotronSim->SetState(c.state);
        audiotronSim->SetVolume(-6);
        ASSERT_NO_FATAL_FAILURE(PollStatus());
        ASSERT_TRUE(RunUntil([&] { return den->DeviceState() == c.code; })) << c.state;
        EXPECT_EQ(StateOf(den, &volume), c.reported) << c.state;
        // The simulator's -6 dB converts to 52 percent, as in the mapping test.
        EXPECT_EQ(volume, 52);
        // Going back to code 0 makes each case wait for a real change. The last two cases both end
        // in 9, so without this step the second would pass on the state left by the first.
        audiotronSim->SetState("Inactive");
        ASSERT_NO_FATAL_FAILURE(PollStatus());
        ASSERT_TRUE(RunUntil([&] { return den->DeviceState() == 0; }));
    }
}

// A command stays at the head of the link until its reply comes, and the player reports 1003
// meanwhile. When the wait runs out the same command is repeated, so silence delays a command but
// does not drop it.
TEST_F(AudioTronLink, ACommandInFlightIsChangingAndADeviceThatNeverAnswersCostsOneWaitAndLosesNothing) {
    Start();
    audiotronSim->SetSilent(true);
    den->PlayerCommand(2001);
    ASSERT_EQ(NextLine(), "GET apicmd.asp?cmd=Pause");
    EXPECT_EQ(StateOf(den), 1003);
    Passes();
    EXPECT_EQ(StateOf(den), 1003) << "the reply may take 5000 ms";
    // Switched back before the clock moves, so that the repeated command gets its answer.
    audiotronSim->SetSilent(false);
    Advance(5001);
    // The same command again, once the wait is over.
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Pause");
    EXPECT_TRUE(Answered());

    // So does a volume.
    audiotronSim->SetSilent(true);
    den->SetVolume(50);
    ASSERT_EQ(NextLine(), "GET apicmd.asp?cmd=volume&arg=-6");
    audiotronSim->SetSilent(false);
    Advance(5001);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=volume&arg=-6");
    EXPECT_TRUE(Answered());
}

TEST_F(AudioTronLink, AnUnreachableDeviceIsCountedAndTriedAgainWithNoCommandLost) {
    // The configured port is one the AudioTron's simulator does not listen on, so connecting fails
    // each time.
    const std::uint16_t closed = FreeLoopbackPort();
    Start(House(std::to_string(closed)));
    den->PlayerCommand(2000);
    // At least three, not exactly three, because the link goes on trying while the test looks.
    ASSERT_TRUE(RunUntil([&] { return den->GetStatistics().nConnectionFailures >= 3; }));
    EXPECT_GE(den->GetStatistics().nConnectionAttempts, 3);
    EXPECT_FALSE(den->CommandStackEmpty()) << "the Stop waits";
}

TEST_F(AudioTronLink, AReplyAbove5000BytesIsDropped) {
    Start();
    audiotronSim->SetState("Playing");
    audiotronSim->SetStatusPadding(6000);
    ASSERT_NO_FATAL_FAILURE(PollStatus());
    ASSERT_TRUE(RunUntil([&] { return Traced("Reply of more than 5000 bytes dropped"); }));
    // Code 9 is the unknown state: the "Playing" inside the oversized reply was not taken over.
    // With the padding gone the next poll reads it as 6, so one dropped reply does not block later
    // ones.
    EXPECT_EQ(den->DeviceState(), 9);
    audiotronSim->SetStatusPadding(0);
    ASSERT_NO_FATAL_FAILURE(PollStatus());
    EXPECT_TRUE(RunUntil([&] { return den->DeviceState() == 6; }));
}

}  // namespace
}  // namespace qmtest
