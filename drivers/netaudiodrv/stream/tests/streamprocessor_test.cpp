#include "drivers/netaudiodrv/stream/streamprocessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temproot.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/mp3source.h"
#include "varkel/audio/recordingaudiosystem.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr int kRecorderID = 17;

// Thread bodies that note which thread ran them and return when asked to stop.
class CTestProcessor : public CStreamProcessor {
public:
    explicit CTestProcessor(CAudioService* service) : CStreamProcessor(CQMString("TestStream"), service) {}
    ~CTestProcessor() override { Stop(); }

    // Waits (real time, bounded) until both bodies of the latest start run.
    bool WaitForBodies() {
        for (int i = 0; i < 5000; ++i) {
            if (listening.load() && playing.load()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::vector<std::string> Names() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }

    std::atomic<bool> listening{false};
    std::atomic<bool> playing{false};
    std::atomic<int> ended{0};
    std::atomic<int> stopped{0};

protected:
    void ListenerMain() override { Run(listening); }
    void PlayerMain() override { Run(playing); }
    void OnStopped() override {
        ++stopped;
        listening = false;
        playing = false;
    }

private:
    void Run(std::atomic<bool>& running) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_names.push_back(QMCurrentThreadName());
        }
        running = true;
        while (!StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ended;
    }
    std::mutex m_mutex;
    std::vector<std::string> m_names;
};

class StreamProcessorTest : public ::testing::Test {
protected:
    StreamProcessorTest() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        recorder.SetID(kRecorderID);
        CTraceServer::Instance().Open(TracePath());
    }
    ~StreamProcessorTest() override {
        CTraceServer::Instance().Close();
        CCallLog::Enable(false);
    }
    std::string TracePath() const { return (root.Path() / "trace.log").string(); }
    std::string Traced() const {
        std::ifstream in(TracePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The call log's lines of the start: the player stopped, its stream dropped, the state told.
    std::vector<std::string> StartCalls() const {
        std::vector<std::string> calls;
        for (const std::string& entry : CCallLog::Entries())
            if (entry.rfind("PlayerCommand", 0) == 0 || entry.rfind("ClearMP3Stream", 0) == 0 ||
                entry.rfind("StateChanged", 0) == 0 || entry.rfind("AssertWrap", 0) == 0)
                calls.push_back(entry);
        return calls;
    }

    qmtest::TempRoot root;
    CSystemComponentDef def{CRecordingAudioSystem::kType, "Recorder", "", 0, 0};
    CRecordingAudioSystem recorder{&def};
    CAudioService service{1010, &recorder};
};

TEST_F(StreamProcessorTest, StartRunsBothThreadsAndSwitchesTheAudioSystemToTheService) {
    CTestProcessor processor(&service);
    EXPECT_FALSE(processor.IsRunning());
    processor.Start(3001);
    ASSERT_TRUE(processor.WaitForBodies());
    EXPECT_TRUE(processor.IsRunning());
    auto names = processor.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"StreamListener", "StreamPlayer"}));
    EXPECT_EQ(StartCalls(), (std::vector<std::string>{"PlayerCommand(17, 2000)", "ClearMP3Stream(17)", "StateChanged(17)"}));
    EXPECT_EQ(recorder.MP3Source().GetMode(), 3001);
    EXPECT_EQ(recorder.MP3Source().Service(), &service);

    processor.Stop();
    EXPECT_EQ(processor.ended, 2);
    EXPECT_FALSE(processor.IsRunning());
    EXPECT_EQ(processor.stopped, 1);
}

TEST_F(StreamProcessorTest, StartWhileRunningReportsItStopsTheOldThreadsAndStartsNewOnes) {
    CTestProcessor processor(&service);
    processor.Start(3000);
    ASSERT_TRUE(processor.WaitForBodies());
    CCallLog::Clear();
    processor.Start(3001);
    // The old threads ended before the new ones ran.
    EXPECT_EQ(processor.ended, 2);
    EXPECT_EQ(processor.stopped, 1);
    ASSERT_TRUE(processor.WaitForBodies());
    EXPECT_EQ(processor.Names().size(), 4u);
    EXPECT_NE(Traced().find("TestStream: Error: Attempt to start new before to stop running."), std::string::npos) << Traced();
    EXPECT_EQ(StartCalls(), (std::vector<std::string>{"AssertWrap(.\\StreamProcessor, 68)", "PlayerCommand(17, 2000)",
                                                      "ClearMP3Stream(17)", "StateChanged(17)"}));
    EXPECT_EQ(recorder.MP3Source().GetMode(), 3001);
    processor.Stop();
    EXPECT_EQ(processor.ended, 4);
}

TEST_F(StreamProcessorTest, StopOnAnIdleProcessorStillCallsOnStopped) {
    CTestProcessor processor(&service);
    processor.Stop();
    EXPECT_EQ(processor.stopped, 1);
    processor.Stop();
    EXPECT_EQ(processor.stopped, 2);
    EXPECT_TRUE(StartCalls().empty());
}

}  // namespace
