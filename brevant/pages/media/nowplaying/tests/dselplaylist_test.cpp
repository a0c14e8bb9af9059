#include "brevant/pages/media/nowplaying/dselplaylist.h"

#include <gtest/gtest.h>

#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/playlistlist.h"
#include "brevant/pages/media/nowplaying/playlistpage.h"
#include "brevant/pages/media/kit/tests/nowplayingfixture.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/qmmsg.h"

namespace {

using nowplayingtest::Tap;
using qmtest::WireRecord;

class SavePlaylistTest : public nowplayingtest::NowPlayingTest {
protected:
    CSelectPlaylistPopup* MakePopup() {
        CQMRect rect = wnd->GetScreenRect();
        rect.CenterDownTo(550, 400);
        auto* made = new CSelectPlaylistPopup(wnd, rect, zone.get());
        wnd->SetPopup(std::unique_ptr<CPopupWnd>(made));
        popup = made;
        return made;
    }
    // The saves (4360) sent since the mark, as their bytes.
    std::vector<std::vector<std::uint8_t>> Saves(std::size_t mark) {
        SentInts(4360, mark);
        std::vector<std::vector<std::uint8_t>> saves;
        const std::vector<WireRecord> all = controller.Received();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].messageId == 4360) saves.push_back(all[i].data);
        return saves;
    }
    // The name goes as UTF-16, as the entry field and the empty name hold it.
    std::vector<std::uint8_t> Save(int id, const char* name) {
        CQMString text(name);
        text.ToWide();
        CQMMSG record(0, 4360);
        record.PutInt(zone->GetZoneID());
        record.PutInt(id);
        record.PutString(text);
        return WireRecord::From(record).data;
    }
    // The popup closes itself at its next idle pass, with the closing animation.
    void ExpectClosesAtIdle() {
        ASSERT_TRUE(popup->IsClosing());
        int result = 0;
        Animated([&] { result = popup->OnIdle(0); });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    }

    CSelectPlaylistPopup* popup = nullptr;
};

TEST_F(SavePlaylistTest, ChosenPlaylistIsSavedWithAnEmptyName) {
    MakePopup()->Load();
    CPlaylistList* list = popup->GetList();
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_TRUE(list->IsShown());
    EXPECT_FALSE(popup->GetSaveButton()->IsEnabled());
    std::size_t mark = Mark();
    popup->SendCommand(CSelectPlaylistPopup::kSaveButton);
    EXPECT_TRUE(Saves(mark).empty()) << "no row was tapped";
    PaintAll();
    // A row saves only once its answer is in: until then it has no id.
    ASSERT_TRUE(PumpUntil([&] { return static_cast<CLBAudioItem*>(list->GetItemAt(1))->IsLoaded(); }));
    const CQMRect row = list->GetItemRectAt(1);
    Tap(list, row.x + row.width / 2, row.y + row.height / 2);
    popup->OnIdle(0);  // the list tells of the tap from its idle pass
    ASSERT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_TRUE(popup->GetSaveButton()->IsEnabled());
    const int id = static_cast<CLBAudioItem*>(list->GetItemAt(1))->GetEntryID();
    mark = Mark();
    popup->SendCommand(CSelectPlaylistPopup::kSaveButton);
    EXPECT_EQ(Saves(mark), (std::vector<std::vector<std::uint8_t>>{Save(id, "")}));
    ExpectClosesAtIdle();
}

TEST_F(SavePlaylistTest, NewPlaylistIsNamedOnTheKeyboardEvenEmpty) {
    MakePopup()->Load();
    Animated([&] { popup->SendCommand(CSelectPlaylistPopup::kCreateNew); });
    EXPECT_EQ(popup->GetScreenRect(), CQMRect(0, 480 / 2 - 165, 800, 330));
    CEntryFieldWnd* entry = popup->GetEntryField();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsActive());
    for (char c : std::string("Road")) entry->OnChar(c);
    std::size_t mark = Mark();
    entry->OnChar(CEntryFieldWnd::kCharEnter);
    EXPECT_EQ(Saves(mark), (std::vector<std::vector<std::uint8_t>>{Save(32767, "Road")}));
    ExpectClosesAtIdle();

    MakePopup()->Load();
    Animated([&] { popup->SendCommand(CSelectPlaylistPopup::kCreateNew); });
    entry = popup->GetEntryField();
    entry->OnChar(CEntryFieldWnd::kCharBackspace);
    mark = Mark();
    entry->OnChar(CEntryFieldWnd::kCharEnter);
    EXPECT_EQ(Saves(mark), (std::vector<std::vector<std::uint8_t>>{Save(32767, "")}));
}

TEST_F(SavePlaylistTest, PlaylistsThatNeverComeLeaveTheListEmptyAndCreatingStillWorks) {
    library.SetListAnswers(false);
    MakePopup();
    const std::uint32_t start = platform::TickCount();
    Animated([&] { popup->Load(); }, 100);
    EXPECT_GE(platform::TickCount() - start, 5000u);
    EXPECT_EQ(popup->GetList()->GetCount(), 0);
    EXPECT_TRUE(popup->GetList()->IsShown());
    Animated([&] { popup->SendCommand(CSelectPlaylistPopup::kCreateNew); });
    EXPECT_NE(popup->GetEntryField(), nullptr);
}

TEST_F(SavePlaylistTest, CloseButtonClosesWithoutARecord) {
    MakePopup()->Load();
    const std::size_t mark = Mark();
    popup->SendCommand(CSelectPlaylistPopup::kCloseButton);
    popup->SendCommand(CSelectPlaylistPopup::kEntryDone);
    EXPECT_TRUE(Saves(mark).empty()) << "the field's notice without an entry face is only reported";
    ExpectClosesAtIdle();
}

TEST_F(SavePlaylistTest, PageSaveButtonOpensThePopupLoaded) {
    auto* playlist = MakeNowPlaying<CPlaylistPage>(2);
    CQMPushButton* options = playlist->GetOptionsButton();
    ASSERT_NE(options, nullptr);
    Animated([&] {
        options->SetSelected(1, 0, 0);
        playlist->SendCommand(CPlaylistPage::kOptions);
    });
    ASSERT_NE(playlist->GetBarButton(CPlaylistPage::kSave), nullptr);
    Animated([&] { playlist->SendCommand(CPlaylistPage::kSave); });
    auto* opened = dynamic_cast<CSelectPlaylistPopup*>(wnd->GetPopupContent());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetList()->GetCount(), 3);
    EXPECT_EQ(opened->GetScreenRect(), CQMRect(125, 40, 550, 400));
}

}  // namespace
