#pragma once
// The calendar's test kit: the page fixture's main window of 800 x 480 on a chosen date, a fence
// to know when records have come through in either direction, and the record shapes of the
// calendar and its sketch pad.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brevant/frame/dayview.h"
#include "brevant/frame/monthcalendar.h"
#include "common/pline.h"
#include "common/qmmsg.h"
#include "common/tests/serverfixture.h"
#include "tests/support/pagefixture.h"

namespace calendartest {

using qmtest::WireRecord;
using Stroke = std::vector<std::pair<int, int>>;
using Strokes = std::vector<Stroke>;

inline constexpr std::int16_t kFenceId = 4780;

inline CQMTime Date(int year, int month, int day, int hour = 10, int minute = 0, int second = 0) {
    CQMTime time;
    time.SetRaw(year, month, 0, day, hour, minute, second, 0);
    time.SetDay(day);  // the day of week follows
    return time;
}

// The data of PutTime for the time: what the panel's records carry byte for byte.
inline std::vector<std::uint8_t> TimeBytes(const CQMTime& time) {
    CQMMSG record(0, 0);
    record.PutTime(time);
    return {record.Data(), record.Data() + record.DataSize()};
}

inline void PutStrokes(CQMMSG& record, const Strokes& strokes) {
    CPLineSet set;
    for (const Stroke& s : strokes) {
        CPLine* line = set.AddLine();
        for (auto [x, y] : s) line->AddPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
    set.Write(record);
}

// 17003 to the pad: the strokes, cut to the first bytes when asked.
inline WireRecord StoredNote(std::int16_t sink, const Strokes& strokes, int keepBytes = -1) {
    CQMMSG record(sink, CDayView::kMsgNote);
    PutStrokes(record, strokes);
    WireRecord wire = WireRecord::From(record);
    if (keepBytes >= 0) wire.data.resize(static_cast<std::size_t>(keepBytes));
    return wire;
}

// 17004 as the pad must send it: sender 0, the date, the strokes.
inline WireRecord StoreNote(const CQMTime& date, const Strokes& strokes) {
    CQMMSG record(0, CDayView::kMsgStoreNote);
    record.PutTime(date);
    PutStrokes(record, strokes);
    return WireRecord::From(record);
}

// 17001 to the calendar: the month and the mask, cut to the first bytes when asked.
inline WireRecord DayMask(std::int16_t sink, const CQMTime& month, std::uint32_t mask, int keepBytes = -1) {
    CQMMSG record(sink, CMonthCalendar::kMsgMonthReply);
    record.PutTime(month);
    record.PutInt(static_cast<std::int32_t>(mask));
    WireRecord wire = WireRecord::From(record);
    if (keepBytes >= 0) wire.data.resize(static_cast<std::size_t>(keepBytes));
    return wire;
}

inline Strokes StrokesOf(const CPLineSet& set) {
    Strokes strokes;
    auto& lines = const_cast<CPLineSet&>(set);
    for (int i = 0; i < lines.GetCount(); ++i) {
        CPLine* line = lines.GetLine(i);
        Stroke s;
        for (int k = 0; k < line->GetCount(); ++k) s.emplace_back(line->GetX(k), line->GetY(k));
        strokes.push_back(s);
    }
    return strokes;
}

class CalendarTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        SetToday(Date(2026, 12, 16));
    }
    void TearDown() override {
        if (m_bFence) server.RemoveSink(&fence);
        PageTest::TearDown();
    }

    void SetToday(const CQMTime& time) { clock.SetLocalTime(time.GetSystemTime()); }
    // The logged-in window with its frame; windows under test go on top of it.
    void MakeWindow(int width = 800, int height = 480) {
        UseTestTab(1, 1);
        MakePageWnd({{1, "Home"}}, width, height);
        server.Pump(0);
        server.AddSink(&fence);
        m_bFence = true;
    }
    // The page area under the top bar.
    CQMRect PageRect() const { return wnd->GetPageRect(); }
    template <class Window>
    Window* Place(Window* window) {
        wnd->AddChild(window);
        return window;
    }

    // Sends the record to the panel, then one to the fence behind it, and pumps until that came.
    void Deliver(const WireRecord& record) {
        const std::size_t seen = fence.messages.size();
        controller.SendNow(record.Bytes());
        controller.SendNow(WireRecord{fence.ID(), 4781, {}}.Bytes());
        EXPECT_TRUE(PumpUntil([&] { return fence.messages.size() > seen; }));
    }
    // Sends a fence on the panel's link and pumps until the controller has it: everything the
    // panel sent before is in. Answers where the fence lies in what the controller received.
    std::size_t Fence() {
        const auto fences = [&] {
            std::size_t n = 0;
            for (const WireRecord& r : controller.Received()) n += r.messageId == kFenceId;
            return n;
        };
        const std::size_t earlier = fences();
        CQMMSG fenceRecord(0, kFenceId);
        server.Send(&fenceRecord);
        EXPECT_TRUE(PumpUntil([&] { return fences() > earlier; }));
        const std::vector<WireRecord> all = controller.Received();
        std::size_t at = all.size();
        for (std::size_t n = 0, i = 0; i < all.size(); ++i)
            if (all[i].messageId == kFenceId && ++n == earlier + 1) at = i;
        return at;
    }
    // The place from which a step's records count: behind a fence, so that records of earlier
    // steps still on their way are not counted.
    std::size_t Mark() { return Fence() + 1; }
    // The records of the id the panel sent from the mark on, up to a fence sent now.
    std::vector<WireRecord> SentSince(std::size_t from, std::int16_t messageId) {
        const std::size_t end = Fence();
        const std::vector<WireRecord> all = controller.Received();
        std::vector<WireRecord> found;
        for (std::size_t i = from; i < end && i < all.size(); ++i)
            if (all[i].messageId == messageId) found.push_back(all[i]);
        return found;
    }

    // Pen input as the program window delivers it, in screen pixels.
    void Down(int x, int y) { wnd->OnPenInput(platform::kWmPenDown, x, y, 1); }
    void Move(int x, int y) { wnd->OnPenInput(platform::kWmPenMove, x, y, 1); }
    void Up(int x, int y) { wnd->OnPenInput(platform::kWmPenUp, x, y, 0); }

    // The whole window through the back buffer, as the main loop repaints.
    void Repaint() {
        wnd->InvalidateRect(wnd->GetClientRect(), 0);
        clock.Advance(CMainWnd::kDirtyRepaintMs + 1);
        wnd->UpdateScreen();
    }
    std::uint16_t ScreenPixel(int x, int y) { return hosttest::PixelAt(Screen(), x, y); }

    servertest::RecordingSink fence;

private:
    bool m_bFence = false;
};

inline std::string Text(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

}  // namespace calendartest
