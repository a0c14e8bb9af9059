#include <gtest/gtest.h>

#include <cstring>

#include "brevant/core/panelsettings.h"
#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/intercomlink.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/tests/intercomfixture.h"
#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "platform/nullwavehooks.h"
#include "tests/support/waituntil.h"

namespace {

using qmtest::WireRecord;
using Bytes = std::vector<std::uint8_t>;

using intercomtest::Ints;

// A record to the main window and what else listens to every record: the talker and a format.
Bytes RemoteTalk(std::int32_t talker, std::uint32_t rate) {
    const platform::WAVEFORMATEX format = platform::PcmFormat(rate, 16);
    Bytes bytes = Ints({talker});
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&format);
    bytes.insert(bytes.end(), raw, raw + sizeof format);
    bytes.resize(24);
    return bytes;
}

class MainWndAudio : public mainwndtest::MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        device = std::make_unique<CStreamWavDevice>(platform::WaveBackEnd::Null);
        g_pWaveDevice = device.get();
        wnd = MakeMainWnd();
        LogInToController();
        server.ProcessMessages(nullptr, kBroadcastSender, 0);  // the link's news reaches the sinks first
    }
    void TearDown() override {
        if (g_pMainWnd) delete g_pMainWnd;
        g_pWaveDevice = nullptr;
        device.reset();
        g_bIntercomPanelShown = 0;
        MainWndTest::TearDown();
    }
    void Broadcast(std::int16_t message, const Bytes& data, const std::function<bool()>& handled) {
        controller.SendNow(qmtest::Frame({{kBroadcastSender, message, data}}));
        ASSERT_TRUE(PumpUntil(handled));
    }
    int Count(std::int16_t message) { return intercomtest::CountReceived(controller, message); }

    platform::NullWaveHookReset hooks;
    std::unique_ptr<CStreamWavDevice> device;
    mainwndtest::TestMainWnd* wnd = nullptr;
};

TEST_F(MainWndAudio, AStreamRequestWakesTheScreenAndPlaysTheStream) {
    controller.OnRequest(CStreamWavDevice::kMsgStreamFormat, [](const WireRecord& request) {
        Bytes format = RemoteTalk(0, 8000);
        format.erase(format.begin(), format.begin() + 4);
        format.resize(18);
        return std::vector<WireRecord>{{request.senderId, CStreamWavDevice::kMsgStreamFormat + 1, format}};
    });
    wnd->SetDisplayState(CMainWnd::kDisplayScreenSaver);
    Broadcast(CMainWnd::kMsgPlayStream, Ints({21}), [&] { return device->GetCurrentStream() == 21; });
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
    EXPECT_EQ(device->IsOutputOpen(), 1);
}

TEST_F(MainWndAudio, TheOtherSidesTalkStopsRecordingAndOpensTheOutputAtTheStreamLevel) {
    wnd->GetPanelSettings()->m_dwOptionFlags = 0x10000;  // streams at 25 %
    CAudioStream greeting;
    *greeting.GetFormat() = platform::WAVEFORMATEX{1, 1, 22050, 44100, 2, 16, 0};
    ASSERT_EQ(device->OpenInput(&greeting), 1);
    Broadcast(CIntercomLink::kMsgRemoteTalk, {1, 2, 3}, [] { return true; });
    EXPECT_EQ(device->IsInputOpen(), 1);  // too short to carry a format: nothing happens
    Broadcast(CIntercomLink::kMsgRemoteTalk, RemoteTalk(7, 11025), [&] { return device->IsOutputOpen() == 1; });
    EXPECT_EQ(device->IsInputOpen(), 0);
    EXPECT_EQ(device->CWavDevice::GetVolume(), 25);

    Broadcast(CIntercomLink::kMsgRemoteTalkEnd, {}, [&] { return device->IsOutputOpen() == 0; });
    ASSERT_TRUE(controller.WaitForRecord(CStreamWavDevice::kMsgStopped));

    g_bIntercomPanelShown = 1;  // the panel's own volume control is in charge
    device->SetVolume(80);
    Broadcast(CIntercomLink::kMsgRemoteTalk, RemoteTalk(7, 11025), [&] { return device->IsOutputOpen() == 1; });
    EXPECT_EQ(device->CWavDevice::GetVolume(), 80);
}

TEST_F(MainWndAudio, AnIncomingCallIsAPassiveHandsFreeLinkUntilItEnds) {
    wnd->SetDisplayState(CMainWnd::kDisplayScreenSaver);
    Broadcast(CIntercomLink::kMsgConnect, Ints({77}), [&] { return wnd->GetIncomingLink() != nullptr; });
    CIntercomLink* link = wnd->GetIncomingLink();
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
    EXPECT_EQ(link->GetTargetId(), 77);
    EXPECT_EQ(link->IsHandsFree(), 1);
    EXPECT_EQ(link->GetState(), CIntercomLink::kRecording);  // passive: it asks for no call itself
    EXPECT_EQ(device->IsInputOpen(), 1);
    Broadcast(CIntercomLink::kMsgConnect, Ints({78}), [] { return true; });
    EXPECT_EQ(wnd->GetIncomingLink(), link);  // one call at a time

    wnd->SetDisplayState(CMainWnd::kDisplayScreenSaver);
    wnd->OnIdle(0);  // the call keeps the screen awake
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);

    Broadcast(CIntercomLink::kMsgDisconnect, {}, [&] { return wnd->GetIncomingLink() == nullptr; });
    EXPECT_EQ(device->IsInputOpen(), 0);
    EXPECT_EQ(Count(CIntercomLink::kMsgConnect), 0);
    EXPECT_EQ(Count(CIntercomLink::kMsgDisconnect), 0);
}

TEST_F(MainWndAudio, LosingTheConnectionEndsTheIncomingCall) {
    Broadcast(CIntercomLink::kMsgConnect, Ints({5}), [&] { return wnd->GetIncomingLink() != nullptr; });
    Animated([&] { wnd->OnConnectionChanged(0); });  // the connecting screen slides in
    EXPECT_EQ(wnd->GetIncomingLink(), nullptr);
    EXPECT_EQ(device->IsInputOpen(), 0);
}

TEST_F(MainWndAudio, APanelSetNotToAnswerRefusesTheCallButWakes) {
    CQMRegistry(CQMString("ProgramDefaults")).WriteUINT(CQMString("IntercomAutoAnswer"), 0);
    wnd->SetDisplayState(CMainWnd::kDisplayScreenSaver);
    Broadcast(CIntercomLink::kMsgConnect, Ints({5}), [&] { return wnd->GetDisplayState() == CMainWnd::kDisplayNormal; });
    EXPECT_EQ(wnd->GetIncomingLink(), nullptr);
    EXPECT_EQ(device->IsInputOpen(), 0);
}

TEST_F(MainWndAudio, TheIdlePassServicesTheWaveDevice) {
    ASSERT_EQ(device->OpenOutput(platform::WAVEFORMATEX{1, 1, 8000, 8000, 1, 8, 0}, 50), 1);
    ASSERT_EQ(device->Write(Bytes(40, 0x80).data(), 40), 1);
    clock.Advance(10);
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        wnd->OnIdle(0);
        return device->GetBytesPlayed() == 40;
    }));
}

}  // namespace
