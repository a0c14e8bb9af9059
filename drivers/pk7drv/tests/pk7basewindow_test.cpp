// The page base on the simulated remote: its bars, their modes, titles and soft keys, the pressed
// looks of the keys under the screen, the top bar of each kind of page and the volume bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/graphics/tests/pngmaker.h"
#include "common/tests/dictionaryfixture.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7batterywnd.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7sourceiconwnd.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/controldef.h"

namespace {

using pk7test::Lines;

constexpr int kMedia = 1;
constexpr int kHome = 0;
constexpr int kClimate = 2;

class PK7PageBase : public pk7test::WindowFixture {
protected:
    // The constructor runs before googletest calls SetUp, so the zone count is in place before any
    // set-up step can read it.
    PK7PageBase() { zones = 1; }
    void PrepareHouse() override {
        // The system file's page icon and arrows: the icon 36 pixels wide.
        const auto png = RgbaPng(36, 20, [](int, int) { return std::array<std::uint8_t, 4>{255, 255, 255, 255}; });
        // The 36-pixel width of the page icon enters every expected position in the title tests
        // below, so changing the picture size means working those numbers out again.
        for (const char* icon : {"MAIN/128PT/SYS/MEDIA.PNG", "MAIN/96PT/TRANSPORT/LEFT.PNG", "MAIN/96PT/TRANSPORT/RIGHT.PNG"})
            WriteIcon(icon, png);
    }
    // The page goes first, while the device and house it was built on still exist. The interfaces
    // and the string table belong to process-wide singletons, so what one test adds to them would
    // otherwise still be there in the next.
    void TearDown() override {
        page.reset();
        CAudioServer::Instance()->ClearInterfaces();
        CStringLib::DestroyInstance();
        WindowFixture::TearDown();
    }
    // Gives a fresh 240 by 320 page, with the top-left corner at 0,0. The pointer returned is
    // still owned by the fixture, so it dangles after the next call.
    CPK7BaseWindow* Make(int id, const char* icon = "MEDIA") {
        // The old page is destroyed before the new one is constructed; a plain assignment from
        // make_unique would keep both alive on the device for a moment.
        page.reset();
        page = std::make_unique<CPK7BaseWindow>(device, CQMRect(0, 0, 240, 320), id, -1, CQMString(), CQMString(icon));
        // Whatever construction drew is dropped, so Drawn in a test reports only what the test
        // itself caused.
        Forget();
        return page.get();
    }
    // Which bottom-bar windows show: title, plain, back, soft keys, navigation.
    std::string Shown() const {
        // One digit for each of the first five children, in the order the page builds them:
        // "00110" means the back strip and the soft keys show. The top bar, child 5, is left out.
        std::string shown;
        for (int i = 0; i < 5; ++i) shown += page->Children()[static_cast<std::size_t>(i)]->IsVisible() ? '1' : '0';
        return shown;
    }
    // A zone linked to a header interface whose strip is the height given.
    CAudioInterface& LinkZoneHeader(int height) {
        // The 91 given here is the same number that ends the zone's row in Reconfigure below; the
        // two must agree for the zone to find its header. Call this before Make, since the page
        // builds its top bar from the link as it is constructed.
        CAudioInterface& header = CAudioServer::Instance()->AddInterface(91, CQMString("Header"));
        header.SetIntAttribute(height);
        EXPECT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}, {{ZoneID(0), CPK7Device::kNone, CPK7Device::kNone, CPK7Device::kNone, 91}}));
        return header;
    }

    // Holds the page under test. It refers to the fixture's device, so TearDown has to release it
    // before the base class takes the device down.
    std::unique_ptr<CPK7BaseWindow> page;
};

// Position and size, as in "0,298 240x22". The recorded drawing lines use inclusive corners
// instead, so the same bar appears there as "0,298-239,319".
std::string RectText(const CQMRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

TEST_F(PK7PageBase, TheBarsAreBuiltInOrderOverTheBottomStripAndOnlyTheTitleBarShows) {
    Make(kMedia);
    const auto& children = page->Children();
    ASSERT_EQ(children.size(), 6u);
    std::vector<std::string> rects;
    // Bars are 22 high, so the bottom row starts at 320 - 22 = 298. The back strip takes 240 / 3 =
    // 80 columns and leaves 160 for the soft keys.
    for (const auto& child : children) rects.push_back(RectText(child->Rect()));
    // Title bar, plain bar, back strip (a third), soft keys (the rest), navigation bar, top bar.
    EXPECT_EQ(rects, (std::vector<std::string>{"0,298 240x22", "0,298 240x22", "0,298 80x22", "80,298 160x22", "0,298 240x22", "0,0 240x22"}));
    EXPECT_EQ(Shown(), "10000");
    EXPECT_EQ(children[5].get(), page->TopBar());
    // The back strip's word, upper-cased.
    const auto* back = dynamic_cast<CPK7TextWindow*>(children[2]->Children()[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Text(), CQMString("BACK"));
    EXPECT_EQ(back->Color(), 0xBEBEBEu);
    // The client area is what lies between the two rows: from 22 down to 298, 276 high. Clipping a
    // rectangle of rows 0 to 99 to it takes away the top 22 and leaves 78.
    EXPECT_EQ(page->ClientRect(), CQMRect(0, 22, 240, 276));
    EXPECT_EQ(page->ClipToClient(CQMRect(0, 0, 240, 100)), CQMRect(0, 22, 240, 78));
}

// One page goes through all the modes in turn, so each case also shows that nothing of the
// previous mode is left behind: the arrows set by mode 3 must be gone again in mode 4.
TEST_F(PK7PageBase, EachBarModeShowsItsRowWithItsSegmentsAndArrows) {
    Make(kMedia);
    struct Case {
        int mode;
        const char* shown;
        int style;
        const char* left;
        const char* right;
    };
    for (const Case& c : {Case{0, "10000", 1, "LEFT", "RIGHT"}, Case{1, "00001", 1, "LEFT", "RIGHT"}, Case{2, "00001", 1, "UP", "DOWN"},
                          Case{3, "00001", 0, "LEFT", "RIGHT"}, Case{4, "00001", 3, "", ""}, Case{5, "00110", 3, "", ""},
                          Case{6, "01000", 3, "", ""}}) {
        page->SetBarMode(c.mode);
        EXPECT_EQ(page->BarMode(), c.mode);
        EXPECT_EQ(Shown(), c.shown) << c.mode;
        EXPECT_EQ(page->NavigationBar()->Style(), c.style) << c.mode;
        // The navigation bar's children have fixed places that several tests rely on: 0 and 1 are
        // the arrows, 4 is the centre label and 5 the icon beside it.
        const auto& arrows = page->NavigationBar()->Children();
        EXPECT_EQ(dynamic_cast<CPK7IconWindow*>(arrows[0].get())->Picture(), CQMString(c.left)) << c.mode;
        EXPECT_EQ(dynamic_cast<CPK7IconWindow*>(arrows[1].get())->Picture(), CQMString(c.right)) << c.mode;
    }
    // Mode changes leave the drawing to the caller.
    EXPECT_TRUE(Drawn().empty());
}

// With one page or none there is nothing to turn to, and the plain bar of mode 6 shows. Two pages
// give the home page its own mode 3 but the media page the ordinary arrows of mode 1; a third page
// brings the home page to mode 1 as well.
TEST_F(PK7PageBase, ThePageCountPicksArrowsTwoPagesOrThePlainBar) {
    struct Case {
        int page;
        int pages;
        int mode;
    };
    for (const Case& c : {Case{kHome, 2, 3}, Case{kHome, 3, 1}, Case{kMedia, 2, 1}, Case{kMedia, 1, 6}, Case{kHome, 1, 6}, Case{kHome, 0, 6}}) {
        Make(c.page)->SetPageCountMode(c.pages);
        EXPECT_EQ(page->BarMode(), c.mode) << c.page << " with " << c.pages;
    }
}

TEST_F(PK7PageBase, TheTitleAndThePageIconAreCentredOnTheBottomRowAndAnUnchangedTitleDrawsNothing) {
    Make(kMedia);
    page->SetTitle("Hi", true);
    // Text 10 wide, icon 36: the pair 46 wide; the row's top 320 - 23.
    const auto& title = page->TitleBar()->Children();
    // Centring the 46 pixels gives (240 - 46) / 2 = 97, and the text follows the icon's width at
    // 97 + 36 = 133. The icon is then moved 4 to the left, to 93, which makes the gap between
    // them.
    EXPECT_EQ(RectText(title[0]->Rect()), "133,297 10x22");
    EXPECT_EQ(RectText(title[1]->Rect()), "93,297 36x22");
    // Drawn hands over the lines recorded since it was last asked and starts again from nothing,
    // so a later empty result means that the step in between drew nothing.
    const Lines drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "begin");
    EXPECT_EQ(drawn[1], "fill 0,298-239,319 FF000000");
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "text 133,296 BEBEBE Hi"), drawn.end());
    // The picture is 20 high in a window of 22, so it sits one row down from the window's top: 297
    // + 1 = 298.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "picture 93,298"), drawn.end());
    EXPECT_EQ(drawn.back(), "end");
    page->SetTitle("Hi", true);
    EXPECT_TRUE(Drawn().empty());
    // Over the navigation bar the title is upper-cased in the centre label; the half labels empty.
    page->SetBarMode(1);
    // With false the title is stored and laid out but not drawn, which the empty record below
    // confirms; the caller then has to redraw the bar.
    page->SetTitle("Tracks", false);
    const auto& nav = page->NavigationBar()->Children();
    EXPECT_EQ(dynamic_cast<CPK7TextWindow*>(nav[4].get())->Text(), CQMString("TRACKS"));
    // The same sum as for the title bar, with a text 30 wide: (240 - 66) / 2 = 87, so the text is
    // at 87 + 36 = 123 and the icon at 87 - 4 = 83.
    EXPECT_EQ(RectText(nav[4]->Rect()), "123,297 30x22");
    EXPECT_EQ(RectText(nav[5]->Rect()), "83,297 36x22");
    EXPECT_TRUE(Drawn().empty());
    page->SetTitle("Albums", true);
    EXPECT_FALSE(Drawn().empty());
}

TEST_F(PK7PageBase, TheTopTitleNamesTheStatusPageAndItsBottomTitleTheWordAllOfThePagesSection) {
    CStringLib* strings = CStringLib::CreateInstance();
    // The translations differ from their keys, so finding ALLE on the bar proves that the word
    // came through the table and was upper-cased afterwards. TearDown destroys the table again.
    CQMMSG table = StringTableRecord({{"All", "Pages", std::string("Alle")}, {"All", "HVAC Zones", std::string("Zonen")},
                                      {"All", "Security Partitions", std::string("Bereiche")}});
    strings->Load(table);
    struct Case {
        int page;
        const char* all;
    };
    for (const Case& c : {Case{kHome, "ALLE"}, Case{4, "ALLE"}, Case{kClimate, "ZONEN"}, Case{3, "BEREICHE"}}) {
        // The mode has to be set before the top title, because SetTopTitle changes the bottom
        // title only while mode 1 is on.
        Make(c.page, "")->SetBarMode(1);
        page->SetTopTitle("Kitchen");
        EXPECT_EQ(page->TopTitle()->Text(), CQMString("KITCHEN")) << c.page;
        EXPECT_EQ(dynamic_cast<CPK7TextWindow*>(page->NavigationBar()->Children()[4].get())->Text(), CQMString(c.all)) << c.page;
    }
    // Outside mode 1 the bottom title stays; other pages take the text as their title.
    Make(kHome, "")->SetTopTitle("Den");
    EXPECT_EQ(page->TitleText(), CQMString());
    Make(kMedia)->SetTopTitle("Den");
    // A media page has no top title window, so callers of TopTitle must expect null; the text ends
    // up in the bottom title instead.
    EXPECT_EQ(page->TopTitle(), nullptr);
    EXPECT_EQ(page->TitleText(), CQMString("DEN"));
}

TEST_F(PK7PageBase, SoftKeysSplitTheStripAndRedrawOnlyWhenALabelChanged) {
    Make(kMedia)->SetBarMode(5);
    page->SetSoftKeys("Play", "", true);
    // The strip's style follows from which labels are filled: 2 with only the left one, 0 with
    // neither.
    EXPECT_EQ(page->SoftKeyStrip()->Style(), 2);
    EXPECT_EQ(page->SoftKey(0), CQMString("Play"));
    const Lines drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    // Only the strip's own columns, 80 to 239, are cleared; the back strip to the left of them is
    // not touched.
    EXPECT_EQ(drawn[1], "fill 80,298-239,319 FF000000");
    page->SetSoftKeys("Play", "", true);
    EXPECT_TRUE(Drawn().empty());
    page->SetRightSoftKey("Add", true);
    EXPECT_EQ(page->SoftKey(1), CQMString("Add"));
    EXPECT_FALSE(Drawn().empty());
    // Both labels change here, but the last argument is false, so the new style is taken over
    // without a drawing.
    page->SetSoftKeys("", "", false);
    EXPECT_EQ(page->SoftKeyStrip()->Style(), 0);
    EXPECT_TRUE(Drawn().empty());
}

// The red of a pressed part: where it fell.
Lines Pressed(const Lines& drawn) {
    // A pressed part is recorded as "shade", its corners and the red gradient. The cut starts
    // after the six characters of "shade " and ends at the next space, which leaves just the
    // corners, such as "0,298-43,319".
    Lines pressed;
    for (const std::string& line : drawn)
        if (line.rfind("shade", 0) == 0 && line.find(" FF0000 0 0 128 255") != std::string::npos) pressed.push_back(line.substr(6, line.find(' ', 6) - 6));
    return pressed;
}

TEST_F(PK7PageBase, TheKeysUnderTheScreenFlashThePartOfTheVisibleBar) {
    Make(kMedia);
    struct Case {
        int mode;
        int key;
        Lines pressed;
    };
    // Corners are inclusive. In mode 1 the side parts are 44 columns wide and the middle one 150,
    // with columns 44 and 195 left free between them: 44 + 1 + 150 + 1 + 44 = 240. Mode 0 has one
    // part, the whole bar, and mode 6 has none to press.
    const std::vector<Case> cases = {
        {0, CPK7Device::kLeft, {"0,298-239,319"}},
        {1, CPK7Device::kLeft, {"0,298-43,319"}},
        {1, CPK7Device::kSelect, {"45,298-194,319"}},
        {1, CPK7Device::kRight, {"196,298-239,319"}},
        // The back strip whole for the left key; the soft-key strip's halves for the others.
        {5, CPK7Device::kLeft, {"0,298-79,319"}},
        {5, CPK7Device::kSelect, {"81,298-159,319"}},
        {5, CPK7Device::kRight, {"160,298-239,319"}},
        {6, CPK7Device::kLeft, {}},
    };
    for (const Case& c : cases) {
        // The flash goes by the bar that is visible, so the mode must be set first: the left key
        // means the arrow in mode 1 but the back strip in mode 5.
        page->SetBarMode(c.mode);
        page->FlashKey(c.key);
        const Lines drawn = Drawn();
        EXPECT_EQ(Pressed(drawn), c.pressed) << c.mode << " key " << c.key;
        if (!c.pressed.empty()) {
            EXPECT_TRUE(drawn.front() == "begin" && drawn.back() == "end") << c.mode;
        }
    }
    // The strip keeps its own style after the press.
    EXPECT_EQ(page->SoftKeyStrip()->Style(), 0);
    page->FlashKey(3005);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PK7PageBase, TheBottomBarRedrawsAsOneDrawingOfTheWindowsInIt) {
    Make(kMedia)->SetTitle("Hi", false);
    // The title was stored without drawing; clearing the record here leaves RedrawBottomBar as the
    // only source of what follows.
    Forget();
    page->RedrawBottomBar();
    const Lines drawn = Drawn();
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn.front(), "begin");
    EXPECT_EQ(drawn[1], "fill 0,298-239,319 FF000000");
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "text 133,296 BEBEBE Hi"), drawn.end());
    // Nothing of the top bar.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const std::string& l) { return l.find(",0-") != std::string::npos; }), 0);
    EXPECT_EQ(drawn.back(), "end");
}

TEST_F(PK7PageBase, DeleteContentSparesTheBarsAndDeletesEverythingElse) {
    Make(kMedia);
    page->AddChild(std::make_unique<CPK7Window>(page.get(), CQMRect(0, 22, 240, 100)));
    page->AddChild(std::make_unique<CPK7TextWindow>(page.get(), CQMRect(0, 50, 100, 20), 24, 0, 0, 0));
    // Rebuilding replaces the top bar and does not add a second one: six bars, two windows before
    // and one after make the nine counted below. Content thus exists from both before and after
    // the rebuild when DeleteContent has to tell it from the bars.
    page->BuildTopBar();
    page->AddChild(std::make_unique<CPK7Window>(page.get(), CQMRect(20, 40, 200, 200)));
    ASSERT_EQ(page->Children().size(), 9u);
    page->DeleteContent();
    ASSERT_EQ(page->Children().size(), 6u);
    EXPECT_EQ(page->Children()[5].get(), page->TopBar());
}

TEST_F(PK7PageBase, StatusPagesCarryTheBatteryTheirIconAndATopTitle) {
    Make(kHome, "HOME");
    const auto& bar = page->TopBar()->Children();
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_NE(dynamic_cast<CPK7BatteryWnd*>(bar[0].get()), nullptr);
    // 32 wide from x 6, 12 high around the bar's middle.
    EXPECT_EQ(RectText(bar[0]->Rect()), "6,5 32x12");
    EXPECT_EQ(dynamic_cast<CPK7IconWindow*>(bar[1].get())->Picture(), CQMString("HOME"));
    EXPECT_EQ(RectText(bar[1]->Rect()), "208,0 32x22");
    EXPECT_EQ(bar[2].get(), page->TopTitle());
    // The title keeps 40 columns free on both sides, 240 - 2 * 40 = 160, so it is centred on the
    // screen and stays clear of the battery, which ends at 38, and of the icon, which starts at
    // 208.
    EXPECT_EQ(RectText(bar[2]->Rect()), "40,0 160x22");
    // No page icon in the bottom row.
    EXPECT_EQ(page->TitleBar()->Children().size(), 1u);
}

TEST_F(PK7PageBase, OtherPagesShowTheZoneNameBatteryAndSourceIconOrTheZoneHeadersControls) {
    controller->Zone(0)->SetName(CQMString("Living"));
    // The page takes the name from the zone the remote is linked to, so both the name and the link
    // must be in place before Make.
    ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
    Make(kMedia);
    const auto& plain = page->TopBar()->Children();
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(dynamic_cast<CPK7TextWindow*>(plain[0].get())->Text(), CQMString("LIVING"));
    EXPECT_NE(dynamic_cast<CPK7BatteryWnd*>(plain[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<CPK7SourceIconWnd*>(plain[2].get()), nullptr);

    // A zone header: its strip as high as the interface says, its controls over the whole bar.
    CAudioInterface& header = LinkZoneHeader(40);
    CWndLayout& layout = header.LayoutByFormat(CPK7Device::kRemoteLayoutFormat)->AddPage();
    // The rectangles are in 8-bit units that are stretched over the bar: with 240 by 40 pixels,
    // column 128 becomes x 120, a width of 127 becomes 119 and a height of 255 becomes the full
    // 40.
    auto* text = new CControlDef(CQ8WRect(0, 0, 128, 255), 100, 1, CQMString("Den"), 0, 9);
    layout.AddControl(text);
    layout.AddControl(new CControlDef(CQ8WRect(128, 0, 127, 255), 999, 2, CQMString(), 0, 9));
    layout.AddControl(new CControlDef(CQ8WRect(128, 0, 127, 255), 196, 3, CQMString(), 0, 9));
    Make(kMedia);
    EXPECT_EQ(page->TopBarRect(), CQMRect(0, 0, 240, 40));
    // A higher top bar takes its rows from the client area: 298 - 40 = 258.
    EXPECT_EQ(page->ClientRect(), CQMRect(0, 40, 240, 258));
    const auto& controls = page->TopBar()->Children();
    // Three controls were added but only two became windows, so a control the page does not
    // support is passed over and leaves no gap in the list.
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(RectText(controls[0]->Rect()), "0,0 120x40");
    EXPECT_EQ(RectText(controls[1]->Rect()), "120,0 119x40");
    // Their redraws only mark the bar, which the page's tick draws.
    dynamic_cast<CPK7TextWindow*>(controls[0].get())->SetText("Study", true);
    EXPECT_TRUE(page->TopBarDirty());
    EXPECT_TRUE(Drawn().empty());
    page->Tick();
    EXPECT_FALSE(page->TopBarDirty());
    const Lines drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[1], "fill 0,0-239,39 FF000000");
}

// The segments drawn, as "first..last lit" runs of the direct drawing.
std::string Segments(const Lines& drawn) {
    std::string text;
    for (const std::string& line : drawn) {
        if (line == "direct") text += "direct ";
        else if (line.rfind("fill", 0) == 0) {
            // Segments are 4 apart and start at x 1, so the left edge gives the number back: x 237
            // is (237 - 1) / 4 = 59. Reading stops at the comma after x. L stands for a lit
            // segment, u for an unlit one, and a fill in any other colour is the background.
            const int x = std::stoi(line.substr(5));
            text += line.ends_with("FFC83232") ? "L" + std::to_string((x - 1) / 4) + " " : line.ends_with("FF320A0A") ? "u" + std::to_string((x - 1) / 4) + " " : "bar ";
        }
    }
    return text;
}

TEST_F(PK7PageBase, TheVolumeBarDrawsSixtySegmentsThenOnlyTheChangedOnesAndGoesASecondAfterTheLast) {
    Make(kHome);
    EXPECT_TRUE(page->IsReadyToDraw());
    page->ShowVolume(0);
    Lines drawn = Drawn();
    // One line for the start of direct drawing, one for the background and sixty for the segments.
    ASSERT_EQ(drawn.size(), 62u);
    EXPECT_EQ(drawn[0], "direct");
    EXPECT_EQ(drawn[1], "fill 0,0-239,21 FF000000");
    // Segment 0 at x 1, 2 wide, rows 2 to 19; the last at x 237; all unlit.
    EXPECT_EQ(drawn[2], "fill 1,2-2,19 FF320A0A");
    EXPECT_EQ(drawn[61], "fill 237,2-238,19 FF320A0A");
    // While the volume bar is up the page reports that it is not ready, which keeps a page drawing
    // from going over it.
    EXPECT_FALSE(page->IsReadyToDraw());

    page->ShowVolume(30);
    // 30 percent lights 30 * 60 / 100 = 18 segments, 0 to 17. The redraw runs from the lower count
    // through the higher one inclusive, so segment 18 is drawn too, unlit.
    EXPECT_EQ(Segments(Drawn()), "direct L0 L1 L2 L3 L4 L5 L6 L7 L8 L9 L10 L11 L12 L13 L14 L15 L16 L17 u18 ");
    // 31 percent is 18 segments as well.
    page->ShowVolume(31);
    EXPECT_TRUE(Drawn().empty());
    page->ShowVolume(25);
    // 25 percent is 15 segments: 15 to 17 go dark, and 18 is drawn again as the inclusive end of
    // the range.
    EXPECT_EQ(Segments(Drawn()), "direct u15 u16 u17 u18 ");
    page->ShowVolume(100);
    const std::string full = Segments(Drawn());
    // Going up to 60 the range stops at segment 59, as there is no segment 60 to include.
    EXPECT_TRUE(full.starts_with("direct L15 ") && full.ends_with(" L59 ")) << full;
    EXPECT_EQ(page->VolumeShown(), 60);

    // A second after the last change the top bar comes back.
    Advance(1000);
    page->Tick();
    EXPECT_EQ(page->VolumeShown(), 60);
    Advance(1);
    page->Tick();
    EXPECT_EQ(page->VolumeShown(), -1);
    EXPECT_TRUE(page->IsReadyToDraw());
    drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0], "begin");
    EXPECT_EQ(drawn[1], "fill 0,0-239,21 FF000000");
    // Shown again, the bar is drawn whole.
    page->ShowVolume(50);
    // Once the bar has gone, the earlier count no longer serves as a starting point: all sixty
    // segments are drawn, though only 30 of them are lit.
    EXPECT_EQ(Drawn().size(), 62u);
}

TEST_F(PK7PageBase, TheMenuAndMediaKeysAreLeftToTheDevice) {
    Make(kMedia);
    // This child accepts every key it is offered. A false from the page therefore means that the
    // key was held back before it reached the children, while the left key shows that they are
    // asked otherwise.
    struct Taker : CPK7Window {
        using CPK7Window::CPK7Window;
        bool OnKeyDown(int) override { return true; }
    };
    page->AddChild(std::make_unique<Taker>(page.get(), CQMRect()));
    EXPECT_FALSE(page->OnKeyDown(CPK7Device::kMenuKey));
    EXPECT_FALSE(page->OnKeyDown(CPK7Device::kMediaKey));
    EXPECT_TRUE(page->OnKeyDown(CPK7Device::kLeft));
}

}  // namespace
