// The climate tab built by the frame from the controller's tab list: its items, groups and
// models from the thermostat list, the display code, and the temperature text it sets.
#include "brevant/pages/control/climate/climatetile.h"

#include "brevant/pages/control/climate/temperaturetext.h"
#include "brevant/pages/control/climate/tests/thermostatrecords.h"
#include "brevant/pages/control/climate/tstat.h"
#include "tests/support/pagefixture.h"

namespace {

using qmtest::WireRecord;
using thermostatrecords::Text;

struct Item {
    int id;
    std::string name;
    int flags = 0;
    std::string groupName = {};
    int groupCount = 0;
};

// The controller's thermostat list of count top-level entries (a group's members follow its
// header and are counted there); cut drops that many bytes off its end.
WireRecord ThermostatList(std::int16_t sender, const std::vector<Item>& items, int count, int cut) {
    CQMMSG reply(sender, 2011);
    reply.PutInt(0);
    reply.PutInt(0x2);
    reply.PutInt(0x7fff);
    reply.PutInt(count);
    for (const Item& item : items) {
        reply.PutInt(item.id);
        reply.PutString(CQMString(item.name.c_str()));
        reply.PutInt(item.flags);
        reply.PutInt(0);
        if (item.flags == CClimateTile::kGroupHeader) {
            reply.PutString(CQMString(item.groupName.c_str()));
            reply.PutInt(item.groupCount);
        }
    }
    WireRecord record = WireRecord::From(reply);
    record.data.resize(record.data.size() - static_cast<std::size_t>(cut));
    return record;
}

class ClimateTileTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        SetTemperatureDisplayCode(-1);
        RegisterClimateTab();
    }
    void TearDown() override {
        RegisterTabClass(2, nullptr);
        PageTest::TearDown();
        SetTemperatureDisplayCode(-1);
    }
    void ServeList(std::vector<Item> items, int topCount, int cut = 0) {
        controller.OnRequest(2010, [=](const WireRecord& request) {
            return std::vector<WireRecord>{ThermostatList(request.senderId, items, topCount, cut)};
        });
    }
    // A negative code answers with an empty record.
    void ServeDisplayCode(int code) {
        controller.OnRequest(2006, [code](const WireRecord& request) {
            CQMMSG reply(request.senderId, 2007);
            if (code >= 0) {
                reply.PutInt(code);
                reply.PutInt(99);
            }
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }
    CClimateTile* Build() {
        MakePageWnd({{0, "Home"}, {2, "Climate"}});
        return dynamic_cast<CClimateTile*>(bar->FindTab(CClimateTile::kType));
    }
};

TEST_F(ClimateTileTest, ItemsGroupsAndModelsComeFromTheThermostatList) {
    ServeDisplayCode(2);
    ServeList({{5, "Hall"},
               {0, "Upstairs", CClimateTile::kGroupHeader, "Upstairs", 2},
               {6, "Bed"},
               {7, "Bath", CClimateTile::kNoModel},
               {8, "Porch"}},
              3);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->GetItemCount(), 4);
    const char* names[] = {"Hall", "Bed", "Bath", "Porch"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tile->GetItem(i)->GetName(), CQMString(names[i])) << i;
    ASSERT_EQ(tile->GetGroupCount(), 1);
    EXPECT_EQ(tile->GetFlags(), 0x2u);
    EXPECT_EQ(tile->GetItem(0)->GetWidthShare(), 17000 / (200 + tile->GetTileIconInset()));

    EXPECT_EQ(tile->GetModelCount(), 3);
    EXPECT_EQ(tile->GetModel(tile->GetItem(2)), nullptr);
    for (int id : {5, 6, 8}) {
        ASSERT_NE(tile->FindModel(id), nullptr) << id;
        EXPECT_EQ(tile->GetModel(tile->GetItem(id == 5 ? 0 : id == 6 ? 1 : 3)), tile->FindModel(id));
    }
    EXPECT_EQ(tile->FindModel(7), nullptr);
    // Every model asks its configuration, subscribes and asks its status.
    for (std::int16_t id : {CThermostat::kMsgConfigRequest, CThermostat::kMsgSubscribe, CThermostat::kMsgStatusRequest})
        for (int n = 0; n < 3; ++n) EXPECT_TRUE(controller.WaitForRecord(id)) << id << " " << n;
    EXPECT_EQ(GetTemperatureDisplayCode(), 2);
}

TEST_F(ClimateTileTest, AListCutShortEndsAtTheLastWholeItem) {
    ServeDisplayCode(0);
    // Four entries announced; the last one loses its reserved int.
    ServeList({{5, "Hall"}, {0, "Up", CClimateTile::kGroupHeader, "Up", 3}, {6, "Bed"}, {7, "Bath"}}, 4, 4);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetItemCount(), 2);
    EXPECT_EQ(tile->GetModelCount(), 2);
    ASSERT_EQ(tile->GetGroupCount(), 1);
}

TEST_F(ClimateTileTest, AnUnknownDisplayCodeIsAskedAgainOnlyWhileUnknown) {
    ServeDisplayCode(-1);
    ServeList({{5, "Hall"}}, 1);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(GetTemperatureDisplayCode(), -1);

    ServeDisplayCode(3);
    EXPECT_TRUE(EnsureTemperatureDisplayCode());
    EXPECT_EQ(GetTemperatureDisplayCode(), 3);
    ServeDisplayCode(0);
    EXPECT_TRUE(EnsureTemperatureDisplayCode());  // known: not asked again
    EXPECT_EQ(GetTemperatureDisplayCode(), 3);
}

TEST_F(ClimateTileTest, ANoticeOfAModelRedrawsOnlyItsItems) {
    ServeDisplayCode(0);
    ServeList({{5, "Hall"}, {6, "Bed"}}, 2);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    for (int i = 0; i < 2; ++i) tile->GetItem(i)->SetImageValid(1);
    tile->FindModel(6)->Broadcast(6, CThermostat::kNotifyStatus);
    EXPECT_EQ(tile->GetItem(0)->IsImageValid(), 1);
    EXPECT_EQ(tile->GetItem(1)->IsImageValid(), 0);
}

TEST_F(ClimateTileTest, ReleasingThePagesReturnsToTheTemperatureView) {
    ServeDisplayCode(0);
    ServeList({{5, "Hall"}}, 1);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    CClimateTile::SetLastView(8);
    tile->ReleasePages(nullptr);
    EXPECT_EQ(CClimateTile::GetLastView(), 1);
}

TEST(TemperatureText, OneDecimalOnlyForCodesTwoAndThree) {
    struct Case {
        int code;
        int value;
        const char* text;
    } cases[] = {{0, 2160, "22\xB0"}, {1, 2160, "22\xB0"}, {2, 2160, "21.6\xB0"}, {3, 2160, "21.6\xB0"},
                 {-1, -450, "-4\xB0"}, {2, -450, "-4.5\xB0"}, {0, 1000000, "10000\xB0"}};
    for (const Case& c : cases) {
        SetTemperatureDisplayCode(c.code);
        EXPECT_EQ(Text(FormatTemperatureText(c.value)), c.text) << c.code << " " << c.value;
    }
    SetTemperatureDisplayCode(-1);
}

}  // namespace
