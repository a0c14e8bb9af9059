// The audio stream to a SliMP3 against its simulator: chunks at the player's word addresses as it
// acknowledges them, the control byte, a full buffer, lost and stale acknowledgements, the flush
// with silence and starvation; and the buffer the core feeds.
#include <gtest/gtest.h>

#include "drivers/logitechdrv/tests/slimp3fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::SliMP3Player;
using qmtest::SliMP3Test;

// Lets a test drive the stream in two ways: the simulator acknowledges by itself, or its answers
// are lost and the test makes them one at a time, choosing addresses and sequence.
class SliMP3StreamTest : public SliMP3Test {
protected:
    // Leaves out the empty chunks, which the set-up, a full player and a pause also send and which
    // would upset the counts of real audio.
    std::vector<SliMP3Player::Chunk> AudioChunks() {
        std::vector<SliMP3Player::Chunk> chunks;
        for (const auto& chunk : kitchenSim->Chunks())
            if (chunk.length > 0) chunks.push_back(chunk);
        return chunks;
    }
    // An acknowledgement as the player sends it, handed to the component as the socket would.
    void Acknowledge(std::uint16_t writeAddress, std::uint16_t readAddress, std::uint16_t sequence) {
        // Three 16-bit values follow the type, high byte first, at offsets 6, 8 and 10: a write
        // address of 60000 (0xEA60) becomes 0xEA, 0x60. Addresses count words of two bytes.
        std::uint8_t ack[18] = {'a'};
        ack[6] = static_cast<std::uint8_t>(writeAddress >> 8);
        ack[7] = static_cast<std::uint8_t>(writeAddress);
        ack[8] = static_cast<std::uint8_t>(readAddress >> 8);
        ack[9] = static_cast<std::uint8_t>(readAddress);
        ack[10] = static_cast<std::uint8_t>(sequence >> 8);
        ack[11] = static_cast<std::uint8_t>(sequence);
        kitchen->TakeDatagram(ack, 18);
    }
    // Playing, the first chunk sent, and the simulator acknowledging no more: the test answers.
    SliMP3Player::Chunk PlayFirstChunkOnly(int bytes = 200000) {
        ConnectBoth();
        kitchenSim->loseAcks = 1000000;
        Feed(kitchen, Pattern(bytes));
        kitchen->PlayerCommand(2003);
        EXPECT_TRUE(CommUntil([&] { return AudioChunks().size() == 1; }));
        return AudioChunks().back();
    }
    // Looks at the newest chunk only, empty ones included, so it suits a sender that waits for its
    // next acknowledgement.
    bool SentAt(std::uint16_t address, int length) {
        return CommUntil([&] {
            const auto chunks = kitchenSim->Chunks();
            return !chunks.empty() && chunks.back().address == address && chunks.back().length == length;
        });
    }
};

TEST_F(SliMP3StreamTest, PlayFillsThePlayersBufferInOrderHoldingItUntil32200BytesWereSent) {
    ConnectBoth();
    kitchenSim->draining = false;
    const std::vector<std::uint8_t> audio = Pattern(60000);
    Feed(kitchen, audio);
    ASSERT_EQ(kitchen->PlayerCommand(2003), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("Idle", kitchen->ID(), 0)));
    ASSERT_TRUE(CommUntil([&] { return AudioChunks().size() == 42; }));
    const auto chunks = AudioChunks();
    // 1,400 bytes are 700 words, so the last chunk starts at 28,700. With its 18 header bytes a
    // chunk counts 1,418: 22 of them make 31,196, and the 23rd takes the sum to 32,614 and itself
    // already carries control 0.
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].address, 700 * i) << i;
        EXPECT_EQ(chunks[i].length, 1400) << i;
        // 23 chunks with their headers pass 32,200 bytes.
        EXPECT_EQ(chunks[i].control, i < 22 ? 3 : 0) << i;
        if (i) {
            // The cast keeps the step at 1 when the 16-bit sequence runs from 65535 to 0.
            EXPECT_EQ(static_cast<std::uint16_t>(chunks[i].sequence - chunks[i - 1].sequence), 1) << i;
        }
    }
    EXPECT_EQ(kitchenSim->BufferBytes(0, 58800), std::vector<std::uint8_t>(audio.begin(), audio.begin() + 58800));
    EXPECT_TRUE(CCallLog::Contains("SetPlayerReady(" + std::to_string(kitchen->ID()) + ", 1)"));
    int state = 0;
    int volume = -1;
    kitchen->GetPlayerState(&state, &volume);
    EXPECT_EQ(state, 1002);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(kitchen->PreBufferPct(), 42 * 1418 * 100 / 131072);
    // The last 1,200 bytes make no chunk: after 7 s without more the player stops instead.
    Passes(5);
    EXPECT_EQ(AudioChunks().size(), 42u);
    Advance(7001);
    ASSERT_TRUE(CommUntil([&] { return kitchen->State() == CSliMP3::kStopped; }));
    EXPECT_EQ(AudioChunks().size(), 42u);
    EXPECT_EQ(AudioChunks().back().length, 1400);
}

TEST_F(SliMP3StreamTest, AFullPlayerGetsAnEmptyChunkAndTheAddressWrapsBeforeTheBuffersEnd) {
    const SliMP3Player::Chunk first = PlayFirstChunkOnly();
    // An answer must name the newest chunk or it is taken as stale. One chunk follows each
    // acknowledgement, empty ones too, so counting up by one keeps step.
    std::uint16_t sequence = first.sequence;
    // 60,000 words waiting: the next chunk; 60,001: an empty one at the write address.
    Acknowledge(60000, 0, sequence++);
    // The acknowledged address is where the last chunk began, so the next starts 700 words on:
    // 60000 + 700.
    ASSERT_TRUE(SentAt(60700, 1400));
    Acknowledge(60001, 0, sequence++);
    ASSERT_TRUE(SentAt(60001, 0));
    EXPECT_EQ(kitchenSim->Chunks().back().control, 3);
    // Near the end a chunk holds two bytes for each word left, and past it the next goes to 0.
    Acknowledge(64400, 64000, sequence++);
    // 64400 + 700 = 65100 leaves 65536 - 65100 = 436 words, which are 872 bytes. The read address
    // of 64000 keeps the fill level at 400 words, far from full.
    ASSERT_TRUE(SentAt(65100, 872));
    Acknowledge(64900, 64000, sequence++);
    // 64900 + 700 = 65600 lies past the last word, so the chunk starts at 0 and not at the 16-bit
    // remainder 64.
    ASSERT_TRUE(SentAt(0, 1400));
}

TEST_F(SliMP3StreamTest, ALostAcknowledgementResendsTheChunkAndAStaleOneWaitsForTheTimeOut) {
    const SliMP3Player::Chunk first = PlayFirstChunkOnly();
    Passes(5);
    EXPECT_EQ(kitchenSim->Chunks().size(), 2u);  // the initialisation's empty chunk and the first
    Advance(251);
    ASSERT_TRUE(CommUntil([&] { return TraceCount("ACK TIMEOUT") == 1 && AudioChunks().size() == 2; }));
    EXPECT_EQ(AudioChunks().back().address, 0);
    // A resend keeps the address but takes a new sequence, which tells a late answer to the first
    // copy from an answer to the second.
    EXPECT_EQ(AudioChunks().back().sequence, first.sequence + 1);
    Passes(5);
    EXPECT_EQ(TraceCount("ACK TIMEOUT"), 1);
    Acknowledge(0, 0, first.sequence);
    // The trace shows sequences plus one: the answer to chunk s reads s + 1, while the resent
    // chunk s + 1 makes it expect s + 2.
    ASSERT_TRUE(CommUntil([&] { return Traced("ACK GOT SEQ " + std::to_string(first.sequence + 1) + " EXPECTING " +
                                              std::to_string(first.sequence + 2)); }));
    Passes(5);
    EXPECT_EQ(AudioChunks().size(), 2u);
    Advance(251);
    ASSERT_TRUE(CommUntil([&] { return TraceCount("ACK TIMEOUT") == 2 && AudioChunks().size() == 3; }));
    EXPECT_EQ(AudioChunks().back().address, 0);
}

TEST_F(SliMP3StreamTest, PauseHoldsThePlayerAndResumeGoesOnAtTheSameAddress) {
    const SliMP3Player::Chunk first = PlayFirstChunkOnly();
    Acknowledge(0, 0, first.sequence);
    ASSERT_TRUE(SentAt(700, 1400));
    kitchen->PlayerCommand(2001);
    ASSERT_TRUE(CommUntil([&] { return kitchen->State() == CSliMP3::kPaused && kitchenSim->CurrentScreen().line1 == "Paused"; }));
    EXPECT_EQ(kitchenSim->Chunks().back().control, 1);
    EXPECT_EQ(kitchenSim->Chunks().back().length, 0);
    // The chunk at 700 was sent but not acknowledged, so the address has not moved on and resume
    // sends that chunk again.
    EXPECT_EQ(kitchenSim->Chunks().back().address, 700);
    int state = 0;
    kitchen->GetPlayerState(&state, nullptr);
    EXPECT_EQ(state, 1001);
    kitchen->PlayerCommand(2002);
    ASSERT_TRUE(CommUntil([&] { return kitchen->State() == CSliMP3::kPlaying; }));
    ASSERT_TRUE(SentAt(700, 1400));
    kitchen->PlayerCommand(2000);
    ASSERT_TRUE(CommUntil([&] { return kitchen->State() == CSliMP3::kStopped; }));
    EXPECT_TRUE(kitchen->CommandStackEmpty());
    kitchen->PlayerCommand(1999);
    EXPECT_TRUE(Asserted("slimp3", 381));
    EXPECT_TRUE(kitchen->CommandStackEmpty());
}

TEST_F(SliMP3StreamTest, AFlushQueuesSilenceAndTheStopSoonAfterLeavesTheDecoderAlone) {
    PlayFirstChunkOnly(20000);
    const int before = kitchen->BufferedBytes();
    kitchen->PlayerCommand(2004);
    // 94 chunks of 1,400 are 131,600 bytes, the fewest that exceed the player's buffer of 131,072,
    // so the silence can push all earlier audio out.
    EXPECT_EQ(kitchen->BufferedBytes(), before + 94 * 1400);
    EXPECT_TRUE(kitchen->CommandStackEmpty());
    const int inits = TraceCount("MASInit()");
    kitchen->PlayerCommand(2000);
    Advance(3000);
    Passes(10);
    EXPECT_EQ(TraceCount("MASInit()"), inits);
    EXPECT_EQ(kitchen->State(), CSliMP3::kPlaying);
    // The buffer stays while the silence plays out.
    kitchen->ClearMP3Stream();
    EXPECT_GT(kitchen->BufferedBytes(), 0);
    // 3,000 and 5,001 ms make 8,001 since the flush, and by then the buffer may be emptied.
    Advance(5001);
    kitchen->ClearMP3Stream();
    EXPECT_EQ(kitchen->BufferedBytes(), 0);
}

TEST_F(SliMP3StreamTest, TheBufferDropsItsOldestBytesAndReportsItsLevels) {
    // Nothing buffered and nothing sent for 7 s.
    Advance(7001);
    EXPECT_FALSE(kitchen->MinBufferOK());
    Feed(kitchen, Pattern(255000));
    EXPECT_TRUE(kitchen->NormBufferOK());
    // The share is of 131,072 bytes and may pass 100: 255,000 * 100 / 131,072 is 194, cut to a
    // whole number. The 600 bytes further down give 0 in the same way.
    EXPECT_EQ(kitchen->NormBufferPct(), 194);
    Feed(kitchen, Pattern(2000));
    // Of 257,000 bytes fed, the oldest 1,018 were dropped.
    EXPECT_EQ(kitchen->BufferedBytes(), 255982);
    EXPECT_TRUE(kitchen->MinBufferOK());
    EXPECT_EQ(kitchen->PreBufferPct(), 0);
    kitchen->ClearMP3Stream();
    Feed(kitchen, Pattern(600));
    EXPECT_FALSE(kitchen->NormBufferOK());
    EXPECT_EQ(kitchen->NormBufferPct(), 0);
    int state = 0;
    int volume = -1;
    EXPECT_EQ(kitchen->GetPlayerState(&state, &volume), 1);
    EXPECT_EQ(state, 1001);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(SliMP3StreamTest, TheVolumeReachesTheDecoderAsItsShareOfFullScaleAndNoneWhileMuted) {
    ConnectBoth();
    kitchen->SetVolume(50);
    EXPECT_FALSE(kitchen->CommandStackEmpty());
    EXPECT_TRUE(CCallLog::Contains(Call("SetVolume", kitchen->ID(), 50)));
    std::uint32_t value = 0;
    // 0x40A57 is 264,791, which equals 0x80000 * 50 / 99 cut to a whole number. The wait is needed
    // because SetVolume only queues the change for a later pass.
    ASSERT_TRUE(CommUntil([&] { return kitchenSim->DecoderValue("D1:07f8", &value) && value == 0x40A57; }));
    EXPECT_TRUE(kitchenSim->DecoderValue("D1:07fb", &value));
    EXPECT_EQ(value, 0x40A57u);
    EXPECT_EQ(kitchen->AppliedVolume(), 50);
    // Muting has to come first: a volume set while muted makes the target 0, and the 70 is not
    // kept, as the last check shows after unmuting.
    kitchen->SetMuted(1);
    kitchen->SetVolume(70);
    EXPECT_EQ(kitchen->TargetVolume(), 0);
    ASSERT_TRUE(CommUntil([&] { return kitchenSim->DecoderValue("D1:07f8", &value) && value == 0; }));
    kitchen->SetMuted(0);
    for (int level : {-1, 101}) kitchen->SetVolume(level);
    EXPECT_TRUE(Asserted("slimp3", 408) && Asserted("slimp3", 409));
    EXPECT_TRUE(kitchen->CommandStackEmpty());
    EXPECT_EQ(kitchen->TargetVolume(), 0);
}

}  // namespace
