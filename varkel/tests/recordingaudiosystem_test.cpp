// The core's recording audio system: a house names it like a plug-in's player and attaches
// services to it; it writes what it is asked into the call log and answers the levels a test sets.
#include <gtest/gtest.h>

#include "corefixture.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/recordingaudiosystem.h"

namespace {

constexpr int kTestService = 90401;

class RecordingAudioSystemTest : public CoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Build(R"({ "components": [ { "name": "Recorder", "type": 5990, "services": [{"id": 90401, "name": "Radio"}] } ] })"));
        recorder = Component<CRecordingAudioSystem>("Recorder");
        ASSERT_NE(recorder, nullptr);
    }
    // A call-log line of the recorder: the call's name, its id and what follows.
    bool Logged(const std::string& call, const std::string& rest = "") const {
        return CCallLog::Contains(call + "(" + std::to_string(recorder->ID()) + rest + ")");
    }

    CRecordingAudioSystem* recorder = nullptr;
};

TEST_F(RecordingAudioSystemTest, AHouseAttachesServicesToItWithoutAPlayerPlugIn) {
    const std::vector<CAudioService*> services = recorder->AttachedServices();
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0]->ID(), kTestService);
    EXPECT_EQ(services[0]->AudioSystem(), recorder);
    EXPECT_EQ(services[0]->Name(), CQMString("Radio"));  // the house's name before the plug-in's
}

TEST_F(RecordingAudioSystemTest, ItRecordsWhatAPlayerIsAskedAndAnswersTheLevelsSet) {
    CAudioSystem& player = *recorder;
    EXPECT_EQ(player.PlayerCommand(CMP3Source::kPlayerStop), 1);
    player.ClearMP3Stream();
    player.PlaybackMode(1);
    const std::uint8_t frame[4] = {0xff, 0xfb, 0x90, 0x00};
    EXPECT_EQ(player.ProcessMP3Frame(CMP3FrameInfo{}, frame, 4, CMP3Source::kMP3Stream, 0), 1);
    EXPECT_TRUE(Logged("PlayerCommand", ", 2000"));
    EXPECT_TRUE(Logged("ClearMP3Stream"));
    EXPECT_TRUE(Logged("PlaybackMode", ", 1"));
    EXPECT_TRUE(Logged("ProcessMP3Frame", ", 4, 1, 0"));
    EXPECT_EQ(recorder->NFrames(), 1);
    EXPECT_EQ(recorder->FrameBytes(), 4);

    EXPECT_EQ(player.MinBufferOK(), 1);
    recorder->SetMinBufferOK(0);
    recorder->SetNormBufferOK(0);
    recorder->SetNormBufferPct(40);
    recorder->SetPreBufferPct(25);
    recorder->SetReadyMP3Frame(0);
    recorder->SetOutBufferMSEC(1250);
    EXPECT_EQ(player.MinBufferOK(), 0);
    EXPECT_EQ(player.NormBufferOK(), 0);
    EXPECT_EQ(player.NormBufferPct(), 40);
    EXPECT_EQ(player.PreBufferPct(), 25);
    EXPECT_EQ(player.ReadyMP3Frame(), 0);
    EXPECT_EQ(player.OutBufferMSEC(), 1250);
}

TEST_F(RecordingAudioSystemTest, ASourcesModeNamesTheServiceThatFeedsItAndTheStateChangeIsReported) {
    CAudioService* service = recorder->AttachedServices().at(0);
    CMP3Source& source = recorder->MP3Source();
    EXPECT_EQ(source.Service(), nullptr);
    EXPECT_EQ(source.StateWord(), 0);
    source.SetMode(3001, service);
    source.SetStateWord(3);
    CAudioServer::StateChanged(recorder);
    EXPECT_EQ(source.GetMode(), 3001);
    EXPECT_EQ(source.Service(), service);
    EXPECT_EQ(source.StateWord(), 3);
    EXPECT_TRUE(Logged("SetMode", ", 3001, " + std::to_string(kTestService)));
    EXPECT_TRUE(Logged("StateChanged"));
    source.SetMode(3000, nullptr);
    EXPECT_EQ(source.Service(), nullptr);
}

}  // namespace
