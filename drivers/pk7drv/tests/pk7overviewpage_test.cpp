// The overview pages on the simulated remote: the caption and rows of each list, the selection
// moved by the keys in one drawing, the chosen entry opened, and the rows' live states.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "brevant/graphics/tests/pngmaker.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7listwnd.h"
#include "drivers/pk7drv/pk7overviewitems.h"
#include "drivers/pk7drv/pk7overviewpage.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7pagefixture.h"
#include "varkel/audio/audiozone.h"
#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingdevice.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/securitysystem.h"

namespace {

using pk7test::Lines;
using pk7test::Sim;
using pk7test::TestZones;

constexpr int kSecurityOverview = 103;

class PK7OverviewPage : public pk7test::PageFixture {
protected:
    void TearDown() override {
        CLightingServer::Clear();
        PageFixture::TearDown();
    }
    // The title in the navigation bar's middle.
    static bool ShowsTitle(CPK7_Overview_Page* page, const std::string& title) {
        for (const auto& child : page->NavigationBar()->Children())
            if (auto* text = dynamic_cast<CPK7TextWindow*>(child.get()); text && text->Text() == CQMString(title.c_str())) return true;
        return false;
    }
    // The bars of a row drawn (fills 3 pixels wide of that height, corners given): lit, dark.
    static std::pair<int, int> Bars(const Lines& lines, int height, const std::string& litColor) {
        int lit = 0, dark = 0;
        for (const std::string& line : lines) {
            int x1, y1, x2, y2;
            char color[16];
            if (std::sscanf(line.c_str(), "fill %d,%d-%d,%d %15s", &x1, &y1, &x2, &y2, color) != 5 || x2 - x1 != 2 || y2 - y1 != height - 1)
                continue;
            if (color == litColor) ++lit;
            else if (std::string(color) == "FF000000") ++dark;
        }
        return {lit, dark};
    }
    std::vector<CSecPartition*> Partitions(int n) {
        auto* panel = new CSecuritySystem(nullptr, 0);
        system->AddComponent(panel, 0);
        std::vector<CSecPartition*> partitions;
        for (int i = 0; i < n; ++i) {
            partitions.push_back(panel->AddNewPartition());
            partitions.back()->Name(CQMString(("Area " + std::to_string(i + 1)).c_str()));
        }
        return partitions;
    }
    CPK7_Overview_Page* Overview(int kind, const std::vector<int>& ids) {
        std::vector<std::vector<int>> tabs(5);
        tabs[static_cast<std::size_t>(kind)] = ids;
        EXPECT_TRUE(Reconfigure(0, CPK7Device::kNone, tabs));
        return Show<CPK7_Overview_Page>(CPK7_Overview_Page::kFirstPage + kind);
    }
};

TEST_F(PK7OverviewPage, ASecurityRowShowsItsStateFromTheStatusBitsWithTheLinkLostWinning) {
    struct Case {
        int status;
        int state;
    };
    for (const Case& c : {Case{0x101, CPK7_Security_Item::kNotReady}, Case{0x01, CPK7_Security_Item::kArmed},
                          Case{0x24, CPK7_Security_Item::kArmed}, Case{0x04, CPK7_Security_Item::kReady},
                          Case{0x08, CPK7_Security_Item::kNotReady}})
        EXPECT_EQ(CPK7_Security_Item::StateOf(c.status), c.state) << c.status;
}

TEST_F(PK7OverviewPage, EachListHasItsCaptionAndTheHomeListItsSubPages) {
    const char* captions[] = {"HOME PAGES", "ALL MEDIA", "ALL CLIMATE", "ALL SECURITY", "ALL LIGHTING"};
    for (int kind = 0; kind < 5; ++kind) {
        CPK7_Overview_Page* page = Overview(kind, kind == 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{});
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->TopBar()->Children().size(), 1u);
        auto* caption = dynamic_cast<CPK7TextWindow*>(page->TopBar()->Children()[0].get());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->Text(), CQMString(captions[kind]));
        if (kind == 0) {
            ASSERT_EQ(page->List()->Count(), 3);
            EXPECT_EQ(page->List()->Item(2)->Text(), CQMString("House Mode"));
        }
    }
}

TEST_F(PK7OverviewPage, TheCaptionTheSelectionAndTheKeysMoveItInOneDrawingWithTheTitle) {
    const std::vector<CSecPartition*> areas = Partitions(3);
    Configure(0, CPK7Device::kNone, {{}, {}, {}, {areas[0]->ID(), areas[1]->ID(), areas[2]->ID()}, {}});
    device->SetCurrentIndex(CPK7Device::kPartitionTabs, 1);
    CPK7_Overview_Page* page = Overview(CPK7Device::kPartitionTabs, {areas[0]->ID(), areas[1]->ID(), areas[2]->ID()});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->List()->Count(), 3);
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kUpDownArrows);
    const int start = page->List()->Selected();
    EXPECT_EQ(start, device->CurrentIndex(CPK7Device::kPartitionTabs));
    EXPECT_TRUE(ShowsTitle(page, "AREA " + std::to_string(start + 1)));
    const Lines drawn = Press(kRightKey);
    EXPECT_EQ(page->List()->Selected(), start + 1);
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kPartitionTabs), start + 1);
    EXPECT_TRUE(ShowsTitle(page, "AREA " + std::to_string(start + 2)));
    // The flash is a drawing of its own; the row and the title come in one more.
    EXPECT_GE(Count(drawn, "begin"), 1);
    // On the last row the down key is not the page's.
    while (page->List()->Selected() < 2) Press(kRightKey);
    EXPECT_FALSE(page->OnKeyDown(CPK7Device::kRight));
    EXPECT_TRUE(page->OnKeyDown(CPK7Device::kLeft));
    EXPECT_EQ(page->List()->Selected(), 1);
}

TEST_F(PK7OverviewPage, TheMiddleKeyAndATouchedRowOpenTheEntrysPage) {
    const std::vector<CSecPartition*> areas = Partitions(2);
    CPK7_Overview_Page* page = Overview(CPK7Device::kPartitionTabs, {areas[0]->ID(), areas[1]->ID()});
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->OnListSelect(page->List(), 1));
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kPartitionTabs), 1);
    ASSERT_NE(device->CurrentPage(), nullptr);
    EXPECT_EQ(device->CurrentPage()->PageID(), 3);
    device->ShowPage(kSecurityOverview);
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonDown, kMiddleKey)));
    ASSERT_NE(device->CurrentPage(), nullptr);
    EXPECT_EQ(device->CurrentPage()->PageID(), 3);
}

TEST_F(PK7OverviewPage, SecurityAndLightingRowsArePolledWhileTheRemoteIsAwake) {
    const std::vector<CSecPartition*> areas = Partitions(1);
    CPK7_Overview_Page* page = Overview(CPK7Device::kPartitionTabs, {areas[0]->ID()});
    auto* row = dynamic_cast<CPK7_Security_Item*>(page->List()->Item(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->State(), CPK7_Security_Item::kNotReady);
    areas[0]->ClearState(CSecPartition::kLinkLost);
    areas[0]->SetState(CSecPartition::kArmed);
    EXPECT_EQ(row->State(), CPK7_Security_Item::kNotReady);
    Turns(3, 300);
    EXPECT_EQ(row->State(), CPK7_Security_Item::kArmed);
    const Lines texts = Texts(Drawn());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("FF0000 ARMED") != std::string::npos; }));
}

TEST_F(PK7OverviewPage, AClimateRowShowsTheRoomTemperatureAndTheSetPointsOfItsMode) {
    struct Case {
        int mode;
        std::vector<std::string> colours;
    };
    for (const Case& c : {Case{4, {"FFFFFF 72", "FF0000 68", "FF 76"}}, Case{1, {"FFFFFF 72", "FF0000 68"}}, Case{3, {"FFFFFF 72", "FF 76"}},
                          Case{0, {"FFFFFF 72"}}}) {
        SCOPED_TRACE(c.mode);
        auto* thermostat = new CHVACSystem_CoolHeat(nullptr, 1);
        system->AddComponent(thermostat, 0);
        thermostat->SetName(CQMString("Den"));
        thermostat->RegisterHVACState(c.mode);
        thermostat->RegisterRoomTemp(CTemp(CTemp::kFahrenheit, 72, 0));
        thermostat->RegisterHeatSetpoint(CTemp(CTemp::kFahrenheit, 68, 0));
        thermostat->RegisterCoolSetpoint(CTemp(CTemp::kFahrenheit, 76, 0));
        ASSERT_NE(Overview(CPK7Device::kHVACTabs, {thermostat->ID()}), nullptr);
        device->ShowPage(CPK7_Overview_Page::kFirstPage + CPK7Device::kHVACTabs);
        std::vector<std::string> temperatures;
        bool named = false;
        for (const std::string& t : Texts(Drawn())) {
            if (t.find("\xB0") != std::string::npos) temperatures.push_back(t.substr(t.find(' ', 5) + 1, t.size() - t.find(' ', 5) - 2));
            named = named || t.find(" Den") != std::string::npos;
        }
        EXPECT_EQ(temperatures, c.colours);
        EXPECT_TRUE(named);
    }
}

TEST_F(PK7OverviewPage, AKeypadsLevelIsTheMeanOfItsDevicesInThirteenBars) {
    auto* controller = new CLightDeviceCtlr(nullptr);
    system->AddComponent(controller, 0);
    auto level = [&](const std::vector<int>& states) {
        CLightingKeypad keypad(1, 1, CQMString("Hall"));
        CLightingScene* scene = keypad.AddScene(0);
        for (int v : states) {
            CLightingDevice* light = controller->AddNewSubDevice(0, CQMString("Light"), 0);
            light->QMState(v);
            scene->AddNewComponent(1, controller->ID(), light->ID(), 1);
        }
        return CPK7_Lighting_Item::LevelOf(keypad);
    };
    EXPECT_EQ(level({250, 0}), 12);
    EXPECT_EQ(level({151, 140}), 1);
    EXPECT_EQ(level({200, 100, 140, 140}), 4);
    EXPECT_EQ(level({}), 0);

    // A keypad of the house at level 12: twelve of thirteen bars lit.
    auto* keypad = new CLightingKeypad(1, 1, CQMString("Hall"));
    keypad->SetID(77);
    CLightingDevice* light = controller->AddNewSubDevice(0, CQMString("Light"), 0);
    light->QMState(250);
    keypad->AddScene(0)->AddNewComponent(1, controller->ID(), light->ID(), 1);
    CLightingServer::AddKeypad(keypad, 0);
    ASSERT_NE(Overview(CPK7Device::kKeypadTabs, {77}), nullptr);
    device->ShowPage(CPK7_Overview_Page::kFirstPage + CPK7Device::kKeypadTabs);
    EXPECT_EQ(Bars(Drawn(), 16, "FFFFFFFF"), std::make_pair(12, 1));
}

TEST_F(PK7OverviewPage, AZoneShowsNoVolumeBarWhenOffOrOfAFixedVolumeAndTheZoneOverviewNone) {
    struct FixedVolume : TestZones {
        FixedVolume() : TestZones(1) {}
        int VolumeType() const override { return 1; }
    };
    TestZones zones(1);
    FixedVolume fixed;
    CAudioZone* zone = zones.Zone(0);
    zone->RegisterVolume(50);
    EXPECT_EQ(CPK7_Media_Item::VolumeStep(*zone), -1);
    zone->RegisterIsOn(1, 0);
    EXPECT_EQ(CPK7_Media_Item::VolumeStep(*zone), 9);
    fixed.Zone(0)->RegisterVolume(50);
    fixed.Zone(0)->RegisterIsOn(1, 0);
    EXPECT_EQ(CPK7_Media_Item::VolumeStep(*fixed.Zone(0)), -1);

    CPK7_Overview_Page* page = Overview(CPK7Device::kZoneTabs, {});
    ASSERT_NE(page, nullptr);
    page->ShowVolume(40);
    EXPECT_EQ(page->VolumeShown(), -1);
}

// A house of one zone whose first source, "DVD", has its picture.
class PK7MediaOverview : public PK7OverviewPage {
protected:
    PK7MediaOverview() { zones = 1; }
    void PrepareHouse() override {
        PK7OverviewPage::PrepareHouse();
        WriteIcon("DVD.PNG", RgbaPng(64, 64, [](int, int) { return std::array<std::uint8_t, 4>{0, 128, 255, 255}; }));
    }
    // The volume segments drawn: lit ones and dark ones.
    std::pair<int, int> Segments() {
        device->ShowPage(CPK7_Overview_Page::kFirstPage + CPK7Device::kZoneTabs);
        return Bars(Drawn(), 8, "FF3232FF");
    }
};

TEST_F(PK7MediaOverview, AZoneAtHalfVolumeLightsTenOfNineteenSegmentsAndAZoneThatIsOffNone) {
    CAudioZone* zone = controller->Zone(0);
    zone->RegisterCurrentSource(controller->Source(0)->ID());
    zone->RegisterVolume(50);
    ASSERT_NE(Overview(CPK7Device::kZoneTabs, {ZoneID(0)}), nullptr);
    EXPECT_EQ(Segments(), std::make_pair(0, 0));
    zone->RegisterIsOn(1, 0);
    EXPECT_EQ(Segments(), std::make_pair(10, 9));
}

}  // namespace
