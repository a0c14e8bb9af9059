// The keypad page base on the keypads behind the simulated converter: its title bar, the zone's
// state at the bar's right end, the back button and the page indicator, the whole page and the
// title alone as the keypad takes them, and the volume bar over the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadscreenfixture.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukohighlightwindow.h"
#include "drivers/korbixdrv/ukoiconwindow.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukostackwindow.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"

namespace {

using Commands = std::vector<std::string>;

class KeypadPage : public qmtest::KeypadScreenTest {
protected:
    int Buttons(const CUKOQMPage& page) {
        int n = 0;
        for (const auto& child : page.Children()) n += dynamic_cast<CUKOButton*>(child.get()) != nullptr;
        return n;
    }
    // The unlit title bar of the 220 x 176 screen.
    const Commands kTitleBar{"shade 0,0-219,34 1E0000 4 4 255 255", "shade 0,0-219,34 462828 4 4 0 255"};
};

TEST_F(KeypadPage, AWholePageIsTheFillTheBackgroundsTheContentAndThenTheWindows) {
    qmtest::MarkedPage page(*large, CUKOQMPage::kHome);
    EXPECT_EQ(page.TitleBarRect(), CQMRect(0, 0, 220, 35));
    EXPECT_EQ(page.ZoneIcon()->Rect(), CQMRect(185, 0, 35, 35));
    // The geometry follows the keypad's screen.
    const CUKOQMPage smallPage(*small, CUKOQMPage::kHome);
    EXPECT_EQ(smallPage.PageRect(), CQMRect(0, 0, 160, 128));
    EXPECT_EQ(smallPage.TitleBarRect(), CQMRect(0, 0, 160, 25));
    EXPECT_EQ(smallPage.ZoneIcon()->Rect(), CQMRect(135, 0, 25, 25));
    page.CreateTitle(CQMString("Living"), CQMString("MEDIA"));
    EXPECT_EQ(page.TitleText()->Text(), CQMString("LIVING"));
    EXPECT_EQ(page.TitleText()->FontSize(), 20);
    CUKOHighlightWindow background(large, CQMRect(0, 35, 220, 141), true);
    page.AddBackground(&background);
    Commands expected{"fill 0,0-219,175 000000", "shade 0,35-219,175 3C2828 4 4 255 255", "shade 0,35-219,175 1E0000 4 4 0 255",
                      "fill 5,40-14,49 123456"};
    expected.insert(expected.end(), kTitleBar.begin(), kTitleBar.end());
    // The page icon (28 x 28) centred in the bar's left 48 pixels, the title centred on the bar.
    for (const std::string& command :
         {"picture 10,3 " + Address(large, 4, "MEDIA"), Font(large), std::string("text 89,7 FFFFFF 'LIVING'"), std::string("end")})
        expected.push_back(command);
    EXPECT_EQ(Drawn(large, [&](CBroadcastMessageSet& set) { page.Draw(set); }), expected);
    page.RemoveBackground(&background);
    EXPECT_FALSE(Has(Drawn(large, [&](CBroadcastMessageSet& set) { page.Draw(set); }), "shade 0,35-219,175 3C2828 4 4 255 255"));
}

TEST_F(KeypadPage, TheZoneIconShowsTheZonesState) {
    auto* amp = Component<CAudioZoneCtlr>("Amp");
    ASSERT_NE(amp, nullptr);
    CAudioZone* zone = amp->Zone(0);
    CAudioZone* other = amp->Zone(1);
    qmtest::MarkedPage page(*large, CUKOQMPage::kHome);
    EXPECT_EQ(page.ZoneStateIcon(), CQMString());
    large->SetZoneID(zone->ID());
    struct Case {
        int on, muted, otherOn;
        const char* icon;
    };
    for (const Case& c : {Case{1, 0, 0, "ZONE_ON"}, Case{1, 1, 0, "ZONE_MUTE"}, Case{0, 0, 1, "ZONE_OFF"}, Case{0, 0, 0, ""}}) {
        zone->RegisterIsOn(c.on, 0);
        zone->RegisterMute(c.muted);
        other->RegisterIsOn(c.otherOn, 0);
        EXPECT_EQ(page.ZoneStateIcon(), CQMString(c.icon)) << c.icon;
    }
    // A change reaches the bar on the next tick: the title bar with the icon centred in its square.
    zone->RegisterIsOn(1, 0);
    const Commands bar = Sent(large, [&] { page.Tick(); });
    Commands expected{"fill 0,0-219,34 000000"};
    expected.insert(expected.end(), kTitleBar.begin(), kTitleBar.end());
    expected.push_back("picture 178,5 " + Address(large, 4, "ZONE_ON"));
    expected.push_back("end");
    EXPECT_EQ(bar, expected);
    EXPECT_TRUE(Sent(large, [&] { page.Tick(); }).empty());
}

TEST_F(KeypadPage, TheTickRedrawsTheTitleAloneOrTheWholePageOverBackgrounds) {
    qmtest::MarkedPage* page = ShowPage(large);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Drawn());
    page->CreateTitle(CQMString("Living"), CQMString());
    Commands expected{"fill 0,0-219,34 000000"};
    expected.insert(expected.end(), kTitleBar.begin(), kTitleBar.end());
    for (const std::string& command : {Font(large), std::string("text 86,7 FFFFFF 'KITCHEN'"), std::string("end")})
        expected.push_back(command);
    EXPECT_EQ(Sent(large, [&] {
                  page->SetTitleText(CQMString("kitchen"));
                  EXPECT_TRUE(page->TitleDirty());
              }),
              expected);
    EXPECT_FALSE(page->TitleDirty());
    // The same title in other letters changes nothing.
    page->SetTitleText(CQMString("Kitchen"));
    EXPECT_FALSE(page->TitleDirty());
    // Over a background the keypad draws the page whole.
    CUKOHighlightWindow background(large, CQMRect(0, 0, 220, 176), false);
    page->AddBackground(&background);
    Advance(1001);
    const Commands whole = Sent(large, [&] {
        page->SetTitleText(CQMString("Den"));
        Passes(2);
    });
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole.front(), "fill 0,0-219,175 000000");
    EXPECT_TRUE(Has(whole, "text 100,7 FFFFFF 'DEN'"));
    page->RemoveBackground(&background);
}

TEST_F(KeypadPage, TheBackButtonThePageIndicatorAndTheContent) {
    qmtest::MarkedPage* page = ShowPage(large);
    ASSERT_NE(page, nullptr);
    page->CreateTitle(CQMString("Music"), CQMString());
    auto* stack = page->AddChild(std::make_unique<CUKOStackWindow>(large, CQMRect(0, 35, 220, 141)));
    stack->SetTitle(CQMString("Music"));
    // The title bar comes again with the flat back button and the title after it.
    const Commands bar = Sent(large, [&] {
        page->ShowBackButton(true, stack);
        page->ShowBackButton(true, stack);
    });
    EXPECT_TRUE(Has(bar, "shade 2,2-47,32 5A141E 1 1 255 255"));
    EXPECT_TRUE(Has(bar, "text 118,7 FFFFFF 'MUSIC'"));
    EXPECT_TRUE(Has(bar, "text 11,7 FFFFFF 'Back'"));
    EXPECT_EQ(Buttons(*page), 1);
    ASSERT_NE(page->BackButton(), nullptr);
    EXPECT_EQ(page->BackButton()->Rect(), CQMRect(0, 0, 50, 35));
    EXPECT_EQ(page->BackButton()->Label(), CQMString("Back"));
    EXPECT_EQ(page->TitleText()->Rect(), CQMRect(50, 0, 170, 35));
    EXPECT_FALSE(page->ZoneIcon()->IsVisible());
    // Pressed, it takes the stack window back to its first view, which takes the button away.
    EXPECT_TRUE(page->OnPenDown(10, 10));
    EXPECT_EQ(page->commands, (std::vector<std::string>{"2000 down"}));
    EXPECT_EQ(page->BackButton(), nullptr);
    EXPECT_EQ(Buttons(*page), 0);
    EXPECT_EQ(page->TitleText()->Rect(), CQMRect(0, 0, 220, 35));
    EXPECT_TRUE(page->ZoneIcon()->IsVisible());
    EXPECT_FALSE(page->OnPenUp());
    Passes(2);
    page->ShowBackButton(false, stack);
    EXPECT_FALSE(page->TitleDirty());

    EXPECT_EQ(page->SetPageCount(1), nullptr);
    CUKOPageIndicator* indicator = page->SetPageCount(3);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->PageCount(), 3);
    EXPECT_EQ(indicator->Rect(), CQMRect(2, 0, 6, 35));
    indicator = page->SetPageCount(2);
    EXPECT_EQ(page->PageIndicator(), indicator);
    EXPECT_EQ(std::count_if(page->Children().begin(), page->Children().end(),
                            [](const auto& child) { return dynamic_cast<CUKOPageIndicator*>(child.get()) != nullptr; }),
              1);
    // The content goes; the title bar and the frame windows stay. The stack window takes its back
    // button with it.
    page->ShowBackButton(true, stack);
    page->AddTextWindow(CQMRect(0, 40, 220, 30), CQMString("Playing"), -1, 0xFFFFFF, 18, false);
    CUKOWindow* titleBar = page->Children()[0].get();
    page->DeleteContent();
    std::vector<CUKOWindow*> left;
    for (const auto& child : page->Children()) left.push_back(child.get());
    EXPECT_EQ(left, (std::vector<CUKOWindow*>{titleBar, page->ZoneIcon(), page->TitleText(), indicator}));
    EXPECT_NE(dynamic_cast<CUKOHighlightWindow*>(titleBar), nullptr);
    EXPECT_EQ(page->BackButton(), nullptr);
}

TEST_F(KeypadPage, TheVolumeBarDropsTheBarsStillQueued) {
    qmtest::MarkedPage page(*large, CUKOQMPage::kHome);
    const std::string strip = "shade 10,11-209,22 000000 5 5 255 255";
    // Two bars before the bus sends: only the newer reaches the keypad.
    EXPECT_EQ(Sent(large, [&] {
                  page.ShowVolumeBar(50);
                  page.ShowVolumeBar(3);
              }),
              (Commands{strip, "shade 10,11-20,22 FF3232 5 5 255 255", "end"}));
    struct Case {
        int percent;
        Commands commands;
    };
    for (const Case& c : {Case{50, {strip, "shade 10,11-109,22 FF3232 5 5 255 255", "end"}},
                          Case{100, {strip, "shade 10,11-209,22 FF3232 5 5 255 255", "end"}}, Case{0, {strip, "end"}}})
        EXPECT_EQ(Sent(large, [&] { page.ShowVolumeBar(c.percent); }), c.commands) << c.percent;
    // The title hidden first: the bar alone, drawn again over it.
    page.InvalidateTitle();
    Commands hidden{"fill 0,0-219,34 000000"};
    hidden.insert(hidden.end(), kTitleBar.begin(), kTitleBar.end());
    hidden.push_back("end");
    EXPECT_EQ(Sent(large, [&] { page.HideTitle(); }), hidden);
    EXPECT_FALSE(page.TitleDirty());
}

}  // namespace
