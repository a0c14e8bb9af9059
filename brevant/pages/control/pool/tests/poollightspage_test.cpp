// The lights tab of the equipment page: the command area the equipment asks for, the colour-light
// commands on the page or in their tabs, and the controller's notices of a running command.
#include <gtest/gtest.h>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/control/pool/poollightbuttons.h"
#include "brevant/pages/control/pool/poollightlistwnd.h"
#include "brevant/pages/control/pool/poollightpanels.h"
#include "brevant/pages/control/pool/poollightspage.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"

namespace {

using namespace pooltest;
using calendartest::Text;

// The equipment bit that decides whether tab 2001, the light shows, is on the page.
constexpr std::uint32_t kIntelliBrite = CPoolLightsPage::kIntelliBrite;
constexpr std::uint32_t kMagicStream = CPoolLightsPage::kMagicStream;

// Captions come out in index order, so a comparison checks the order of the buttons as well as
// their wording.
std::vector<std::string> TextsOf(const CPoolLightButtons& buttons) {
    std::vector<std::string> texts;
    for (int i = 0; i < buttons.GetCount(); ++i) texts.push_back(Text(buttons.GetButton(i)->GetText()));
    return texts;
}

// Each button adds at most one, even when it is both selected and blinking. A result of 0 after a
// tap means the tap alone lit nothing.
int SelectedOrBlinking(const CPoolLightButtons& buttons) {
    int n = 0;
    for (int i = 0; i < buttons.GetCount(); ++i) n += buttons.GetButton(i)->IsSelected() || buttons.GetButton(i)->IsBlinking();
    return n;
}

// Looks a button up by the code it sends, because codes and indexes differ: code 21 sits on a
// panel of four buttons. The result is null when no button has the code.
CQMPushButton* ButtonOf(const CPoolLightButtons& buttons, int code) {
    for (int i = 0; i < buttons.GetCount(); ++i)
        if (buttons.GetCode(i) == code) return buttons.GetButton(i);
    return nullptr;
}

class PoolLightsPageTest : public PoolViewTest {
protected:
    // Open() has to come first, since the page is built on the window. The equipment goes into the
    // configuration before Remodel(), so that the page reads a model which already has it. The
    // fixed 800 by 400 size is what the layout expectations count with.
    CPoolLightsPage* Page(std::uint32_t equipment) {
        config.equipment = equipment;
        Remodel();
        return Put(new CPoolLightsPage(wnd, {0, PageRect().y, 800, 400}, model.get()));
    }
    // Null when the page has no tabs or its view is not a light panel. The view changes with the
    // tab, so ask again after each switch.
    static CPoolLightPanel* Panel(CPoolLightsPage* page) {
        return page->GetTabs() ? dynamic_cast<CPoolLightPanel*>(page->GetTabs()->GetView()) : nullptr;
    }
    // The page must have tabs. Children of the strip that are not push buttons are skipped, and
    // null means that the command has no tab.
    static CQMPushButton* Tab(CPoolLightsPage* page, int command) {
        for (CQMWindow* w = page->GetTabs()->GetTabPanel()->GetStrip()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* b = dynamic_cast<CQMPushButton*>(w); b && b->GetCommandId() == command) return b;
        return nullptr;
    }
};

TEST_F(PoolLightsPageTest, TheCommandAreaFollowsTheEquipment) {
    Open();
    const int m = CTheme::CurrentMetric(39);
    // All heights grow with the theme's metric. Were it 10, the base would be 70, and the areas 85
    // without equipment, 143 for MagicStream and 158 once IntelliBrite is there.
    const int base = 2 * (m + 25);
    const struct {
        std::uint32_t equipment;
        int height;
    } cases[] = {
        {0, base + m + 5},
        {kMagicStream, base + m + 63},
        {kIntelliBrite, base + 88},
        {kIntelliBrite | kMagicStream, base + 88},
        {CPoolLightsPage::kNoLightCommands | kIntelliBrite, 0},
    };
    for (const auto& k : cases) {
        // The height is checked twice: as the static function computes it, and as the space the
        // built page leaves above it. The last case shows that kNoLightCommands wins over
        // IntelliBrite: height 0, and a list of the full 400.
        EXPECT_EQ(CPoolLightsPage::CommandAreaHeight(k.equipment), k.height) << k.equipment;
        CPoolLightsPage* page = Page(k.equipment);
        const CQMWindow* list = page->GetLightList();
        EXPECT_EQ(list->GetTop(), 0);
        EXPECT_EQ(list->GetHeight(), 400 - k.height) << k.equipment;
        EXPECT_EQ(list->GetLeft(), m);
        EXPECT_EQ(list->GetWidth(), 800 - 2 * m);
    }
    // Without commands the list is all there is.
    CPoolLightsPage* bare = Page(CPoolLightsPage::kNoLightCommands);
    EXPECT_EQ(bare->GetButtons().GetCount(), 0);
    EXPECT_EQ(bare->GetTabs(), nullptr);
    // The first child has no sibling, so neither buttons nor tabs were created and left hidden.
    EXPECT_EQ(bare->GetFirstChild()->GetNextSibling(), nullptr);
}

TEST_F(PoolLightsPageTest, PlainColourLightsGetFiveButtonsThatSendTheirCodes) {
    Open();
    CPoolLightsPage* page = Page(0);
    EXPECT_EQ(page->GetTabs(), nullptr);
    EXPECT_EQ(TextsOf(page->GetButtons()),
              (std::vector<std::string>{"All Off", "All On", "Color Set", "Color Sync", "Color Swim"}));
    const CQMPushButton* first = page->GetButtons().GetButton(0);
    const CQMPushButton* second = page->GetButtons().GetButton(1);
    // Left edge minus left edge minus width leaves the space between the two buttons, 2 pixels.
    EXPECT_EQ(second->GetLeft() - first->GetLeft() - first->GetWidth(), 2);
    EXPECT_EQ(first->GetWidth(), second->GetWidth());
    PaintScreen();

    // The mark is taken before the tap, so that only records sent from here on count.
    const std::size_t mark = Mark();
    Tap(ButtonOf(page->GetButtons(), 3));
    EXPECT_EQ(Last(mark, pool::kMsgLightCommand), (std::vector<std::int32_t>{0, 3}));
    // The tap sends the code and changes no button; blinking starts with the controller's notice.
    EXPECT_EQ(SelectedOrBlinking(page->GetButtons()), 0);
}

TEST_F(PoolLightsPageTest, IntelliBriteGetsItsTabAndTheShowsSlideInAndOut) {
    Open();
    CPoolLightsPage* page = Page(kIntelliBrite);
    ASSERT_NE(page->GetTabs(), nullptr);
    EXPECT_EQ(page->GetButtons().GetCount(), 0);
    ASSERT_NE(Tab(page, 2000), nullptr);
    ASSERT_NE(Tab(page, 2001), nullptr);
    // Tab 2002 belongs to MagicStream, which this equipment lacks.
    EXPECT_EQ(Tab(page, 2002), nullptr);
    EXPECT_NE(dynamic_cast<CPoolColorPanel*>(Panel(page)), nullptr);
    EXPECT_EQ(page->GetTabs()->GetTabPanel()->GetContentPanel()->GetCornerRadius(), 0);
    PaintScreen();

    // The panel is fetched again after the slide, because the switch puts another view in place.
    Animated([&] { Tap(Tab(page, 2001)); });
    auto* shows = dynamic_cast<CPoolShowPanel*>(Panel(page));
    ASSERT_NE(shows, nullptr);
    EXPECT_EQ(page->GetTabs()->GetCurrentIndex(), 1);
    EXPECT_EQ(TextsOf(shows->GetButtons()),
              (std::vector<std::string>{"Party", "Romance", "Caribbean", "American", "Sunset", "Royal", "Save", "Recall",
                                        "Blue", "Green", "Red", "White", "Magenta"}));
    // The colour buttons blend their face half and half with their tint.
    const COLORREF plain = ButtonOf(shows->GetButtons(), 12)->GetFaceColor();
    // The colours are COLORREFs with blue in the high byte, so 0xFF3232 is blue 255 with green and
    // red at 50. Button 12 has no tint and supplies the untinted face.
    EXPECT_EQ(ButtonOf(shows->GetButtons(), 13)->GetFaceColor(), BlendColor(plain, 0xFF3232, 0.5));
    EXPECT_EQ(ButtonOf(shows->GetButtons(), 16)->GetFaceColor(), BlendColor(plain, 0xFFFFFF, 0.5));
    // Codes 5 and 6 share a row, while 11 stands lower than 10: the row breaks between those two.
    EXPECT_EQ(ButtonOf(shows->GetButtons(), 6)->GetTop(), ButtonOf(shows->GetButtons(), 5)->GetTop());
    EXPECT_GT(ButtonOf(shows->GetButtons(), 11)->GetTop(), ButtonOf(shows->GetButtons(), 10)->GetTop());

    const std::size_t mark = Mark();
    Tap(ButtonOf(shows->GetButtons(), 5));
    EXPECT_EQ(Last(mark, pool::kMsgLightCommand), (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(SelectedOrBlinking(shows->GetButtons()), 0);

    Animated([&] { Tap(Tab(page, 2000)); });
    EXPECT_NE(dynamic_cast<CPoolColorPanel*>(Panel(page)), nullptr);
    EXPECT_EQ(page->GetTabs()->GetCurrentIndex(), 0);
}

TEST_F(PoolLightsPageTest, MagicStreamAloneGetsItsFourCommands) {
    Open();
    CPoolLightsPage* page = Page(kMagicStream);
    // Without IntelliBrite there are no shows, so tab 2001 must be missing while 2002 is there.
    ASSERT_EQ(Tab(page, 2001), nullptr);
    ASSERT_NE(Tab(page, 2002), nullptr);
    PaintScreen();
    Animated([&] { Tap(Tab(page, 2002)); });
    auto* stream = dynamic_cast<CPoolStreamPanel*>(Panel(page));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(TextsOf(stream->GetButtons()), (std::vector<std::string>{"Thumper", "Mode", "Reset", "Hold"}));
    // The stream panel has no bar for a notice to fill, unlike the colour panel.
    EXPECT_EQ(stream->GetProgressBar(), nullptr);
    const std::size_t mark = Mark();
    Tap(ButtonOf(stream->GetButtons(), 21));
    EXPECT_EQ(Last(mark, pool::kMsgLightCommand), (std::vector<std::int32_t>{0, 21}));
}

TEST_F(PoolLightsPageTest, ANoticeBlinksTheRunningCommandAndFillsTheBar) {
    Open();
    CPoolLightsPage* page = Page(kIntelliBrite);
    CPoolLightPanel* colours = Panel(page);
    ASSERT_NE(colours, nullptr);
    PaintScreen();
    // In a notice, a is the code of the running command, b the steps done and c their total. The
    // level is b * 100 / c, so 1 of 4 gives 25, and a total of 0 gives 0 without a division.
    const struct {
        int a, b, c;
        int blinking;  // the code, -1 none
        int level;
    } cases[] = {
        {3, 1, 4, 3, 25},
        {1, 2, 4, -1, 50},   // "All On" runs nothing
        {0, 0, 0, -1, 0},
        {4, 5, 0, 4, 0},     // no total: the bar stays empty
        {2, 3, 3, 2, 100},
    };
    // The cases run on one page in sequence, so each notice must also undo the one before: after
    // code 3, the notice with code 1 has to stop the blinking.
    for (const auto& k : cases) {
        page->OnPoolNotice(CQMString("Syncing"), k.a, k.b, k.c);
        for (int i = 0; i < colours->GetButtons().GetCount(); ++i) {
            const CQMPushButton* button = colours->GetButtons().GetButton(i);
            EXPECT_EQ(button->IsBlinking(), colours->GetButtons().GetCode(i) == k.blinking) << k.a << " " << i;
            EXPECT_FALSE(button->IsSelected());
        }
        EXPECT_EQ(colours->GetProgressBar()->GetValue(), k.level) << k.a;
        // The text is shown whatever the code and the total are, even when nothing runs.
        EXPECT_EQ(Text(colours->GetProgressBar()->GetText()), "Syncing");
    }
}

}  // namespace
