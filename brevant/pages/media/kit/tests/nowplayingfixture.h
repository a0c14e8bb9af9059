#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"
#include "tests/support/zonerecords.h"

namespace nowplayingtest {

using Ints = std::vector<std::int32_t>;

inline std::string Str(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

// A touch and its release at a point of the window (window coordinates).
inline void Tap(CQMWindow* w, int x, int y) {
    w->OnPenDown(w->ToScreenX(x), w->ToScreenY(y), 0);
    w->OnPenUp(w->ToScreenX(x), w->ToScreenY(y), 0);
}
inline void Tap(CQMWindow* w) { Tap(w, w->GetWidth() / 2, w->GetHeight() / 2); }

// Counts the zone's refreshes: a refresh pushed behind other records marks them handled.
class RefreshFence : public CObjectSink {
public:
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int, int bits) override {
        if (bits & CAudioZoneData::ZoneRefreshRequested) ++refreshes;
        return 1;
    }
    int refreshes = 0;
};

// The library fixture's main window and zone, with the zone's pushes awaited and the records the
// panel sent read behind a fence.
class NowPlayingTest : public librarytest::LibraryTest {
protected:
    static constexpr std::int16_t kFence = 4780;

    void SetUp() override {
        LibraryTest::SetUp();
        // The answer to the zone's first source info request: a queue player from then on.
        ASSERT_TRUE(PumpUntil([this] { return zone->GetPlayerInfoKind() == CAudioZoneData::kPlayerQueue; }));
        zone->AddSink(&fence);
    }
    void TearDown() override {
        if (g_pMainWnd) delete g_pMainWnd;  // the windows leave the zone first
        if (zone) zone->RemoveSink(&fence);
        LibraryTest::TearDown();
    }

    // Pushes the records to the zone and returns once it has handled them.
    void Push(std::vector<qmtest::WireRecord> records) {
        const int seen = fence.refreshes;
        records.push_back(zonerecords::Ints(0, 4009, {}));
        responder.Push(std::move(records));
        EXPECT_TRUE(PumpUntil([&] { return fence.refreshes > seen; }));
    }
    void PushQueue(const Ints& values) { Push({zonerecords::QueuePlayerInfo(0, values, 4002)}); }
    void PushTracks(int count) { Push({zonerecords::TrackList(0, Tracks(count), 4003)}); }
    static std::vector<zonerecords::Track> Tracks(int count) {
        std::vector<zonerecords::Track> tracks;
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            tracks.push_back({"Artist " + n, "Album " + n, "Song " + n});
        }
        return tracks;
    }

    // The Now Playing page on the owner page, its first track list answered before the queue is
    // pushed: the answer would otherwise race the push.
    template <class Page>
    Page* MakeNowPlaying(int tracks) {
        const std::size_t mark = Mark();
        auto* made = new Page(page, zone.get(), CQMRect(0, 40, 800, 400), RGB(30, 30, 30));
        page->AddChild(made);
        SentInts(4314, mark);
        PushTracks(tracks);
        return made;
    }

    std::size_t Mark() { return controller.Received().size(); }
    // The ints of the records of that id sent since the mark, once a fence sent behind them came.
    std::vector<Ints> SentInts(std::int16_t messageId, std::size_t from) {
        const std::size_t fenceMark = Mark();
        CQMMSG marker(0, kFence);
        server.Send(&marker);
        EXPECT_TRUE(PumpUntil([&] {
            const std::vector<qmtest::WireRecord> all = controller.Received();
            for (std::size_t i = fenceMark; i < all.size(); ++i)
                if (all[i].messageId == kFence) return true;
            return false;
        }));
        std::vector<Ints> found;
        const std::vector<qmtest::WireRecord> all = controller.Received();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].messageId == messageId) found.push_back(qmtest::Int32s(all[i]));
        return found;
    }

    RefreshFence fence;
};

}  // namespace nowplayingtest
