// The player's exports, saved data and commands: the states they lead through, the state the
// core reads while commands wait, and the buffer levels.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "playerfixture.h"
#include "tests/support/pluginexportstest.h"

namespace qmtest {
namespace {

class PlayerExports : public PluginExportsTest {
protected:
    PlayerExports() : PluginExportsTest(QM_PLAYERDRV_PLUGIN) {}
};

// Other categories must list nothing, and an unknown type must give null instead of some default
// component.
TEST_F(PlayerExports, OnlyTheInternalPlayerInCategoryThreeAndOnlyItsTypeIsMade) {
    const std::vector<CSystemComponentDef*> defs = Defs(3);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->TypeID(), 5005);
    EXPECT_TRUE(defs[0]->TypeName() == "Internal Player");
    EXPECT_TRUE(defs[0]->AddressLabel() == "Device ID");
    for (int category : {0, 1, 4, 10, 18}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    EXPECT_NE(dynamic_cast<CQMPlayer*>(Create(5005).get()), nullptr);
    for (int type : {5002, 5004, 0}) EXPECT_EQ(Create(type), nullptr) << type;
    ExpectComponentExportsOnly(QM_PLAYERDRV_PLUGIN);
}

class PlayerCommands : public PlayerTest {};

TEST_F(PlayerCommands, ServiceTypesFlagWordAndSavedDataOfOldAndNewVersions) {
    for (int type : {1007, 1010, 1011}) EXPECT_TRUE(player->SupportsServiceType(type)) << type;
    for (int type : {1000, 1005, 1008, 0}) EXPECT_FALSE(player->SupportsServiceType(type)) << type;
    EXPECT_EQ(player->Capabilities(), 0x803);
    // The layout depends on the version passed to ReadData. At 155 a string and an integer come
    // before the ID and no device number follows, so the device is 0. At 156 and 363 the leading
    // pair is gone and a device number, here 3, ends the data.
    struct Case {
        int version;
        bool netBlock;
        unsigned expected;
    } cases[] = {{155, true, 0}, {156, false, 3}, {363, false, 3}};
    for (const Case& c : cases) {
        const CQMString path("saved.bin");
        {
            CQMFile file(path);
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            if (c.netBlock) {
                file.WriteString(CQMString("10.0.0.9"));
                file.WriteInt(80);
            }
            file.WriteInt(77);
            file.WriteString(CQMString("Player"));
            if (!c.netBlock) file.WriteUINT(3);
            file.Close();
        }
        // The file is read back through a second object once the writer is closed. A wrong layout
        // choice would shift the later fields, which the ID of 77 would reveal.
        CQMFile file(path);
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        EXPECT_TRUE(player->ReadData(&file, c.version)) << c.version;
        EXPECT_EQ(player->WAVDevice(), c.expected) << c.version;
        EXPECT_EQ(player->ID(), 77);
        EXPECT_EQ(player->Volume(), 100);
    }
}

TEST_F(PlayerCommands, CommandsQueueAndRunOnTheStepThroughTheirStates) {
    int state = 0;
    int level = 0;
    // PlayerCommand only queues. GetPlayerState returns false until ProcessCommands has run the
    // queue, so a caller can't mistake the old state for the result of its command.
    player->PlayerCommand(2003);
    EXPECT_FALSE(player->GetPlayerState(&state, &level)) << "the command still waits";
    player->ProcessCommands();
    ASSERT_TRUE(player->GetPlayerState(&state, &level));
    EXPECT_EQ(state, 1002);
    EXPECT_EQ(level, 100);
    // Playing straight from the created state logs an assertion but still takes effect: the player
    // reports 1002, its code for playing.
    EXPECT_TRUE(Asserted(".\\qmplayer", 967)) << "play from the created state";
    Command(2001);
    EXPECT_EQ(player->State(), CQMPlayer::kPaused);
    ASSERT_TRUE(player->GetPlayerState(&state, &level));
    EXPECT_EQ(state, 1001);
    Command(2002);
    EXPECT_EQ(player->State(), CQMPlayer::kPlaying);
    Command(2004);
    EXPECT_EQ(player->State(), CQMPlayer::kPlaying) << "drain-stop while playing does nothing";
    Command(2000);
    EXPECT_EQ(player->State(), CQMPlayer::kReady);
    EXPECT_TRUE(Traced("ClearStream"));
    // Emptying the log here ties the assertion checked below to this pause and not to an earlier
    // command.
    CCallLog::Clear();
    Command(2001);
    EXPECT_EQ(player->State(), CQMPlayer::kReady);
    EXPECT_TRUE(Asserted(".\\qmplayer", 928)) << "pause while stopped";
    // An unknown code still returns 1 but is not queued. That shows in GetPlayerState succeeding
    // at once, with no ProcessCommands call in between.
    EXPECT_EQ(player->PlayerCommand(1999), 1);
    EXPECT_TRUE(Asserted(".\\qmplayer", 216));
    EXPECT_TRUE(player->GetPlayerState(&state, &level)) << "nothing was queued for it";
}

TEST_F(PlayerCommands, DrainStopWhilePausedStopsOnceResumedPlayHasPlayedEverything) {
    player->SetStreamFormat(CDecoder::kWAV, 2, 16, 44100);
    Command(2003);
    const Bytes pcm = AsBytes(Tone(44100, 2, 1.0));
    Feed(pcm, CDecoder::kWAV);
    // The order matters. The pause comes first because a drain-stop is ignored while playing;
    // given while paused, it is remembered. The 20 steps show that it doesn't end the pause by
    // itself, and only the resumed play runs the sound out and reaches kReady.
    Command(2001);
    Command(2004);
    Steps(20);
    EXPECT_EQ(player->State(), CQMPlayer::kPaused);
    Command(2002);
    ASSERT_TRUE(StepUntil([&] { return player->State() == CQMPlayer::kReady; }));
    // The integer division rounds down to whole buffers. A last, partly filled buffer never
    // becomes ready, so its bytes are not expected in the sound.
    const std::size_t full = pcm.size() / CWAVEBuffer::kBufferBytes * CWAVEBuffer::kBufferBytes;
    EXPECT_EQ(Played(), Bytes(pcm.begin(), pcm.begin() + static_cast<long>(full)))
        << "every full buffer, the partial one discarded";
    EXPECT_GE(Log().pauses, 1);
    EXPECT_GE(Log().restarts, 1);
}

TEST_F(PlayerCommands, AStopEndsTheSoundAtOnceAndTheBufferLevelsFollowTheQueue) {
    player->SetStreamFormat(CDecoder::kWAV, 2, 16, 44100);
    Command(2003);
    Feed(AsBytes(Tone(44100, 2, 2.0)), CDecoder::kWAV);
    // Waiting for the first sound makes sure the stop interrupts a device that is really playing,
    // with more of the two seconds still to come.
    ASSERT_TRUE(StepUntil([&] { return !Played().empty(); }));
    Command(2000);
    const std::size_t heard = Played().size();
    Steps(50);
    EXPECT_EQ(Played().size(), heard);
    EXPECT_FALSE(player->DeviceOpen());
    EXPECT_GE(Log().resets, 1);
    // No step runs from here on, so the packets stay queued and their durations add up. The
    // percentages fit a target of 4000 ms: 1000 gives 25, and 1000 + 3500 = 4500 gives 112.5, cut
    // to 112.
    player->ProcessMP3Frame(CMP3FrameInfo{1000.0}, Bytes(10).data(), 10, CDecoder::kMP3, 0);
    EXPECT_FALSE(player->NormBufferOK());
    EXPECT_EQ(player->NormBufferPct(), 25);
    EXPECT_EQ(player->PreBufferPct(), 25);
    EXPECT_TRUE(player->MinBufferOK());
    player->ProcessMP3Frame(CMP3FrameInfo{3500.0}, Bytes(10).data(), 10, CDecoder::kMP3, 0);
    EXPECT_TRUE(player->NormBufferOK());
    EXPECT_EQ(player->NormBufferPct(), 112);
    // The minimum level depends on time as well as on the queue. It is judged too low here once
    // the queue is empty and the clock has moved 7 s with no new packet.
    player->ClearMP3Stream();
    Advance(7000);
    EXPECT_FALSE(player->MinBufferOK()) << "empty and no stream pass for 7 s";
}

TEST_F(PlayerCommands, ReadyForAPacketByTheQueueAndTheDecoderAndAPacketDroppedWhenTheLockCannotBeHad) {
    const Bytes packet(1000, 0);
    // The result tells whether the packet was taken: 1 when it was queued, 0 when it was dropped.
    const auto Offer = [&](int type) {
        return player->ProcessMP3Frame(CMP3FrameInfo{}, packet.data(), static_cast<int>(packet.size()), type, 0);
    };
    EXPECT_TRUE(player->ReadyMP3Frame()) << "no decoder, nothing queued";
    Offer(CDecoder::kMP3);
    EXPECT_FALSE(player->ReadyMP3Frame()) << "no decoder yet, a packet waits";
    // The play step takes the waiting packet and makes the decoder for its type. From then on
    // readiness no longer needs an empty queue.
    Command(2003);
    ASSERT_NE(player->Decoder(), nullptr);
    EXPECT_TRUE(player->ReadyMP3Frame()) << "the decoder has room";
    Command(2001);  // paused: the packets stay queued
    // The limit lies between these two checks: 20 waiting packets still allow another, the 21st
    // does not.
    for (int i = 0; i < 20; ++i) Offer(CDecoder::kMP3);
    EXPECT_TRUE(player->ReadyMP3Frame()) << "20 queued";
    Offer(CDecoder::kMP3);
    EXPECT_FALSE(player->ReadyMP3Frame()) << "more than 20 queued";

    player->ClearMP3Stream();
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    // A second thread holds the stream lock while this one offers a packet. The held flag makes
    // sure the offer comes after the lock is taken, and release keeps it taken until the offer has
    // returned. ProcessMP3Frame must give up and return 0 instead of waiting for good.
    std::thread holder([&] {
        player->QMLock("test", 1);
        held = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        player->QMUnlock();
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Offer(CDecoder::kMP3), 0) << "the stream lock was not to be had";
    release = true;
    // Joining first guarantees that the lock is free again, so the last offer must succeed.
    holder.join();
    EXPECT_TRUE(player->ReadyMP3Frame()) << "the packet was dropped, not queued";
    EXPECT_EQ(Offer(CDecoder::kMP3), 1);
}

}  // namespace
}  // namespace qmtest
