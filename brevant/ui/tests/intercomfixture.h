#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brevant/ui/intercomlink.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "platform/nullwavehooks.h"
#include "tests/support/waituntil.h"

namespace intercomtest {

using qmtest::WireRecord;

// What a link reported, in order.
struct Reports : CIntercomObserver {
    struct Report {
        int code, level;
        bool operator==(const Report&) const = default;
    };
    void OnLinkEvent(int code, int level) override { seen.push_back({code, level}); }
    std::vector<Report> seen;
};

// Half a second of 16-bit samples at 11025 Hz, every one at the value that gives the level.
inline std::vector<std::uint8_t> SpeechAt(int level) {
    const auto value = static_cast<std::int16_t>(level * 327);
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF)};
}

inline int CountReceived(const qmtest::FakeController& controller, std::int16_t message) {
    int n = 0;
    for (const WireRecord& r : controller.Received()) n += r.messageId == message;
    return n;
}

inline std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t v : values) qmtest::AppendInt32(bytes, v);
    return bytes;
}

// The panel's wave device on the null back end, logged in to the fake controller; the second
// panel's side is what the test sends and expects.
class IntercomTest : public hosttest::HostTest {
protected:
    static constexpr std::uint32_t kBufferMs = 501;  // 11026 bytes at 22050 a second

    void SetUp() override {
        HostTest::SetUp();
        MakeHost();
        LogInToController();
        device = std::make_unique<CStreamWavDevice>(platform::WaveBackEnd::Null);
        g_pWaveDevice = device.get();
        server.ProcessMessages(nullptr, kBroadcastSender, 0);  // the link's news reaches the sinks first
    }
    void TearDown() override {
        g_bIntercomPanelShown = 0;
        g_pWaveDevice = nullptr;
        device.reset();
        HostTest::TearDown();
    }
    // The levels of the buffers to be recorded, in order: given before recording starts, since the
    // device begins each buffer as the one before it ends.
    static void Speak(std::initializer_list<int> levels) {
        for (int level : levels) platform::ScriptNullWaveInput(SpeechAt(level));
    }
    // The next recorded buffer reaches the link's stream; then the link's idle step.
    void RecordAndService(CIntercomLink& link) {
        const int before = link.GetRecordStream()->GetCount();
        clock.Advance(kBufferMs);
        ASSERT_TRUE(qmtest::WaitUntil([&] {
            device->OnIdle();
            return link.GetRecordStream()->GetCount() > before;
        }));
        link.Service(0);
    }
    // A record from the controller to every sink, pumped until it has been handled.
    void Broadcast(std::int16_t message, const std::vector<std::uint8_t>& data, const std::function<bool()>& handled) {
        controller.SendNow(qmtest::Frame({{kBroadcastSender, message, data}}));
        ASSERT_TRUE(PumpUntil(handled));
    }
    int Count(std::int16_t message) { return CountReceived(controller, message); }

    platform::NullWaveHookReset hooks;
    std::unique_ptr<CStreamWavDevice> device;
};

}  // namespace intercomtest
