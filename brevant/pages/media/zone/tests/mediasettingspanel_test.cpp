/*
 * Checks the settings popup of an audio zone: what it builds when made, and what the commands sent
 * to it do. The fixture gives the zone two sources and serves a one-page layout under the id the
 * zone carries, and it does so before a panel is made. The tests then read the records sent and
 * the closes noted by the host.
 */
#include "brevant/pages/media/zone/mediasettingspanel.h"

#include <memory>

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediasettingsview.h"
#include "brevant/pages/media/controls/tests/layoutfixture.h"
#include "brevant/ui/iconwnd.h"
#include "brevant/ui/textlabel.h"

namespace {

using layouttest::Definition;
using layouttest::Ints;

constexpr int kZone = 3;
constexpr int kSettingsLayout = 41;
const CQMRect kPlace{120, 60, 600, 380};

class SettingsPanelTest : public layouttest::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        zone = std::make_unique<CAudioZoneData>(kZone, CQMString("Kitchen"), kSettingsLayout, 0x30001);
        zone->AddSource(201, 3000, CQMString("Music"), CQMString("music.png"));
        zone->AddSource(202, 3100, CQMString("Radio"), CQMString("radio.png"));
        Definition patch;
        patch.type = 124;
        patch.id = 500;
        // Layout coordinates run from 0 to 255 across the page, so this patch covers all of it.
        patch.x = patch.y = 0;
        patch.width = patch.height = 255;
        SetLayout(kSettingsLayout, {{"Audio", "", {patch}}});
    }
    CMediaSettingsPanel* Make() {
        auto* panel = new CMediaSettingsPanel(host.get(), kPlace, zone.get(), nullptr);
        host->AddChild(panel);
        return panel;
    }

    std::unique_ptr<CAudioZoneData> zone;
};

TEST_F(SettingsPanelTest, TheSettingsHeaderHoldsTheZonesSettingsLayoutInItsContentArea) {
    // Taken before the panel is made, because making it already sends the layout request.
    const std::size_t from = Mark();
    CMediaSettingsPanel* panel = Make();
    // Make passes the panel no layout id, so the 41 in this request comes from the zone.
    EXPECT_EQ(SentInts(CMediaSettingsView::kMsgLayoutRequest, from),
              (std::vector<Ints>{{kSettingsLayout, GetScreenLayoutType()}}));
    EXPECT_EQ(panel->GetZone(), zone.get());
    EXPECT_EQ(panel->GetFaceColor(), 0u);
    EXPECT_EQ(panel->GetBackColor(), 0u);

    bool titled = false;
    CIconWnd* icon = nullptr;
    for (CQMWindow* w = panel->GetFirstChild(); w; w = w->GetNextSibling()) {
        if (auto* label = dynamic_cast<CTextLabel*>(w)) titled = titled || label->GetText() == CQMString("Settings");
        if (!icon) icon = dynamic_cast<CIconWnd*>(w);
    }
    EXPECT_TRUE(titled);
    EXPECT_NE(icon, nullptr);

    CMediaSettingsView* view = panel->GetSettingsView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParent(), panel);
    CQMRect content;
    panel->GetContentRect(&content);
    EXPECT_EQ(CQMRect(view->GetLeft(), view->GetTop(), view->GetWidth(), view->GetHeight()), content);
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(view->GetPageCount(), 1);
    EXPECT_NE(view->GetFirstChild(), nullptr) << "the layout's controls are built";
}

TEST_F(SettingsPanelTest, ASourceOfTheZoneIsSelectedAndEveryOtherCommandClosesThePopupToo) {
    CMediaSettingsPanel* panel = Make();
    struct Case {
        int command;
        std::vector<Ints> selects;
        std::vector<int> closes;
    };
    // Commands from 1010 up are read as a source index: 1011 - 1010 = 1 gives the second source,
    // 202 with 3100. An index with no source, such as 2 or 100, sends nothing and leaves the popup
    // open, while 1009, just below the range, closes it.
    const std::vector<Case> cases = {
        {1011, {{kZone, 202, 3100, CAudioZoneData::kNone}}, {1}},
        {1010, {{kZone, 201, 3000, CAudioZoneData::kNone}}, {1}},
        {1012, {}, {}},  // the zone has no third source: the popup stays
        {1110, {}, {}},
        {1009, {}, {1}},
        {CMediaPageHeader::kCmdClose, {}, {1}},
    };
    for (const Case& c : cases) {
        // One panel serves all the cases, so the list of closes is emptied and a new mark taken
        // each time; otherwise an earlier case's results would count again.
        host->closes.clear();
        const std::size_t from = Mark();
        EXPECT_EQ(panel->SendCommand(c.command), panel);
        EXPECT_EQ(SentInts(4080, from), c.selects) << c.command;
        EXPECT_EQ(host->closes, c.closes) << c.command;
    }
}

}  // namespace
