#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "tests/support/zonerecords.h"

namespace zonetest {

// A listener that notes every call it gets.
class Listener : public CObjectSink {
public:
    int NotifyState(int id, int bits, void* data) override {
        auto* record = static_cast<CQMMSG*>(data);
        forwarded.push_back({id, bits, record ? record->DataSize() : -1});
        return 1;
    }
    int NotifyState(int id, int bits) override {
        calls.push_back({id, bits});
        if (onNotify) onNotify();
        return 1;
    }
    std::vector<std::pair<int, int>> calls;
    std::vector<std::tuple<int, int, int>> forwarded;
    std::function<void()> onNotify;
};

inline constexpr int kZone = 3;
inline constexpr int kPlayerSource = 7;
inline constexpr int kTunerSource = 9;

// Zone 3 on a logged-in link, answered by the controller's standing zone responder.
class ZoneTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        hosttest::HostTest::SetUp();
        LogInToController();
        server.Pump(0);  // the link's coming up reaches the sinks now, before any zone exists
    }
    void TearDown() override {
        if (zone) zone->RemoveSink(&listener);
        zone.reset();
        hosttest::HostTest::TearDown();
    }

    // The zone, its sources, its first answers taken in and the listener registered.
    CAudioZoneData* MakeZone() {
        zone = std::make_unique<CAudioZoneData>(kZone, CQMString("Kitchen"), 32767, 0x30001);
        zone->AddSource(kPlayerSource, 3000, CQMString("Music"), CQMString("music.png"));
        zone->AddSource(kTunerSource, 3100, CQMString("Radio"), CQMString("radio.png"));
        // The first state is a change of source: its answer brings the source info.
        EXPECT_TRUE(PumpUntil([this] { return zone->GetVolumeMode() == 3 && zone->GetPlayerValue(3) == 4001; }));
        zone->AddSink(&listener);
        return zone.get();
    }

    // Delivers the record to the zone, then a refresh as a fence; the calls the record caused.
    std::vector<std::pair<int, int>> Deliver(qmtest::WireRecord record) {
        listener.calls.clear();
        responder.Push({std::move(record), zonerecords::Ints(0, 4009, {})});
        EXPECT_TRUE(PumpUntil([this] {
            return !listener.calls.empty() && listener.calls.back() == std::pair<int, int>(kZone, 0x80);
        }));
        std::vector<std::pair<int, int>> calls = listener.calls;
        if (!calls.empty()) calls.pop_back();
        return calls;
    }

    // The records the zone sent after the marker, of these ids.
    std::vector<qmtest::WireRecord> Sent(std::int16_t messageId, std::size_t from = 0) {
        std::vector<qmtest::WireRecord> found;
        std::vector<qmtest::WireRecord> all = controller.Received();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].messageId == messageId) found.push_back(all[i]);
        return found;
    }
    std::size_t Mark() { return controller.Received().size(); }
    // Waits until the controller got the record (sent after the mark).
    bool Arrived(std::int16_t messageId, std::size_t from) {
        return PumpUntil([&] {
            for (std::size_t i = from; i < controller.Received().size(); ++i)
                if (controller.Received()[i].messageId == messageId) return true;
            return false;
        });
    }

    zonerecords::Zone state;
    zonerecords::ZoneResponder responder{controller, state};
    Listener listener;
    std::unique_ptr<CAudioZoneData> zone;
};

inline std::vector<std::int32_t> IntsOf(const qmtest::WireRecord& record) { return qmtest::Int32s(record); }

}  // namespace zonetest
