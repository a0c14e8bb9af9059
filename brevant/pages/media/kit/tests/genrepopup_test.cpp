/*
 * Checks the popup that lists genres as toggles and starts random play, against a scripted
 * controller. The popup asks with 4350 and builds its toggles from the 4351 reply; Play Random
 * sends 4354, preceded by the selection in 4352 if it has changed, and closing sends a changed
 * selection too. Each test sets up the controller's answer before Open, because the request goes
 * out as the popup opens.
 */
#include "brevant/pages/media/kit/genrepopup.h"
#include "brevant/pages/media/kit/tests/musicpagefixture.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/qmmsg.h"

namespace musicpagetest {
namespace {

// Both numbers travel as 16-bit values in the reply, in this order and before the name.
struct Genre {
    int selected;
    int id;
    std::string name;
};

class GenrePopupTest : public MusicPageTest {
protected:
    // The controller answers 4350 with these genres (and a count that may claim more).
    void Genres(std::vector<Genre> genres, int count = -1) {
        // The handler runs later, when the request arrives, so it captures the list and the count
        // by value. A negative count stands for the real number of genres.
        controller.OnRequest(4350, [genres, count](const qmtest::WireRecord& asked) {
            // The reply is addressed to whoever asked, which is how it finds its way to the popup.
            CQMMSG reply(asked.senderId, 4351);
            reply.PutInt(count < 0 ? static_cast<int>(genres.size()) : count);
            for (const Genre& g : genres) {
                reply.PutShort(static_cast<std::int16_t>(g.selected));
                reply.PutShort(static_cast<std::int16_t>(g.id));
                reply.PutString(CQMString(g.name.c_str()));
            }
            return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
        });
    }
    CGenrePopup* Open(int height = 480) {
        // The mark is taken before the popup exists, so that records sent while it opens count as
        // new.
        mark = Mark();
        popup = new CGenrePopup(page, {0, 0, 700, height}, kZone);
        page->AddChild(popup);
        popup->Show(1, 1);
        return popup;
    }
    void Close() {
        // The popup is taken out of the page before it is deleted, so the page keeps no pointer to
        // it. A changed selection goes out in the course of closing.
        page->RemoveChild(popup);
        delete popup;
        popup = nullptr;
    }
    // The 4352 records after the mark: N, then N pairs of selected and id.
    std::vector<std::vector<int>> Selections() {
        std::vector<std::vector<int>> found;
        for (const qmtest::WireRecord& record : controller.Received()) {
            if (record.messageId != 4352) continue;
            EXPECT_EQ(record.senderId, 0);
            CQMMSG copy(0, 4352);
            copy.PutData(record.data.data(), static_cast<int>(record.data.size()));
            copy.ResetRead();
            // The count is an int and the rest are shorts, read until none is left; a record of 12
            // genres gives 1 + 24 = 25 values.
            std::vector<int> values{copy.X_GetInt()};
            std::int16_t v = 0;
            while (copy.GetShort(&v)) values.push_back(v);
            found.push_back(values);
        }
        return found;
    }
    CGenrePopup* popup = nullptr;
    std::size_t mark = 0;
};

TEST(GenreGrid, TheGridHasOneColumnUntilRowsGetTooLowAndRowsOfFiftyPixelsForFewGenres) {
    // 12 genres in 500 get 41 pixels each in one column, but in 360 only 30, so they go to two
    // columns of 6. 30 genres in 200 would get 33 pixels in five columns, so they need six, with
    // rows of 40. For 3 in 500 the rows are not stretched: 500 / 50 gives 10, and 7 stay empty.
    struct Case {
        int count;
        int height;
        int columns;
        int rows;
    } cases[] = {{12, 500, 1, 12}, {12, 360, 2, 6}, {3, 500, 1, 10}, {30, 200, 6, 5}, {1, 30, 1, 1}};
    for (const Case& c : cases) {
        int columns = 0;
        int rows = 0;
        CGenrePopup::GridShape(c.count, c.height, &columns, &rows);
        EXPECT_EQ(columns, c.columns) << c.count << " in " << c.height;
        EXPECT_EQ(rows, c.rows) << c.count << " in " << c.height;
    }
}

TEST_F(GenrePopupTest, OneToggleForEachGenreFilledDownTheColumnsAndTheSelectionSentWhenItChanged) {
    std::vector<Genre> genres;
    for (int i = 0; i < 12; ++i) genres.push_back({i % 2, 20 + i, "Genre " + std::to_string(i)});
    Genres(genres);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return popup->GetGenreCount() == 12; }));
    const std::vector<qmtest::WireRecord> all = controller.Received();
    const auto asked = std::find_if(all.begin(), all.end(), [](const qmtest::WireRecord& r) { return r.messageId == 4350; });
    ASSERT_NE(asked, all.end());
    EXPECT_EQ(asked->senderId, popup->ID());
    int columns = 0;
    int rows = 0;
    CGenrePopup::GridShape(12, popup->GetGridArea().height, &columns, &rows);
    // With a single column the order of filling could not be told, so the test insists on more
    // than one.
    ASSERT_GT(columns, 1);
    const CQMRect area = popup->GetGridArea();
    for (int i = 0; i < 12; ++i) {
        CQMPushButton* button = popup->GetGenreButton(i);
        EXPECT_EQ(button->GetUserValue(), 20 + i);
        EXPECT_EQ(button->IsSelected() != 0, i % 2 == 1);
        // The genres run down a column before starting the next: with 6 rows, genre 7 is in column
        // 1, row 1.
        const CQMRect cell = area.CreateXSection(i / rows, columns, 2).CreateYSection(i % rows, rows, 2);
        EXPECT_EQ(button->GetRectIn(popup, button), cell) << i;
    }

    // Play Random without a change: only random play.
    popup->SendCommand(CGenrePopup::kPlayRandom);
    ASSERT_TRUE(Arrives(4354, mark, {kZone}));
    // A selection would have been sent ahead of the random play, so once 4354 has arrived its
    // absence is certain.
    EXPECT_TRUE(Selections().empty());
    // All On: every toggle on; Play Random sends the selection, then random play.
    popup->SendCommand(CGenrePopup::kAllOn);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(popup->GetGenreButton(i)->IsSelected());
    // One random play has already been received, so the wait below is for one more than that.
    const std::size_t plays = Received(4354, mark).size();
    popup->SendCommand(CGenrePopup::kPlayRandom);
    ASSERT_TRUE(PumpUntil([&] { return Received(4354, mark).size() == plays + 1; }));
    std::vector<int> allOn{12};
    for (int i = 0; i < 12; ++i) allOn.insert(allOn.end(), {1, 20 + i});
    ASSERT_EQ(Selections(), (std::vector<std::vector<int>>{allOn}));
    // 4352 came before 4354.
    const std::vector<qmtest::WireRecord> sent = controller.Received();
    // The search for 4354 starts at the selection, so the random play sent earlier cannot satisfy
    // it.
    const auto selection = std::find_if(sent.begin(), sent.end(), [](const qmtest::WireRecord& r) { return r.messageId == 4352; });
    EXPECT_TRUE(std::any_of(selection, sent.end(), [](const qmtest::WireRecord& r) { return r.messageId == 4354; }));
    // All Off, then closing sends the selection once more.
    popup->SendCommand(CGenrePopup::kAllOff);
    Close();
    // Genres that are off are listed as well, with 0: the record carries the whole selection, not
    // just what changed.
    std::vector<int> allOff{12};
    for (int i = 0; i < 12; ++i) allOff.insert(allOff.end(), {0, 20 + i});
    ASSERT_TRUE(PumpUntil([&] { return Selections().size() == 2; }));
    EXPECT_EQ(Selections().back(), allOff);
}

TEST_F(GenrePopupTest, ClosingWithoutAChangeSendsNothingAndFewGenresSitAtTheTopOfANarrowColumn) {
    Genres({{1, 5, "Jazz"}, {0, 6, "Pop"}, {1, 7, "Rock"}});
    Open(600);
    ASSERT_TRUE(PumpUntil([&] { return popup->GetGenreCount() == 3; }));
    const CQMRect area = popup->GetGridArea();
    // The row height comes from the whole area divided into 50-pixel rows, not from the three
    // genres, which take only the first three rows.
    const int rows = area.height / 50;
    // A single column is at most 300 pixels wide, even when the grid area is wider.
    const CQMRect column{area.x, area.y, std::min(area.width, 300), area.height};
    for (int i = 0; i < 3; ++i) {
        CQMPushButton* button = popup->GetGenreButton(i);
        EXPECT_EQ(button->GetRectIn(popup, button), column.CreateYSection(i, rows, 2)) << i;
        EXPECT_LE(button->GetWidth(), 300);
    }
    Close();
    Settle();
    EXPECT_TRUE(Selections().empty());
}

TEST_F(GenrePopupTest, WithoutTheGenresOnlyTheButtonRowAndPlayRandomSendsRandomPlayAlone) {
    // The request stays unanswered, so the popup never gets any toggles and only its fixed buttons
    // can be used.
    controller.Ignore(4350);
    Open();
    EXPECT_EQ(popup->GetGenreCount(), 0);
    for (int command : {CGenrePopup::kAllOn, CGenrePopup::kAllOff, CGenrePopup::kPlayRandom})
        EXPECT_NE(popup->GetButton(command), nullptr);
    auto* play = static_cast<CQMButton*>(popup->GetButton(CGenrePopup::kPlayRandom));
    EXPECT_EQ(play->GetIconName(), CQMString(u"MAIN\\96PT\\TRANSPORT\\PLAY"));
    EXPECT_EQ(play->GetLayoutCode(), 2);
    // With no toggles to switch, All On counts as no change, and Play Random sends no selection
    // ahead of the random play.
    popup->SendCommand(CGenrePopup::kAllOn);
    popup->SendCommand(CGenrePopup::kPlayRandom);
    ASSERT_TRUE(Arrives(4354, mark, {kZone}));
    Close();
    Settle();
    EXPECT_TRUE(Selections().empty());
}

TEST_F(GenrePopupTest, ACountBeyondTheRecordMakesNoMoreTogglesThanItHoldsAndStopsAtTheFirstBadGenre) {
    // The count claims a million genres while the record carries two; the toggles must be bounded
    // by the data that is really there.
    Genres({{1, 5, "Jazz"}, {0, 6, "Pop"}}, 1000000);
    Open();
    // Two genres, then bytes for none: the record holds at most two.
    ASSERT_TRUE(PumpUntil([&] { return popup->GetGenreCount() == 2; }));
    EXPECT_EQ(popup->GetGenreButton(1)->GetUserValue(), 6);
    int columns = 0;
    int rows = 0;
    CGenrePopup::GridShape(2, popup->GetGridArea().height, &columns, &rows);
    EXPECT_EQ(columns, 1);
}

}  // namespace
}  // namespace musicpagetest
