/*
 * Tests CStreamWavDevice against a scripted controller and a null wave output. PlayStream asks the
 * controller for the stream's format and opens the output with the reply; audio records then
 * arrive over the link and are counted as played bytes. An end record leaves the output to close
 * after two idle seconds, and only then does a waiting stream start. The fake clock, the message
 * pump and OnIdle have to be driven by hand, which PlayedUntil does for playback.
 */
#include "brevant/ui/streamwavdevice.h"

#include <gtest/gtest.h>

#include <cstring>

#include "brevant/core/mulaw.h"
#include "brevant/ui/tests/intercomfixture.h"
#include "common/qmmsg.h"
#include "platform/nullwavehooks.h"
#include "tests/support/waituntil.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using qmtest::WireRecord;

platform::WAVEFORMATEX Pcm8k16() { return platform::PcmFormat(8000, 16); }

// A format reply carries the structure's bytes as they lie in memory, so a plain copy is enough.
Bytes FormatBytes(const platform::WAVEFORMATEX& format) {
    Bytes b(sizeof format);
    std::memcpy(b.data(), &format, sizeof format);
    return b;
}

class StreamDevice : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MakeHost();
        LogInToController();
        device = std::make_unique<CStreamWavDevice>(platform::WaveBackEnd::Null);
        server.ProcessMessages(nullptr, kBroadcastSender, 0);  // the link's news reaches the sinks first
    }
    void TearDown() override {
        // The device goes first, while everything the base fixture set up is still there for it.
        device.reset();
        HostTest::TearDown();
    }

    // The controller answers 5510 with these bytes and notes which streams were asked.
    void ServeFormat(Bytes reply) {
        // The handler keeps its own copy of the reply, since it outlives this call. The lock is
        // needed because requests can be noted on another thread than the one reading them.
        controller.OnRequest(CStreamWavDevice::kMsgStreamFormat, [this, reply](const WireRecord& request) {
            std::lock_guard<std::mutex> lock(m_askedMutex);
            m_asked.push_back(request);
            return std::vector<WireRecord>{{request.senderId, CStreamWavDevice::kMsgStreamFormat + 1, reply}};
        });
    }
    // Returns a copy made under the lock, so callers can index it freely.
    std::vector<WireRecord> Asked() {
        std::lock_guard<std::mutex> lock(m_askedMutex);
        return m_asked;
    }
    // A record to the device's sink, delivered by the link.
    void SendToDevice(std::int16_t message, const Bytes& data) {
        controller.SendNow(qmtest::Frame({{device->ID(), message, data}}));
    }
    bool PlayedUntil(int bytes) {
        // Each pass moves the clock, delivers records and then lets the device work, in that
        // order, so data that has just arrived can be played in the same pass. Reaching the count
        // is enough here; the tests compare the exact total afterwards.
        return qmtest::WaitUntil([&] {
            clock.Advance(10);
            server.ProcessMessages(nullptr, kBroadcastSender, 5);
            device->OnIdle();
            return device->GetBytesPlayed() >= bytes;
        });
    }
    int Count(std::int16_t message) { return intercomtest::CountReceived(controller, message); }

    platform::NullWaveHookReset hooks;
    std::unique_ptr<CStreamWavDevice> device;

private:
    std::mutex m_askedMutex;
    std::vector<WireRecord> m_asked;
};

TEST_F(StreamDevice, PlaysAStreamAtTheStreamLevelFromItsThreeKindsOfRecordsUntilItsEnd) {
    ServeFormat(FormatBytes(Pcm8k16()));
    host->GetPanelSettings()->m_dwOptionFlags = 0x20000;  // streams at 75 %
    device->PlayStream(12);
    ASSERT_EQ(Asked().size(), 1u);
    // The request holds two 32-bit numbers: the stream wanted and the sink that the audio should
    // be sent to.
    Bytes expected;
    qmtest::AppendInt32(expected, 12);
    qmtest::AppendInt32(expected, device->ID());
    EXPECT_EQ(Asked()[0].data, expected);
    EXPECT_EQ(device->GetCurrentStream(), 12);
    EXPECT_EQ(device->CWavDevice::GetVolume(), 75);

    SendToDevice(CStreamWavDevice::kMsgPcm, Bytes(160, 0));
    Bytes chunk;
    // The length says 6 although 8 bytes follow; the two padding bytes must not be played.
    qmtest::AppendInt32(chunk, 6);
    chunk.insert(chunk.end(), {1, 2, 3, 4, 5, 6, 0, 0});  // padded to 4
    SendToDevice(CStreamWavDevice::kMsgPcmChunk, chunk);
    Bytes mulaw;
    qmtest::AppendInt32(mulaw, 4);
    for (int i = 0; i < 4; ++i) mulaw.push_back(static_cast<std::uint8_t>(LinearToMuLaw(1000 * i)));
    SendToDevice(CStreamWavDevice::kMsgMuLawChunk, mulaw);
    // Each mu-law byte becomes a 16-bit sample, so 4 bytes turn into 8, and the total is 160 + 6 +
    // 8 = 174.
    ASSERT_TRUE(PlayedUntil(160 + 6 + 8));
    EXPECT_EQ(device->GetBytesPlayed(), 174);

    SendToDevice(CStreamWavDevice::kMsgStreamEnd, {});
    ASSERT_TRUE(PumpUntil([&] { return device->GetCurrentStream() == CStreamWavDevice::kNoStream; }));
    // The stream is over but the output stays open, marked to close by itself. Later writes report
    // success without queuing anything.
    EXPECT_EQ(device->GetAutoClose(), 1);
    EXPECT_EQ(device->IsOutputActive(), 0);
    EXPECT_EQ(device->Write("ab", 2), 1);  // ignored
    EXPECT_DOUBLE_EQ(device->GetPendingSeconds(), 0);
    // Just past the two seconds; the closing happens in OnIdle and not by the passing of time
    // alone.
    clock.Advance(2001);
    device->OnIdle();
    EXPECT_EQ(device->IsOutputOpen(), 0);
    device->StopOutput();  // now one 5070: the closing above sent none
    ASSERT_TRUE(controller.WaitForRecord(CStreamWavDevice::kMsgStopped));
    EXPECT_EQ(Count(CStreamWavDevice::kMsgStopped), 1);
}

TEST_F(StreamDevice, AFailedOpenTriesOnceMoreAfterStoppingAndTellingTheController) {
    ServeFormat(FormatBytes(Pcm8k16()));
    // A stream at volume 0 is not played, and the controller is told with an empty record from the
    // device's sink.
    host->GetPanelSettings()->m_dwOptionFlags = 0x8000;  // streams at 0: refused
    device->PlayStream(3);
    WireRecord stopped;
    ASSERT_TRUE(controller.WaitForRecord(CStreamWavDevice::kMsgStopped, &stopped));
    EXPECT_EQ(stopped.senderId, device->ID());
    EXPECT_TRUE(stopped.data.empty());
    EXPECT_EQ(device->GetCurrentStream(), CStreamWavDevice::kNoStream);

    // The volume is audible again, so this time the output itself is what fails. Once it opens
    // normally the next stream plays, so neither failure leaves the device stuck.
    platform::SetNullWaveOpenFails(true);
    host->GetPanelSettings()->m_dwOptionFlags = 0;
    device->PlayStream(4);
    ASSERT_TRUE(controller.WaitForRecord(CStreamWavDevice::kMsgStopped));
    EXPECT_EQ(device->GetCurrentStream(), CStreamWavDevice::kNoStream);
    platform::SetNullWaveOpenFails(false);
    device->PlayStream(5);
    EXPECT_EQ(device->GetCurrentStream(), 5);
}

TEST_F(StreamDevice, AFormatReplyThatIsShortOrNotPcmChangesNothing) {
    Bytes shortReply = FormatBytes(Pcm8k16());
    // One reply too short to hold the format, one with tag 2, which is ADPCM where PCM is 1, and
    // one empty. None opens the output or sends a stopped record.
    shortReply.resize(17);
    platform::WAVEFORMATEX adpcm = Pcm8k16();
    adpcm.wFormatTag = 2;
    for (const Bytes& reply : {shortReply, FormatBytes(adpcm), Bytes{}}) {
        ServeFormat(reply);
        device->PlayStream(7);
        EXPECT_EQ(device->GetCurrentStream(), CStreamWavDevice::kNoStream);
        EXPECT_EQ(device->IsOutputOpen(), 0);
    }
    EXPECT_EQ(Count(CStreamWavDevice::kMsgStopped), 0);
}

TEST_F(StreamDevice, FurtherStreamsWaitUntilTheOutputHasClosed) {
    ServeFormat(FormatBytes(Pcm8k16()));
    device->PlayStream(1);
    // The first stream holds the output, so this one is queued without asking the controller for
    // its format.
    device->PlayStream(2);
    EXPECT_EQ(device->GetPendingCount(), 1u);
    device->OnIdle();
    EXPECT_EQ(Asked().size(), 1u);  // the output is still open
    SendToDevice(CStreamWavDevice::kMsgStreamEnd, {});
    ASSERT_TRUE(PumpUntil([&] { return device->GetCurrentStream() == CStreamWavDevice::kNoStream; }));
    clock.Advance(2001);
    device->OnIdle();  // closes, then opens the next
    ASSERT_EQ(Asked().size(), 2u);
    // The first byte of the stream number, stored with its lowest byte first.
    EXPECT_EQ(Asked()[1].data[0], 2);
    EXPECT_EQ(device->GetCurrentStream(), 2);
    EXPECT_EQ(device->GetPendingCount(), 0u);
}

TEST_F(StreamDevice, LosingTheConnectionStopsTheOutputWithoutTellingAndKeepsThePending) {
    ServeFormat(FormatBytes(Pcm8k16()));
    device->PlayStream(1);
    device->PlayStream(2);
    device->OnConnectionChanged(0);
    EXPECT_EQ(device->IsOutputOpen(), 0);
    EXPECT_EQ(device->GetCurrentStream(), CStreamWavDevice::kNoStream);
    EXPECT_EQ(device->GetPendingCount(), 1u);
    // This sends the one record counted below, which shows that losing the connection sent none.
    device->StopOutput();
    ASSERT_TRUE(controller.WaitForRecord(CStreamWavDevice::kMsgStopped));
    EXPECT_EQ(Count(CStreamWavDevice::kMsgStopped), 1);
}

TEST_F(StreamDevice, ChunksThatAnnounceMoreThanTheyCarryAreDropped) {
    ServeFormat(FormatBytes(Pcm8k16()));
    device->PlayStream(1);
    Bytes pcm;
    // Announces 400 bytes and carries 8. The mu-law chunk is off by a single byte, 9 against 8,
    // the third has a negative length and the fourth has no length at all.
    qmtest::AppendInt32(pcm, 400);
    pcm.resize(pcm.size() + 8, 0);
    Bytes mulaw;
    qmtest::AppendInt32(mulaw, 9);
    mulaw.resize(mulaw.size() + 8, 0xFF);
    Bytes negative;
    qmtest::AppendInt32(negative, -4);
    SendToDevice(CStreamWavDevice::kMsgPcmChunk, pcm);
    SendToDevice(CStreamWavDevice::kMsgMuLawChunk, mulaw);
    SendToDevice(CStreamWavDevice::kMsgPcmChunk, negative);
    SendToDevice(CStreamWavDevice::kMsgPcmChunk, {});
    // A well-formed record after the bad ones: exactly 20 bytes played means that nothing of the
    // others got through and the stream still works.
    SendToDevice(CStreamWavDevice::kMsgPcm, Bytes(20, 0));
    ASSERT_TRUE(PlayedUntil(20));
    EXPECT_EQ(device->GetBytesPlayed(), 20);
    EXPECT_TRUE(debug.Contains(u"A: wavdevice(line"));
}

TEST_F(StreamDevice, TheStoredVolumeStartsAtThePlaybackLevelAndIsKeptUnclamped) {
    host->GetPanelSettings()->m_dwOptionFlags = 0x1000;  // playback at 25 %
    EXPECT_EQ(device->GetVolume(), 25);
    device->SetVolume(150);
    EXPECT_EQ(device->GetVolume(), 150);
    // Naming the base class reads its own volume, which is held to 100, while the device's
    // GetVolume returns the 150 it was given.
    EXPECT_EQ(device->CWavDevice::GetVolume(), 100);
}

}  // namespace
