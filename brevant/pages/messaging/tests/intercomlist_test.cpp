#include "brevant/pages/messaging/intercomlist.h"

#include <gtest/gtest.h>

#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/messaging/intercomrow.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tests/intercomfixture.h"
#include "common/qmmsg.h"

namespace {

using intercomtest::Ints;
using qmtest::WireRecord;

struct Target {
    std::int32_t id;
    const char* name;
};

WireRecord Targets(std::int16_t listId, std::int32_t count, std::initializer_list<Target> targets) {
    CQMMSG record(listId, CIntercomList::kMsgTargets);
    record.PutInt(count);
    for (const Target& t : targets) {
        record.PutData(&t.id, 4);
        record.PutString(CQMString(t.name));
    }
    return WireRecord::From(record);
}

std::vector<std::int32_t> Ids(const CIntercomList& list) {
    std::vector<std::int32_t> ids;
    for (const CIntercomRow* row : list.GetRows()) ids.push_back(row->GetTargetId());
    return ids;
}

class IntercomList : public intercomtest::IntercomTest {
protected:
    void SetUp() override {
        IntercomTest::SetUp();
        g_pImageService = &faces;
        g_pIconCache = &icons;
        MakeHost(640, 480);
        host->blocked = 1;  // rows are placed at once; one test plays the animations
        list = new CIntercomList(host.get(), {0, 0, 640, 480});
        host->AddChild(list);
        ASSERT_TRUE(controller.WaitForRecord(CIntercomList::kMsgAskTargets));
    }
    void TearDown() override {
        host.reset();
        g_pIconCache = nullptr;
        g_pImageService = nullptr;
        IntercomTest::TearDown();
    }
    // The list once it shows the rows of these targets.
    void Send(std::int32_t count, std::initializer_list<Target> targets, std::vector<std::int32_t> ids) {
        controller.SendNow(qmtest::Frame({Targets(list->ID(), count, targets)}));
        ASSERT_TRUE(PumpUntil([&] { return Ids(*list) == ids; }));
    }
    static void Tap(CQMWindow* w) {
        const int x = w->ToScreenX(0) + w->GetWidth() / 2;
        const int y = w->ToScreenY(0) + w->GetHeight() / 2;
        w->OnPenDown(x, y, 0);
        w->OnPenUp(x, y, 0);
    }

    CDIBServer faces;
    CIconCache icons;
    CIntercomList* list = nullptr;
};

TEST_F(IntercomList, AsksForItsTargetsAgainOnAChangeAndOnTheLinksNews) {
    controller.SendNow(qmtest::Frame({{list->ID(), CIntercomList::kMsgConfigChanged, {}}}));
    ASSERT_TRUE(PumpUntil([&] { return Count(CIntercomList::kMsgAskTargets) == 2; }));
    list->OnConnectionChanged(0);
    ASSERT_TRUE(controller.WaitForRecord(CIntercomList::kMsgAskTargets));
    ASSERT_TRUE(controller.WaitForRecord(CIntercomList::kMsgAskTargets));
}

TEST_F(IntercomList, RowsAreKeptAddedAtTheTopAndRemovedByTarget) {
    Send(2, {{11, "Kitchen"}, {12, "Garage"}}, {11, 12});
    EXPECT_EQ(list->GetRowWidth(), 618);  // less 10 and the 1-pixel edge on each side
    EXPECT_EQ(list->GetRows()[0]->GetLeft(), 1);
    // Two rows centred in the list's 480 pixels: 240 - 70 = 170, less the 2-pixel gap.
    EXPECT_EQ(list->GetRows()[0]->GetTop(), 172);
    EXPECT_EQ(list->GetRows()[1]->GetTop(), 242);
    EXPECT_EQ(list->GetRows()[0]->GetHeight(), 66);
    const CIntercomRow* garage = list->GetRows()[1];

    Send(2, {{13, "Porch"}, {12, "Garage"}}, {13, 12});
    EXPECT_EQ(list->GetRows()[1], garage);  // the same row, moved
    EXPECT_EQ(list->GetScrollBar(), nullptr);

    // The count is cut to what is there.
    Send(1000, {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}}, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(list->GetRows()[0]->GetTop(), 2);  // 7 x 70 is more than the list: from the top, with a bar
    EXPECT_NE(list->GetScrollBar(), nullptr);
    Send(0, {}, {});
    EXPECT_EQ(list->GetScrollBar(), nullptr);
}

TEST_F(IntercomList, CallingFromOneRowEndsTheOtherRowsCall) {
    Send(2, {{21, "Den"}, {22, "Loft"}}, {21, 22});
    CIntercomRow* den = list->GetRows()[0];
    CIntercomRow* loft = list->GetRows()[1];
    Tap(den->GetCallButton());
    WireRecord connect;
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgConnect, &connect));
    EXPECT_EQ(connect.data, Ints({186, 21}));
    EXPECT_EQ(den->GetLink()->IsHandsFree(), 1);

    Tap(loft->GetCallButton());
    EXPECT_EQ(den->GetCallButton()->IsSelected(), 0);
    WireRecord end;
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgDisconnect, &end));
    EXPECT_EQ(end.data, Ints({186, 21}));
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgConnect, &connect));
    EXPECT_EQ(connect.data, Ints({186, 22}));

    Tap(loft->GetCallButton());  // unselected: the call ends
    ASSERT_TRUE(controller.WaitForRecord(CIntercomLink::kMsgDisconnect, &end));
    EXPECT_EQ(end.data, Ints({186, 22}));
    EXPECT_EQ(loft->GetLink()->IsHandsFree(), 0);
}

TEST_F(IntercomList, TheMeterLightsSixteenCellsPerHundredInTheColourOfTheCode) {
    Send(1, {{31, "Hall"}}, {31});
    host->blocked = 0;
    CIntercomRow* row = list->GetRows()[0];
    CBarGauge* meter = row->GetMeter();
    const struct {
        int code, level, cells;
        std::uint16_t lit;
    } cases[] = {{8, 50, 8, 0x001F}, {2, 75, 12, 0xA800}, {8, 100, 12, 0x001F}, {0, 30, 4, 0x0000}};
    for (const auto& c : cases) {
        row->OnLinkEvent(c.code, c.level);
        Run(500);  // the meter moves to its level
        EXPECT_EQ(meter->GetLevel(), c.cells) << c.level;
        PaintAll();
        const int cellWidth = meter->GetWidth() / CIntercomRow::kMeterCells;
        const int y = meter->ToScreenY(0) + meter->GetHeight() / 2;
        const int lastLit = meter->ToScreenX(0) + (c.cells - 1) * cellWidth + cellWidth / 2;
        EXPECT_EQ(ScreenAt(lastLit, y), c.lit) << c.level;
        if (c.cells < CIntercomRow::kMeterCells && c.lit) {
            EXPECT_NE(ScreenAt(lastLit + cellWidth, y), c.lit) << c.level;  // unlit: a quarter of it
        }
    }
    host->blocked = 1;
    row->OnLinkEvent(8, 100);  // blocked: the meter keeps what it shows
    Run(500);
    EXPECT_EQ(meter->GetLevel(), 4);
}

TEST_F(IntercomList, ChangesAnimateWhenTheListIsShown) {
    host->blocked = 0;
    servertest::ClockTicker ticker(clock, 5);  // the animation set plays on the clock
    Send(2, {{41, "One"}, {42, "Two"}}, {41, 42});
    Send(1, {{42, "Two"}}, {42});
    EXPECT_EQ(list->GetRows()[0]->GetTop(), 240 - 35 + 2);
    EXPECT_EQ(list->GetRows()[0]->GetLeft(), 1);
}

}  // namespace
