/*
 * Checks the library area of the media page: the menu with its strip of entries and their pages,
 * and the window around it that swaps the menu for a waiting label. The tests push a zone state
 * through the controller and wait until the zone holds it, then look at the entries, the current
 * page and the pixels on the screen. SolidMenu replaces the real pages with plain colours, so that
 * a slide can be followed by looking at two points. The menu reads the zone and the view mask when
 * it is made, so both have to be set before.
 */
#include "brevant/pages/media/library/librarymenu.h"

#include "brevant/pages/media/services/audioservicewnd.h"
#include "brevant/pages/media/library/librarywnd.h"
#include "brevant/pages/media/kit/menupagebase.h"
#include "brevant/pages/media/library/mylibrarypage.h"
#include "brevant/pages/media/nowplaying/playlistpage.h"
#include "brevant/pages/media/kit/tests/libraryareafixture.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/textlabel.h"

namespace {

using zonerecords::BrowseEntry;

const CQMRect kMenuRect(0, 0, 700, 480);

// A page of one colour that counts the taps on its entry while it shows.
class SolidMenuPage : public CMenuPageBase {
public:
    SolidMenuPage(CQMWindow* parent, const CQMRect& rect, COLORREF colour) : CMenuPageBase(parent, rect), colour(colour) {
        // Counted over all pages, so a test can see whether a page is kept, made twice or deleted
        // with its menu.
        ++live;
    }
    ~SolidMenuPage() override { --live; }
    void Draw(CQMDC* dc) override { dc->FillRect(colour, 0, 0, m_width, m_height); }
    void OnReselect() override { ++reselects; }
    COLORREF colour;
    int reselects = 0;
    static inline int live = 0;
};

// A menu whose every entry has a page of its own colour.
class SolidMenu : public CLibraryMenu {
public:
    using CLibraryMenu::CLibraryMenu;
    // Entry 0's page is made while the base constructor runs, when this override is not yet in
    // force. That page is therefore no SolidMenuPage and is missing from both counts.
    CMenuPageBase* CreatePage(const CLibraryMenuItem& entry) override {
        ++made;
        CQMRect rect = GetPanel()->GetContentPanel()->GetClientRect();
        rect.Inset(1, 1);
        // The entry is found by its address, so it must be one of this menu's own. Its index gives
        // the colour: entries 1, 2 and 3 get 60, 120 and 180 as their red part.
        int i = 0;
        while (GetEntry(i) != &entry) ++i;
        return new SolidMenuPage(GetPanel()->GetContentPanel(), rect, RGB(60 * i, 200, 0));
    }
    int made = 0;
};

class LibraryMenuTest : public libraryarea::LibraryAreaTest {
protected:
    void TearDown() override {
        // The mask is static and outlives the test, so it goes back to every view for the next
        // one.
        CAudioZoneData::SetLibraryViewMask(0x1F);
        LibraryAreaTest::TearDown();
    }
    // The zone's source word and browse views as the controller pushes them.
    void PushState(std::int32_t word, const std::vector<BrowseEntry>& browse) {
        responder.Push(zonerecords::ZoneState(0, librarytest::kSource, word, 0, browse, 4004));
        // The wait ends on the source word and the number of views; their names and ids are not
        // compared.
        ASSERT_TRUE(PumpUntil([&] {
            return zone->GetSourceWord() == word && zone->GetBrowseList()->GetCount() == static_cast<int>(browse.size());
        }));
    }
    template <class Menu>
    Menu* AddMenu() {
        // The menu takes its entries from the zone and the mask as they are now, so PushState and
        // SetLibraryViewMask come first.
        auto* menu = new Menu(page, kMenuRect, zone.get());
        page->AddChild(menu);
        return menu;
    }
    static std::vector<std::u16string> Names(const CLibraryMenu* menu) {
        std::vector<std::u16string> names;
        for (int i = 0; i < menu->GetEntryCount(); ++i) {
            CQMString name = menu->GetEntry(i)->name;
            names.emplace_back(static_cast<const char16_t*>(name));
        }
        return names;
    }
    static std::vector<int> Kinds(const CLibraryMenu* menu) {
        std::vector<int> kinds;
        for (int i = 0; i < menu->GetEntryCount(); ++i) kinds.push_back(menu->GetEntry(i)->kind);
        return kinds;
    }
    // The colour at the top and at the bottom of the content area now.
    std::pair<std::uint16_t, std::uint16_t> ContentEnds(CLibraryMenu* menu) {
        const CQMRect area = menu->GetPanel()->GetContentPanel()->GetScreenRect();
        const int x = area.x + area.width / 2;
        return {ScreenAt(x, area.y + 8), ScreenAt(x, area.y + area.height - 8)};
    }
};

TEST_F(LibraryMenuTest, TheEntriesAreNowPlayingThenTheOfferedViewsOrMyLibraryAndTheSourcesBrowseViews) {
    // The mask's bits are also the entries' kinds: 1, 2, 4 and 16. Bit 8 in 0x1F brings no entry.
    // As soon as the source has browse views, one "My Library" entry of kind 101 stands in for the
    // offered views, and the browse views follow with kind -1.
    const struct Case {
        const char* name;
        int mask;
        std::vector<BrowseEntry> browse;
        std::vector<std::u16string> names;
        std::vector<int> kinds;
    } cases[] = {
        {"albums and playlists", 2 | 16, {}, {u"Now Playing", u"Albums", u"Playlists"}, {100, 2, 16}},
        {"every view", 0x1F, {}, {u"Now Playing", u"Artists", u"Albums", u"Tracks", u"Playlists"}, {100, 1, 2, 4, 16}},
        {"no view", 0, {}, {u"Now Playing"}, {100}},
        {"browse views", 2 | 16,
         {{40, "Radio", 1, "R\\RADIO", "radio"}, {41, "", 2, "", ""}},
         {u"Now Playing", u"My Library", u"Radio", u""},
         {100, 101, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAudioZoneData::SetLibraryViewMask(c.mask);
        PushState(3000, c.browse);
        auto* menu = AddMenu<CLibraryMenu>();
        EXPECT_EQ(Names(menu), c.names);
        EXPECT_EQ(Kinds(menu), c.kinds);
        EXPECT_EQ(menu->GetCurrentIndex(), 0);
        EXPECT_NE(dynamic_cast<CPlaylistPage*>(menu->GetCurrentPage()), nullptr);  // "Now Playing" shows at once
        CScrollStrip* strip = menu->GetPanel()->GetStrip();
        ASSERT_EQ(strip->GetButtonCount(), menu->GetEntryCount());
        for (int i = 0; i < menu->GetEntryCount(); ++i) {
            const CLibraryMenuItem* entry = menu->GetEntry(i);
            // Command ids count from 5001, so entry 0 answers to 5001 and entry 3 to 5004.
            EXPECT_EQ(strip->GetButton(i)->GetCommandId(), 5001 + i);
            if (!entry->icon.IsEmpty()) {
                EXPECT_EQ(strip->GetButton(i)->GetLayoutCode(), entry->browseView ? 37 : 54);
            }
            EXPECT_TRUE(strip->GetButton(i)->GetIconName() == entry->icon);
            // What follows concerns browse views only.
            if (entry->kind != -1) continue;
            // The menu's own copy of the controller's view, with its name and icon as given.
            ASSERT_NE(entry->browseView, nullptr);
            // "Now Playing" and "My Library" come before the browse views, so entry 2 is the
            // zone's view 0.
            const CAudioBrowseEntry* given = zone->GetBrowseList()->GetEntry(i - 2);
            // A different address with the same content: the menu does not point into the zone's
            // list, which a later push may change.
            EXPECT_NE(entry->browseView, given);
            EXPECT_EQ(entry->browseView->id, given->id);
            EXPECT_TRUE(entry->icon == given->iconName);
        }
        EXPECT_TRUE(menu->GetEntry(0)->icon == "MAIN\\96PT\\MEDIALIB\\NOWPLAYING");
        // The strip runs down the left side.
        EXPECT_EQ(strip->GetWidth(), CLibraryMenu::kStripSize);
        EXPECT_EQ(strip->GetTop(), 0);
        // The menu leaves the page before it is deleted, and the next case starts with a page that
        // holds none.
        page->RemoveChild(menu);
        delete menu;
    }
}

TEST_F(LibraryMenuTest, PagesAreMadeOnFirstUseKeptAndSlidTowardsTheChosenEntry) {
    auto* menu = AddMenu<SolidMenu>();
    // The steps below go up to command 5004, the fourth entry.
    ASSERT_GE(menu->GetEntryCount(), 4);
    ShowTree();
    Animated([&] { menu->SendCommand(5002); });  // from the "Now Playing" page made with the menu
    auto* first = dynamic_cast<SolidMenuPage*>(menu->GetCurrentPage());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(menu->GetCurrentIndex(), 1);
    EXPECT_EQ(first->GetParent(), menu->GetPanel()->GetContentPanel());
    ShowTree();
    const CQMRect inner = menu->GetPanel()->GetContentPanel()->GetClientRect();
    EXPECT_EQ(first->GetLeft(), 1);
    // One pixel of margin on the left and one on the right.
    EXPECT_EQ(first->GetWidth(), inner.width - 2);

    // The direction follows the index: from entry 1 to 3 the new page rises from below, and from 3
    // to 2 it comes down from above.
    const struct Step {
        int command, index;
        bool upwards;  // the new page comes from below
    } steps[] = {{5004, 3, true}, {5003, 2, false}, {5002, 1, false}, {5004, 3, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        CMenuPageBase* before = menu->GetCurrentPage();
        // From here on the current page is a SolidMenuPage, because the first command has already
        // left the "Now Playing" page.
        const std::uint16_t oldColour = ToRGB565(static_cast<SolidMenuPage*>(before)->colour);
        bool split = false;
        Animated([&] { menu->SendCommand(s.command); }, 25, [&] {
            const auto [top, bottom] = ContentEnds(menu);
            const std::uint16_t shown = ToRGB565(static_cast<SolidMenuPage*>(menu->GetCurrentPage())->colour);
            // In the middle of a slide both pages are visible: moving upwards, the old colour is
            // still at the top while the new one has reached the bottom.
            if (s.upwards ? top == oldColour && bottom == shown : top == shown && bottom == oldColour) split = true;
        });
        EXPECT_TRUE(split);
        CMenuPageBase* now = menu->GetCurrentPage();
        EXPECT_EQ(menu->GetCurrentIndex(), s.index);
        EXPECT_EQ(now->GetParent(), menu->GetPanel()->GetContentPanel());
        EXPECT_FALSE(before->IsShown());
        // The slide moves the old page away, so its position has to be put back for the next time
        // it is shown.
        EXPECT_EQ(before->GetTop(), now->GetTop());
        // The old page is taken out of the content panel but not deleted, as the count of live
        // pages shows further down.
        for (CQMWindow* c = menu->GetPanel()->GetContentPanel()->GetFirstChild(); c; c = c->GetNextSibling())
            EXPECT_NE(c, before);
        EXPECT_TRUE(wnd->HasDirtyRegion());
    }
    // Five commands in all, but entries visited again get the page they already had.
    EXPECT_EQ(menu->made, 3);  // entries 2, 3 and 4, each once
    EXPECT_EQ(SolidMenuPage::live, 3);

    // The shown entry again: its page hears of it and nothing moves.
    ShowTree();
    // A copy of the whole menu's pixels, to prove that choosing the shown entry again starts no
    // slide.
    const std::vector<std::uint16_t> screen = ScreenRect(menu->GetScreenRect());
    auto* shown = static_cast<SolidMenuPage*>(menu->GetCurrentPage());
    menu->SendCommand(5004);
    EXPECT_EQ(shown->reselects, 1);
    EXPECT_EQ(menu->GetCurrentPage(), shown);
    EXPECT_EQ(ScreenRect(menu->GetScreenRect()), screen);

    // Commands outside the entries travel on.
    for (int command : {5000, 5101, 1234}) menu->SendCommand(command);
    // They arrive at the page in the order they were sent, and none of the entries' own commands
    // is among them.
    EXPECT_EQ(page->commands, (std::vector<int>{5000, 5101, 1234}));
    EXPECT_EQ(menu->GetCurrentPage(), shown);
    page->RemoveChild(menu);
    delete menu;
    // Two of the three pages were no longer children of the panel, so the menu itself has to
    // delete them.
    EXPECT_EQ(SolidMenuPage::live, 0);
}

TEST_F(LibraryMenuTest, EachEntryMakesThePageOfItsKind) {
    PushState(3000, {{40, "Radio", 1, "", ""}});
    auto* menu = AddMenu<CLibraryMenu>();
    // An index before the first or after the last entry gives null and makes no page.
    EXPECT_EQ(menu->GetPage(-1), nullptr);
    EXPECT_EQ(menu->GetPage(menu->GetEntryCount()), nullptr);
    EXPECT_NE(dynamic_cast<CPlaylistPage*>(menu->GetPage(0)), nullptr);
    menu->SelectEntry(5002, 0);
    auto* library = dynamic_cast<CMyLibraryPage*>(menu->GetCurrentPage());
    ASSERT_NE(library, nullptr);
    // Asking by index returns the page that the selection has already made, not a second one.
    EXPECT_EQ(menu->GetPage(1), library);
    menu->SelectEntry(5003, 0);
    EXPECT_EQ(menu->GetCurrentIndex(), 2);
    EXPECT_NE(dynamic_cast<CAudioServiceWnd*>(menu->GetCurrentPage()), nullptr);
}

class LibraryWndTest : public LibraryMenuTest {
protected:
    // The area is kept in a member so that TearDown can remove it even when a test ends early.
    CLibraryWnd* AddArea(CAudioZoneData* z) {
        area = new CLibraryWnd(page, kMenuRect, z);
        page->AddChild(area);
        return area;
    }
    void TearDown() override {
        // The area goes before the base class clears up, while the page it has to leave still
        // exists.
        if (area) {
            page->RemoveChild(area);
            delete area;
        }
        LibraryMenuTest::TearDown();
    }
    CLibraryWnd* area = nullptr;
};

TEST_F(LibraryWndTest, TheAreaWaitsInWordsWhileTheSourceIsNotReadyAndCrossFadesOnScreen) {
    AddArea(zone.get());
    EXPECT_EQ(area->IsAvailable(), 1);
    ASSERT_NE(area->GetMenu(), nullptr);
    EXPECT_EQ(area->GetWaitingLabel(), nullptr);
    ShowTree();
    // 3002 means waiting. 3001 counts as ready even with the flag 0x100000 added, so the word
    // cannot be compared as a whole without regard to its flags. The last 3002 repeats the change
    // after the menu has been built anew.
    for (std::int32_t word : {3002, 3001 | 0x100000, 3002}) {
        SCOPED_TRACE(word);
        const bool waiting = word == 3002;
        // Rows through the strip, the label and the page.
        auto rows = [&] {
            std::vector<std::uint16_t> pixels;
            for (int y : {20, 235, 240, 245}) {
                std::vector<std::uint16_t> row = ScreenRect({0, y, kMenuRect.width, 1});
                pixels.insert(pixels.end(), row.begin(), row.end());
            }
            return pixels;
        };
        const std::vector<std::uint16_t> before = rows();
        std::vector<std::vector<std::uint16_t>> frames;
        // The state is pushed inside Animated, so that the frames of the change are caught from
        // its start.
        Animated([&] { PushState(word, {}); }, 25, [&] { frames.push_back(rows()); });
        const std::vector<std::uint16_t> after = rows();
        // Some frame shows a pixel that is neither the old picture nor the new one: a fade.
        bool blended = false;
        // Only pixels that differ between the old and the new picture count, since one that stays
        // the same says nothing about a fade. The first blended pixel ends the search.
        for (const auto& frame : frames)
            for (std::size_t i = 0; i < frame.size() && !blended; ++i)
                blended = before[i] != after[i] && frame[i] != before[i] && frame[i] != after[i];
        EXPECT_EQ(area->IsAvailable(), waiting ? 0 : 1);
        EXPECT_EQ(area->GetMenu() == nullptr, waiting);
        EXPECT_EQ(area->GetWaitingLabel() != nullptr, waiting);
        if (waiting) {
            EXPECT_TRUE(area->GetWaitingLabel()->GetText() == "Waiting For Media");
            EXPECT_EQ(area->GetWaitingLabel()->GetTextFormat(), 18);
        }
        EXPECT_TRUE(blended);
        // The finished screen has to match a fresh drawing of the windows, so nothing of the fade
        // may remain.
        std::unique_ptr<CDIBDC> tree = TreeAt(kMenuRect);
        ExpectScreen("area after the change", kMenuRect, *tree);
    }
    // Off the screen the change is made without a picture.
    area->Show(0, 1);
    PushState(3000, {});
    EXPECT_NE(area->GetMenu(), nullptr);
}

TEST_F(LibraryWndTest, AListNoticeRebuildsTheMenuFromTheZonesBrowseViewsWhileItShows) {
    AddArea(zone.get());
    area->Show(0, 1);  // changes without pictures
    // Moves away from entry 0. A rebuilt menu starts at entry 0 again, so the index tells whether
    // a rebuild took place.
    area->GetMenu()->SelectEntry(5002, 0);
    PushState(3000, {{40, "Radio", 1, "", ""}});
    EXPECT_EQ(area->GetMenu()->GetCurrentIndex(), 1);  // a state alone rebuilds nothing
    responder.Push(zonerecords::Ints(0, 4001, {32767}));
    ASSERT_TRUE(PumpUntil([&] { return area->GetMenu()->GetCurrentIndex() == 0; }));
    EXPECT_EQ(Names(area->GetMenu()), (std::vector<std::u16string>{u"Now Playing", u"My Library", u"Radio"}));
    // Waiting, a list notice changes nothing.
    PushState(3002, {});
    // While waiting there is no menu to rebuild, and the call must not make one. It returns 1, as
    // it does for a volume change, where the next test gets 0 for notices that include the source
    // word.
    EXPECT_EQ(area->NotifyState(3, CAudioZoneData::ZoneListChangeNotice), 1);
    EXPECT_EQ(area->GetMenu(), nullptr);
    EXPECT_EQ(area->NotifyState(3, CAudioZoneData::ZoneVolumeChanged), 1);
}

TEST_F(LibraryWndTest, ANoticeWithBothBitsThatFlipsTheAvailabilityOnlyChangesIt) {
    AddArea(zone.get());
    area->Show(0, 1);
    // The zone changes while the area does not listen; then one notice names both changes.
    zone->RemoveSink(area);
    PushState(3002, {});
    zone->AddSink(area);
    const int both = CAudioZoneData::ZoneSourceWordChanged | CAudioZoneData::ZoneListChangeNotice;
    EXPECT_EQ(area->NotifyState(3, both), 0);
    EXPECT_EQ(area->GetMenu(), nullptr);
    EXPECT_NE(area->GetWaitingLabel(), nullptr);
    zone->RemoveSink(area);
    PushState(3000, {{40, "Radio", 1, "", ""}, {41, "Podcasts", 1, "", ""}});
    zone->AddSink(area);
    EXPECT_EQ(area->NotifyState(3, both), 0);
    ASSERT_NE(area->GetMenu(), nullptr);
    EXPECT_EQ(area->GetWaitingLabel(), nullptr);
    // The flip has already built the menu from the new browse views: "Now Playing", "My Library",
    // "Radio" and "Podcasts". A second rebuild for the list bit is not needed.
    EXPECT_EQ(area->GetMenu()->GetEntryCount(), 4);
    // Both bits without a flip: the list part rebuilds.
    area->GetMenu()->SelectEntry(5002, 0);
    // The word is still 3000, so the availability stays as it is and the list bit alone brings the
    // menu back to entry 0.
    EXPECT_EQ(area->NotifyState(3, both), 0);
    EXPECT_EQ(area->GetMenu()->GetCurrentIndex(), 0);
}

TEST_F(LibraryWndTest, AZoneBeforeItsFirstStateCountsAsReady) {
    CAudioZoneData fresh(9, CQMString("Den"), 32767, 0x30001);
    // No state has been pushed to this zone, so its source word is still the "none" value, which
    // must not be taken for waiting.
    ASSERT_EQ(fresh.GetSourceWord(), CAudioZoneData::kNone);
    AddArea(&fresh);
    EXPECT_NE(area->GetMenu(), nullptr);
    // The zone is a local object, so the area that uses it has to go first. The null pointer keeps
    // TearDown from deleting the area a second time.
    page->RemoveChild(area);
    delete area;
    area = nullptr;
}

}  // namespace
