#include "brevant/pages/media/zone/mediapage.h"

#include <typeinfo>

#include "brevant/frame/sidecontrols/livelayoutpanel.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/library/librarywnd.h"
#include "brevant/pages/media/zone/mediasettingspanel.h"
#include "brevant/pages/media/zone/mediasettingsview.h"
#include "brevant/pages/media/zone/mediasidebar.h"
#include "brevant/pages/media/tuner/tunerpage.h"
#include "brevant/pages/media/tuner/tvchannelpage.h"
#include "brevant/pages/media/zone/mediasourcepage.h"
#include "brevant/pages/media/zone/tests/mediatabfixture.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/flatbutton.h"
#include "brevant/ui/iconview.h"
#include "brevant/ui/infopopup.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/textlabel.h"
#include "platform/debugoutput.h"
#include "tests/support/layoutrecords.h"
#include "tests/support/themerecord.h"

namespace {

using namespace mediatest;

constexpr int kNoSourceView = 0x10000000;
const Source kStream{8, 3001, "Stream", "stream.png"};

class MediaPageTest : public MediaTabTest {
protected:
    void SetUp() override {
        MediaTabTest::SetUp();
        controller.OnRequest(4618, [](const WireRecord& r) {
            return std::vector<WireRecord>{
                layoutrecords::SettingsLayout(r.senderId, {{"One", "", {}}}, GetScreenLayoutType())};
        });
    }
    // The kitchen alone, playing Music, its page the one shown.
    CMediaPage* Open(std::int32_t packed = 0x30000, std::int32_t options = 5,
                     const std::vector<Source>& sources = {kMusic, kStream}) {
        zoneList = [=](std::int16_t sender) {
            CQMMSG m(sender, 4071);
            for (std::int32_t v : {0, kKitchen, 0, 1}) m.PutInt(v);
            PutZoneEntry(m, {kKitchen, "Kitchen", packed, {{"Players", sources}}, options});
            return m;
        };
        if (!MakeMediaWnd()) return nullptr;
        CTabItem* item = ItemOf(kKitchen);
        auto* page = dynamic_cast<CMediaPage*>(tab->GetPage(item->GetIndex(), 0));
        if (page) wnd->SetCurrentPage(page, tab, item);
        return page;
    }
    // A zone state pushed and taken in; the transition it starts plays on the moving clock.
    void PushSource(std::int32_t id, std::int32_t word, std::int32_t token) {
        CAudioZoneData* zone = Zone(kKitchen);
        Animated([&] {
            PushTo(kKitchen, zonerecords::ZoneState(0, id, word, token, {}, 4004));
            EXPECT_TRUE(PumpUntil([&] { return zone->GetSourceWord() == word && zone->GetSourceToken() == token; }));
        });
    }
    // A press plays nothing; a release may slide a page in.
    void Press(CQMWindow* w) { w->OnPenDown(CentreX(w), CentreY(w), 0); }
    void Release(CQMWindow* w) { Animated([&] { w->OnPenUp(CentreX(w), CentreY(w), 0); }); }
    void Tap(CQMWindow* w) {
        Press(w);
        Release(w);
    }
    static int CentreX(CQMWindow* w) { return w->ToScreenX(0) + w->GetWidth() / 2; }
    static int CentreY(CQMWindow* w) { return w->ToScreenY(0) + w->GetHeight() / 2; }
    std::vector<Ints> ZoneCommands(std::size_t mark) { return SentSinceSettled(mark, 4445); }
};

TEST_F(MediaPageTest, TheContentViewFollowsTheSourceKindAndKeepsTheSourcePageWhereItHasNoViewOfItsOwn) {
    CMediaPage* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageTypeId(), 5006);
    EXPECT_EQ(tab->GetSubscriberCount(), 1);
    CMediaSideBar* bar = page->GetSideBar();
    const std::type_info& plain = typeid(CQMWindow);
    const struct Step {
        std::int32_t id, word, token;
        const std::type_info& view;
        bool sourcePage;
    } steps[] = {
        {8, 3121, 4720, typeid(CLiveLayoutPanel), false},
        {8, 3103, 4618, typeid(CMediaSettingsView), false},
        {32767, 0, 1, plain, true},  // the zone turned off
        {8, 3200, 2, plain, true},   // no view of its own: the source page stays
        {8, 3103 | kNoSourceView, 4618, typeid(CMediaSettingsView), true},
        {8, 3122, 4724, typeid(CLiveLayoutPanel), false},
        {32767, 0, 5, plain, true},
        {8, 3100, 5, typeid(CTunerPage), false},  // the tuner and the TV channels close it too
        {32767, 0, 5, plain, true},
        {8, 3102, 6, typeid(CTvChannelPage), false},
        {32767, 0, 5, plain, true},
        {7, 3000, 6, typeid(CLibraryWnd), false},  // a player's library closes the source page
        {8, 3001, 7, typeid(CLibraryWnd), false},
        {7, 3002, 8, typeid(CLibraryWnd), false},
        {7, 32767, 3, plain, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.word);
        PushSource(s.id, s.word, s.token);
        ASSERT_NE(page->GetContentView(), nullptr);
        const CQMWindow& view = *page->GetContentView();
        EXPECT_EQ(typeid(view), s.view);
        EXPECT_EQ(view.GetParent(), page->GetContentWindow());
        EXPECT_EQ(page->GetSourceToken(), s.token);
        EXPECT_EQ(bar->GetSourcePage() != nullptr, s.sourcePage);
        EXPECT_EQ(page->GetContentWindow()->IsShown() != 0, !s.sourcePage);
        // The column beside the page has no room for Next and Previous.
        EXPECT_EQ(bar->GetNextButton(), nullptr);
        if (auto* library = dynamic_cast<CLibraryWnd*>(page->GetContentView())) {
            EXPECT_EQ(library->IsAvailable(), s.word != 3002);
            EXPECT_EQ(library->GetWidth(), page->GetContentWindow()->GetWidth());
        }
        if (auto* live = dynamic_cast<CLiveLayoutPanel*>(page->GetContentView())) {
            EXPECT_EQ(live->GetSubscribedKey(), s.token);
        }
    }
    const std::size_t mark = Mark();
    wnd->SetCurrentPage(nullptr, nullptr, nullptr);
    tab->ReleasePages(nullptr);
    EXPECT_EQ(tab->GetSubscriberCount(), 0);
    EXPECT_EQ(SentSinceSettled(mark, CMediaTab::kMsgStatusStop).size(), 1u);
}

TEST_F(MediaPageTest, ASourceChangeOnScreenSlidesBetweenTwoRenderingsAndRetitlesTheBar) {
    CMediaPage* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetTitleLabel(), nullptr);
    EXPECT_EQ(page->GetTitleLabel()->GetText(), CQMString("Music"));
    platform::DebugCapture traces;
    PushSource(kStream.id, 3121, 4720);
    const auto traced = [&](std::u16string_view prefix) {
        for (const std::u16string& line : traces.Lines())
            if (line.starts_with(prefix)) return true;
        return false;
    };
    // A new view, slid in: the old one was drawn for the slide, then the new one.
    EXPECT_TRUE(traced(u"OldPageDraw ") && traced(u"NewPageGen "));
    CTextLabel* title = page->GetTitleLabel();
    EXPECT_EQ(title->GetText(), CQMString("Stream"));
    // Moved to the right end, the icon straight left of it.
    EXPECT_EQ(title->ToScreenX(0) + title->GetWidth(), wnd->GetWidth());
    EXPECT_EQ(page->GetIconView()->ToScreenX(0) + page->GetIconView()->GetWidth(), title->ToScreenX(0));

    // A volume change alone leaves the page as it is.
    traces.Clear();
    CQMWindow* shown = page->GetContentView();
    SetVolume(kKitchen, 45);
    EXPECT_EQ(page->GetContentView(), shown);
    EXPECT_FALSE(traced(u"OldPageDraw "));
}

TEST_F(MediaPageTest, TheSideBarsRowsFollowTheZonesAbilitiesAndShareOneFontSize) {
    ASSERT_TRUE(Open());
    const struct Case {
        std::int32_t flags, options;
        bool horizontal;
        int rows;
        bool mute, settings, volumeButtons, volumeEnabled;
    } cases[] = {
        {0x10000, 32767, false, 4, false, false, true, true},
        {0x30000, 32767, false, 5, true, false, true, true},
        {0x30000, 5, false, 6, true, true, true, true},
        {0x20000, 5, false, 5, false, true, true, false},  // mute without volume control counts for nothing
        {0x00000, 5, true, 5, false, true, false, false},
        {0x30000, 32767, true, 5, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.horizontal);
        qmtest::SetThemeFlags(theme, c.horizontal ? CMediaPage::kThemeBottomBar : 0);
        CAudioZoneData zone(20, CQMString("Den"), c.options, c.flags);
        zone.AddSource(7, 3000, CQMString("Music"), CQMString("music.png"));
        CMediaPage page(wnd, wnd->GetPageRect(), nullptr, &zone);
        CMediaSideBar* bar = page.GetSideBar();
        EXPECT_EQ(bar->GetRowCount(), c.rows);
        EXPECT_EQ(bar->GetMuteButton() != nullptr, c.mute);
        EXPECT_EQ(bar->GetSettingsButton() != nullptr, c.settings);
        EXPECT_EQ(bar->GetUpButton() != nullptr, c.volumeButtons);
        EXPECT_NE(bar->GetSourceButton(), nullptr);
        EXPECT_NE(bar->GetOffButton(), nullptr);
        if (c.volumeButtons) {
            EXPECT_EQ(bar->GetUpButton()->IsSelfEnabled() != 0, c.volumeEnabled);
            EXPECT_EQ(bar->GetDownButton()->IsSelfEnabled() != 0, c.volumeEnabled);
        }
        if (c.horizontal) {
            EXPECT_EQ(bar->GetHeight(), CTopBar::Height());
            EXPECT_EQ(page.GetBottomReserve(), CTopBar::Height());
            EXPECT_EQ(page.GetRightReserve(), 0);
            EXPECT_EQ(bar->GetVolumeCaption(), nullptr);
        } else {
            EXPECT_EQ(page.GetRightReserve(), CMediaPage::kSideBarWidth);
            ASSERT_NE(bar->GetVolumeCaption(), nullptr);
            const COLORREF own = CTextLabel(nullptr, {0, 0, 1, 1}).GetTextColor();
            EXPECT_EQ(bar->GetVolumeCaption()->GetTextColor(),
                      c.volumeEnabled ? own : BlendColorPercent(own, CTheme::CurrentColour(2), 60));
        }
        int size = -1;
        for (CQMWindow* w = bar->GetFirstChild(); w; w = w->GetNextSibling()) {
            if (!dynamic_cast<CQMButton*>(w)) continue;
            if (size == -1) size = w->GetFontSize();
            EXPECT_EQ(w->GetFontSize(), size);
        }
        EXPECT_GT(size, 0);
        // Next and Previous come with the row only.
        bar->SetNextPrev(1, 0);
        EXPECT_EQ(bar->GetNextButton() != nullptr, c.horizontal);
        EXPECT_EQ(bar->GetRowCount(), c.rows + (c.horizontal ? 2 : 0));
    }
    qmtest::SetThemeFlags(theme, 0);
}

// The rows of the rectangle that hold text: white ink on the buttons' faces.
int InkHeight(platform::Surface& screen, const CQMRect& r) {
    int top = -1, bottom = -1;
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) {
            const std::uint16_t p = hosttest::PixelAt(screen, x, y);
            if ((p >> 11) < 0x18 || ((p >> 5) & 0x3F) < 0x30 || (p & 0x1F) < 0x18) continue;
            if (top < 0) top = y;
            bottom = y;
        }
    return top < 0 ? 0 : bottom - top + 1;
}

// Before the panel has its bitmap fonts the system font draws every label: one long source name
// shrinks the row of source buttons to a size that still reads, and the side bar's own labels
// keep theirs.
TEST_F(MediaPageTest, WithTheSystemFontTheLabelsOfALongSourceNameStillRead) {
    CFontServer system;
    system.EnumerateFamilies();
    g_pFontServer = &system;
    // The controller has no font file for the theme's font: refused.
    controller.OnRequest(CFontServer::kMsgFontFile, [](const WireRecord& request) {
        return std::vector<WireRecord>{{request.senderId, 13, {}}};
    });
    CMediaPage* page = Open(0x30000, 32767,
                            {{7, 3000, "DVD", ""}, {8, 3000, "CD", ""}, {9, 3100, "Internal TUNER", ""}, {10, 3000, "SAT", ""}});
    ASSERT_NE(page, nullptr);
    CMediaSideBar* bar = page->GetSideBar();
    const auto inkOf = [&](CQMWindow* w) { return InkHeight(Screen(), w->GetScreenRect()); };
    // Capitals at the smallest size the system font measures are 8 pixels high.
    constexpr int kReadable = 8;
    PaintScreen();
    for (CQMWindow* button : {static_cast<CQMWindow*>(bar->GetOffButton()), static_cast<CQMWindow*>(bar->GetSourceButton()),
                              static_cast<CQMWindow*>(bar->GetMuteButton())})
        EXPECT_GE(inkOf(button), kReadable) << static_cast<const char*>(CQMString(button->GetText()));
    Tap(bar->GetSourceButton());
    CMediaSourcePage* sources = bar->GetSourcePage();
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->GetSourceButtonCount(), 4);
    PaintScreen();
    for (int i = 0; i < 4; ++i) EXPECT_GE(inkOf(sources->GetSourceButton(i)), kReadable) << i;
    g_pFontServer = nullptr;
}

TEST_F(MediaPageTest, VolumeButtonsRampWithAPopupOverTheTopBarAndNextAndPreviousStepTheSource) {
    CMediaPage* page = Open();
    ASSERT_NE(page, nullptr);
    CMediaSideBar* bar = page->GetSideBar();
    std::size_t mark = Mark();
    Press(bar->GetUpButton());
    CInfoPopup* popup = page->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), popup);
    EXPECT_EQ(popup->GetScreenRect(), CQMRect(0, 0, wnd->GetWidth(), CTopBar::Height()));
    EXPECT_EQ(popup->GetValue(), 20);
    SetVolume(kKitchen, 40, 1);
    EXPECT_EQ(popup->GetValue(), 40);
    EXPECT_TRUE(bar->GetMuteButton()->IsSelected());
    Release(bar->GetUpButton());
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kKitchen, 5015, (wnd->GetWidth() - 4) / 8, 0}, {kKitchen, 5017, 0, 0}}));
    // Half a second at full strength, then half a second of fading, then gone.
    Idle(450);
    EXPECT_EQ(page->GetPopup(), popup);
    EXPECT_EQ(popup->GetOpacity(), 100);
    Animated([&] { Idle(700); });
    EXPECT_EQ(page->GetPopup(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);

    mark = Mark();
    Tap(bar->GetMuteButton());
    bar->SendCommand(CMediaSideBar::kCmdNext);
    bar->SendCommand(CMediaSideBar::kCmdPrevious);
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kKitchen, 5019, 0, 0}, {kKitchen, 5009, 0, 0}, {kKitchen, 5005, 0, 0}}));
    Settle();
    int fromZeroSender = 0;
    const std::vector<WireRecord> all = controller.Received();
    for (std::size_t i = mark; i < all.size(); ++i)
        fromZeroSender += all[i].messageId == 4445 && all[i].senderId == 0;
    EXPECT_EQ(fromZeroSender, 2);

    // In volume mode 1 the pressed button blinks in place of the popup.
    SetVolume(kKitchen, 40, 0, 1);
    mark = Mark();
    Press(bar->GetDownButton());
    EXPECT_TRUE(bar->GetDownButton()->IsBlinking());
    EXPECT_EQ(page->GetPopup(), nullptr);
    Release(bar->GetDownButton());
    EXPECT_FALSE(bar->GetDownButton()->IsBlinking());
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kKitchen, 5016, 99, 0}, {kKitchen, 5018, 0, 0}}));
}

TEST_F(MediaPageTest, OffTurnsTheZoneOffOrHeldEveryZoneOnceAfterTwoAndAHalfSeconds) {
    CMediaPage* page = Open();
    ASSERT_NE(page, nullptr);
    CMediaSideBar* bar = page->GetSideBar();
    CQMWindow* off = bar->GetOffButton();

    // Held 1 s: the popup shows a quarter and fades on release; nothing is sent.
    std::size_t mark = Mark();
    Press(off);
    Idle(1000);
    CInfoPopup* popup = bar->GetAllZonesPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), popup);
    EXPECT_EQ(popup->GetValue(), 25);
    Release(off);
    EXPECT_TRUE(popup->IsFading());
    Animated([&] { Idle(700); });
    Fence();  // the link hears from the controller while the clock runs on
    EXPECT_EQ(bar->GetAllZonesPopup(), nullptr);
    EXPECT_TRUE(ZoneCommands(mark).empty());
    EXPECT_TRUE(SentSinceSettled(mark, CMediaTab::kMsgAllZonesOff).empty());
    EXPECT_NE(Zone(kKitchen)->GetCurrentSource(), nullptr);

    // Held on: all zones off once at 2.5 s; the later release only fades the popup.
    mark = Mark();
    Press(off);
    Idle(2600);
    Fence();
    ASSERT_NE(bar->GetAllZonesPopup(), nullptr);
    EXPECT_TRUE(bar->GetAllZonesPopup()->IsFading());
    Release(off);
    Animated([&] { Idle(700); });
    Fence();  // the link hears from the controller while the clock runs on
    std::vector<WireRecord> allOff;
    Settle();
    const std::vector<WireRecord> all = controller.Received();
    for (std::size_t i = mark; i < all.size(); ++i)
        if (all[i].messageId == CMediaTab::kMsgAllZonesOff) allOff.push_back(all[i]);
    ASSERT_EQ(allOff.size(), 1u);
    EXPECT_EQ(allOff[0].senderId, 0);
    EXPECT_TRUE(ZoneCommands(mark).empty());
    EXPECT_EQ(bar->GetAllZonesPopup(), nullptr);

    // A short press turns this zone off and shows its sources, none selected.
    mark = Mark();
    Press(off);
    Idle(300);
    Release(off);
    EXPECT_EQ(ZoneCommands(mark), (std::vector<Ints>{{kKitchen, 5051, 0, 0}}));
    CMediaSourcePage* sources = bar->GetSourcePage();
    ASSERT_NE(sources, nullptr);
    EXPECT_TRUE(bar->GetSourceButton()->IsSelected());
    for (int i = 0; i < sources->GetSourceButtonCount(); ++i) EXPECT_FALSE(sources->GetSourceButton(i)->IsSelected()) << i;
    EXPECT_FALSE(page->GetContentWindow()->IsShown());
    EXPECT_TRUE(SentSinceSettled(mark, CMediaTab::kMsgAllZonesOff).empty());
}

TEST_F(MediaPageTest, SourceAndSettingsPagesSlideOverTheContentAndBack) {
    CMediaPage* page = Open();
    ASSERT_NE(page, nullptr);
    CMediaSideBar* bar = page->GetSideBar();
    ASSERT_NE(bar->GetSettingsButton(), nullptr);
    const struct {
        CFlatButton* button;
        std::function<CQMWindow*()> shown;
    } pages[] = {
        {bar->GetSourceButton(), [bar] { return bar->GetSourcePage(); }},
        {bar->GetSettingsButton(), [bar] { return bar->GetSettingsPage(); }},
    };
    for (const auto& p : pages) {
        Tap(p.button);
        ASSERT_NE(p.shown(), nullptr);
        EXPECT_EQ(p.shown()->GetParent(), page);
        EXPECT_TRUE(p.button->IsSelected());
        EXPECT_FALSE(page->GetContentWindow()->IsShown());
        // Beside the bar, inset by the theme's margin.
        EXPECT_EQ(p.shown()->GetWidth(), page->GetWidth() - CMediaPage::kSideBarWidth);
        Tap(p.button);
        EXPECT_EQ(p.shown(), nullptr);
        EXPECT_FALSE(p.button->IsSelected());
        EXPECT_TRUE(page->GetContentWindow()->IsShown());
    }

    // Without a source the source page comes back with the page's activation, at the next idle
    // pass, and goes with its deactivation.
    PushSource(32767, 0, 11);
    ASSERT_NE(bar->GetSourcePage(), nullptr);
    page->SetActive(0);
    EXPECT_EQ(bar->GetSourcePage(), nullptr);
    page->SetActive(1);
    EXPECT_EQ(bar->GetSourcePage(), nullptr);
    Animated([&] { Idle(20); });
    EXPECT_NE(bar->GetSourcePage(), nullptr);
}

TEST_F(MediaPageTest, TheVolumePopupGoesWhenTheMainWindowClosesItOrThePageIsLeft) {
    CMediaPage* page = Open();
    ASSERT_NE(page, nullptr);
    page->ShowVolumePopup(CMediaPage::kPopupCover, nullptr);
    CInfoPopup* popup = page->GetPopup();
    ASSERT_NE(popup, nullptr);
    page->ShowVolumePopup(CMediaPage::kPopupCover, nullptr);
    EXPECT_EQ(page->GetPopup(), popup);  // the same kind keeps its popup
    wnd->ClosePopup(0);
    EXPECT_EQ(page->GetPopup(), nullptr);

    page->ShowVolumePopup(CMediaPage::kPopupCover, nullptr);
    ASSERT_NE(page->GetPopup(), nullptr);
    EXPECT_EQ(page->OnLeave(), 1);
    EXPECT_EQ(page->GetPopup(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);

    // A ramp of a zone without a source is refused and shows nothing.
    PushSource(32767, 0, 12);
    const std::size_t mark = Mark();
    page->GetSideBar()->SendCommand(CMediaSideBar::kCmdUpPress);
    EXPECT_EQ(page->GetPopup(), nullptr);
    EXPECT_TRUE(ZoneCommands(mark).empty());
}

}  // namespace
