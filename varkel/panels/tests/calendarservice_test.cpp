// Calendar notes through the client server: two panels, the month one of them shows, and a
// restart between storing a note and reading it back.
#include "common/pline.h"
#include "common/qmtime.h"
#include "varkel/panels/tests/houseservicesfixture.h"

namespace clientservertest {
namespace {

CQMTime Day(int year, int month, int day) {
    CQMTime time;
    time.SetRaw(year, month, 0, day, 12, 30, 0, 0);
    return time;
}

class CalendarServiceTest : public HouseServicesTest {
protected:
    static void SendTime(RawClient& panel, std::int16_t sender, std::int16_t id, const CQMTime& time,
                         const std::function<void(CQMMSG&)>& more = nullptr) {
        CQMMSG record(sender, id);
        record.PutTime(time);
        if (more) more(record);
        panel.SendRecord(qmtest::WireRecord::From(record));
    }
    // A note of the given lines, each of two points from (x, y).
    static std::function<void(CQMMSG&)> Strokes(int lines, int x = 10, int y = 20) {
        return [=](CQMMSG& record) {
            CPLineSet set;
            for (int i = 0; i < lines; ++i) {
                CPLine* line = set.AddLine();
                line->AddPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y + i));
                line->AddPoint(static_cast<std::int16_t>(x + 5), static_cast<std::int16_t>(y + i));
            }
            set.Write(record);
        };
    }
    // The mask of the next 17001.
    static std::optional<std::uint32_t> Mask(RawClient& panel, std::int16_t sink) {
        auto answer = panel.Next({17001});
        if (!answer || answer->senderId != sink) return std::nullopt;
        CQMMSG record = Read(*answer);
        CQMTime time;
        std::int32_t mask = 0;
        if (!record.GetTime(time) || !record.GetInt(&mask)) return std::nullopt;
        return static_cast<std::uint32_t>(mask);
    }
    // The lines of the note 17003 gives for the day: their points, one list per line.
    static std::vector<std::vector<int>> Note(RawClient& panel, const CQMTime& day) {
        SendTime(panel, 52, 17002, day);
        auto answer = panel.Next({17003});
        EXPECT_TRUE(answer);
        std::vector<std::vector<int>> lines;
        if (!answer) return lines;
        CQMMSG record = Read(*answer);
        CPLineSet set;
        EXPECT_TRUE(set.Read(record));
        for (int i = 0; i < set.GetCount(); ++i) {
            lines.emplace_back();
            for (int p = 0; p < set.GetLine(i)->GetCount(); ++p) lines.back().insert(lines.back().end(), {set.GetLine(i)->GetX(p), set.GetLine(i)->GetY(p)});
        }
        return lines;
    }
};

TEST_F(CalendarServiceTest, ANoteFramesItsDayOnEveryPanelShowingTheMonthAndOutlivesARestart) {
    auto drawing = Panel(), showing = Panel();
    SendTime(*showing, 71, 17000, Day(2026, 12, 1));
    EXPECT_EQ(Mask(*showing, 71), 0u);

    SendTime(*drawing, 0, 17004, Day(2026, 12, 21), Strokes(2));
    EXPECT_EQ(Mask(*showing, 71), 1u << 20);
    SendTime(*drawing, 0, 17004, Day(2026, 12, 3), Strokes(1));
    EXPECT_EQ(Mask(*showing, 71), (1u << 20) | (1u << 2));
    SendTime(*drawing, 0, 17004, Day(2027, 1, 5), Strokes(1));  // another month: no word to the watcher
    EXPECT_EQ(Note(*showing, Day(2026, 12, 21)), (std::vector<std::vector<int>>{{10, 20, 15, 20}, {10, 21, 15, 21}}));

    Start("{}");
    drawing = Panel(), showing = Panel();
    EXPECT_EQ(Note(*showing, Day(2026, 12, 21)), (std::vector<std::vector<int>>{{10, 20, 15, 20}, {10, 21, 15, 21}}));
    SendTime(*showing, 72, 17000, Day(2026, 12, 28));
    EXPECT_EQ(Mask(*showing, 72), (1u << 20) | (1u << 2));
    SendTime(*drawing, 0, 17004, Day(2026, 12, 21), Strokes(0));  // cleared
    EXPECT_EQ(Mask(*showing, 72), 1u << 2);
    EXPECT_TRUE(Note(*showing, Day(2026, 12, 21)).empty());
}

TEST_F(CalendarServiceTest, NotesOutOfBoundsAndBadDatesStoreNothing) {
    auto panel = Panel();
    SendTime(*panel, 71, 17000, Day(2026, 12, 1));
    EXPECT_EQ(Mask(*panel, 71), 0u);
    SendTime(*panel, 0, 17004, Day(2026, 12, 9), Strokes(1, 1998, 10));  // a point at 2003
    SendTime(*panel, 0, 17004, Day(2026, 12, 10), Strokes(2001));
    SendTime(*panel, 0, 17004, Day(2026, 12, 11), [](CQMMSG& record) { record.PutInt(3); });  // lines announced, none sent
    SendTime(*panel, 0, 17004, Day(2026, 13, 11), Strokes(1));
    SendTime(*panel, 73, 17000, Day(2026, 13, 1));  // month 13: the empty mask
    EXPECT_EQ(Mask(*panel, 73), 0u);
    EXPECT_TRUE(Note(*panel, Day(2026, 12, 11)).empty());
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "calendar"));
    EXPECT_TRUE(Traced("has more than 2000 lines or points out of range"));
    EXPECT_TRUE(Traced("has strokes cut short"));
}

}  // namespace
}  // namespace clientservertest
