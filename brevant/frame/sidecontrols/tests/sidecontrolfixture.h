#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/qmmsg.h"
#include "platform/windowmessage.h"
#include "tests/support/pagefixture.h"

namespace sidetest {

using qmtest::WireRecord;

inline std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t v : values) qmtest::AppendInt32(bytes, v);
    return bytes;
}

// The window that owns the controls: it notes the commands and keys they pass on.
class Owner : public CQMWindow {
public:
    Owner(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}
    CQMWindow* SendCommand(int id) override {
        commands.push_back(id);
        return this;
    }
    void OnKeyDown(int key) override { keys.push_back(key); }

    std::vector<int> commands;
    std::vector<int> keys;
};

// A logged-in panel of one tab whose page holds the owner of the controls under test.
class SideControlTest : public pagetest::PageTest {
protected:
    static constexpr std::int16_t kFenceId = 4781;

    static constexpr std::int16_t kMarkerId = 4782;

    void SetUp() override {
        PageTest::SetUp();
        MakePageWnd({{0, "Home"}}, screenWidth, screenHeight);
        server.AddSink(&m_marker);
        page = wnd->GetCurrentPage();
        owner = new Owner(page, {0, 0, page->GetWidth(), page->GetHeight()});
        page->AddChild(owner);
    }
    template <class Window>
    Window* Place(Window* window) {
        owner->AddChild(window);
        return window;
    }
    void Remove(CQMWindow* window) {
        owner->RemoveChild(window);
        delete window;
    }
    // A tap at the middle of the window, through the main window.
    void PenDown(CQMWindow* w) { wnd->OnPenInput(platform::kWmPenDown, MidX(w), MidY(w), 1); }
    void PenUp(CQMWindow* w) { wnd->OnPenInput(platform::kWmPenUp, MidX(w), MidY(w), 0); }
    void Tap(CQMWindow* w) {
        PenDown(w);
        PenUp(w);
    }
    static int MidX(const CQMWindow* w) { return w->ToScreenX(w->GetWidth() / 2); }
    static int MidY(const CQMWindow* w) { return w->ToScreenY(w->GetHeight() / 2); }
    // Idle passes of step ms for ms.
    void Run(int ms, int step = 10) {
        for (int t = 0; t < ms; t += step) {
            clock.Advance(step);
            wnd->OnIdle(0);
        }
    }
    // The data of the next record of the id that the controller got.
    std::vector<std::uint8_t> Next(std::int16_t id) {
        WireRecord record;
        EXPECT_TRUE(controller.WaitForRecord(id, &record)) << id;
        return record.data;
    }
    WireRecord NextRecord(std::int16_t id) {
        WireRecord record;
        EXPECT_TRUE(controller.WaitForRecord(id, &record)) << id;
        return record;
    }
    int Count(std::int16_t id) const {
        int n = 0;
        for (const WireRecord& r : controller.Received()) n += r.messageId == id;
        return n;
    }
    // The ids the controller got since the last fence, once everything sent before this call
    // has arrived.
    std::vector<std::int16_t> SentSinceFence() {
        CQMMSG fence(0, kFenceId);
        server.Send(&fence);
        EXPECT_TRUE(controller.WaitForRecord(kFenceId));
        std::vector<std::int16_t> ids;
        const std::vector<WireRecord> all = controller.Received();
        std::size_t fences = 0;
        for (const WireRecord& r : all) fences += r.messageId == kFenceId;
        std::size_t seen = 0;
        for (const WireRecord& r : all) {
            if (r.messageId == kFenceId) {
                ++seen;
                continue;
            }
            if (seen == fences - 1) ids.push_back(r.messageId);
        }
        return ids;
    }
    void TearDown() override {
        server.RemoveSink(&m_marker);
        PageTest::TearDown();
    }
    // Everything the controller sent before this call has reached its sinks.
    void Settle() {
        const std::size_t before = m_marker.messages.size();
        controller.SendNow(qmtest::Frame({{kBroadcastSender, kMarkerId, {}}}));
        // A query that waited inside this pump (the theme's download) passed the records before the
        // marker over, pending for their sinks: they are delivered too.
        EXPECT_TRUE(PumpUntil([&] {
            return std::count(m_marker.messages.begin() + static_cast<std::ptrdiff_t>(before), m_marker.messages.end(),
                              kMarkerId) > 0 &&
                   server.PendingCount() == 0;
        }));
    }

    // A fixture that wants another panel size sets it in its constructor.
    int screenWidth = 800;
    int screenHeight = 480;
    CQMWindow* page = nullptr;
    Owner* owner = nullptr;

private:
    servertest::RecordingSink m_marker;
};

}  // namespace sidetest
