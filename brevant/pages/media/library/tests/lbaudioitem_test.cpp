/*
 * Checks how a list row fills itself from the controller's answer: a placeholder first, then the
 * columns, the ids and, in album rows, a decoded picture. The tests hold back the library's row
 * answers before they make a list, so that Answer can hand one chosen row a record built by Entry.
 * The row's sink id addresses both its request and the answer, and the list's in-flight count
 * shows how many rows are still owed something. That count falls with the text in artist rows, but
 * only after the decode in rows with art.
 */
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"

namespace librarytest {
namespace {

class RowTest : public LibraryTest {
protected:
    // Returns when the letter counts have made the rows. With row answers held, their texts are
    // still missing then, which is the state the tests start from.
    CArtistList* MakeArtists(int columns = 1) {
        auto* list = Place(new CArtistList(page, {0, 0, 400, 480}, zone.get(), 900, 901, 902, 0));
        list->SetColumns(columns);
        list->RequestAll();
        EXPECT_TRUE(PumpUntil([list] { return list->IsComplete() != 0; }));
        return list;
    }
    CAlbumList* MakeAlbums() {
        auto* list = Place(new CAlbumList(page, {0, 0, 400, 480}, zone.get(), 900, 901, 902, 0, 1));
        list->SetTextHeight(CAlbumList::kArtRowHeight);
        list->SetRowHeight(CAlbumList::kArtRowHeight);
        list->RequestAll();
        EXPECT_TRUE(PumpUntil([list] { return list->IsComplete() != 0; }));
        return list;
    }
    // An answer of the controller's to the row, delivered.
    void Answer(CLBAudioItem* row, const qmtest::WireRecord& record) {
        // The row's id changes once it is loaded or the list asks anew, so the address is filled
        // in at the moment of sending.
        qmtest::WireRecord addressed = record;
        addressed.senderId = row->ID();
        // A record to a sink of the test's behind it: once that arrived, the answer was handled.
        servertest::RecordingSink fence;
        server.AddSink(&fence);
        // Both records travel in one frame with the row's first, so the fence cannot be reached
        // before the row has had its answer.
        controller.SendNow(qmtest::Frame({addressed, servertest::Record(fence.ID(), 4780)}));
        EXPECT_TRUE(PumpUntil([&] { return !fence.messages.empty(); }));
        // The fence is a local object: the server must let go of it before it leaves scope.
        server.RemoveSink(&fence);
    }
    // Builds the fields in the order the row reads them: two ids, the value 9, the text, then the
    // art's size and bytes if there is art. An artSize of zero or more is written in place of the
    // real size while the bytes stay the same, so 5000 with eight bytes announces far more than
    // follows.
    static qmtest::WireRecord Entry(std::int32_t id, std::int32_t second, const std::string& text,
                                    const std::vector<std::uint8_t>* art = nullptr, int artSize = -1) {
        CQMMSG record(0, CLBAudioItem::kMsgRowReply);
        record.PutInt(id);
        record.PutInt(second);
        record.PutInt(9);
        record.PutString(CQMString(text.c_str()));
        if (art) {
            record.PutInt(artSize >= 0 ? artSize : static_cast<std::int32_t>(art->size()));
            record.PutData(art->data(), static_cast<int>(art->size()));
        }
        return qmtest::WireRecord::From(record);
    }
};

TEST_F(RowTest, LetterCountsMakeRowsGroupByGroupAndTheFirstScreenAsksAtOnce) {
    library.HoldRows(true);
    CArtistList* list = MakeArtists();
    ASSERT_EQ(list->GetCount(), 80);
    EXPECT_EQ(ColumnText(Row(list, 0), 0), u"-...");  // "10cc"
    EXPECT_EQ(ColumnText(Row(list, 1), 0), u"A...");
    // The fixture's library has one non-letter row, three under A, three under B, two under C and
    // one under D. That is ten rows, so row 10 is the first under Z.
    EXPECT_EQ(ColumnText(Row(list, 10), 0), u"Z...");
    // The 7 is a marker: for a column without text the row returns "-" and leaves the caller's
    // length alone.
    int length = 7;
    EXPECT_EQ(std::u16string(Row(list, 1)->GetColumnText(1, &length)), u"-");
    EXPECT_EQ(length, 7);
    ASSERT_TRUE(PumpUntil([this] { return library.Unanswered() == 17; }));
    const auto requests = library.RowRequestValues();
    const auto senders = library.RowSenders();
    for (int i = 0; i < 17; ++i) {
        // The fourth value is the row's index; the others are the same for the whole list.
        EXPECT_EQ(requests[i], (std::vector<std::int32_t>{1, 0, 0, i, kSource})) << i;
        // A row asks under its own sink id, not the list's, so the answer reaches it without a
        // search by index.
        EXPECT_EQ(senders[i], Row(list, i)->ID()) << i;
        EXPECT_NE(senders[i], list->ID());
    }
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    library.ReleaseRows();
    // Row 16 is the last of the seventeen that asked; rows further down have sent no request yet.
    ASSERT_TRUE(PumpUntil([&] { return Row(list, 16)->IsLoaded() != 0; }));
    EXPECT_EQ(ColumnText(Row(list, 0), 0), u"10cc");
    EXPECT_EQ(ColumnText(Row(list, 1), 0), u"ABBA");
    // A loaded row never asks again.
    const int asked = library.RowRequests();
    // The text is thrown away: reading and painting only give the loaded row a chance to ask
    // again.
    ColumnText(Row(list, 1), 0);
    PaintAll();
    EXPECT_EQ(list->GetInFlight(), 0);
    EXPECT_EQ(library.RowRequests(), asked);
}

TEST_F(RowTest, TabsSplitTheTextIntoTheListsColumnsAndTheRestStaysInTheLast) {
    library.HoldRows(true);
    CArtistList* list = MakeArtists(3);
    CLBAudioItem* row = Row(list, 1);
    // Four parts for three columns: the first two tabs split, and the third stays in the text as
    // an ordinary character.
    Answer(row, Entry(5, 6, "One\tTwo\tThree\tFour"));
    ASSERT_TRUE(row->IsLoaded());
    EXPECT_EQ(ColumnText(row, 0), u"One");
    EXPECT_EQ(ColumnText(row, 1), u"Two");
    EXPECT_EQ(ColumnText(row, 2), u"Three\tFour");
    EXPECT_EQ(row->GetEntryID(), 5);
    EXPECT_EQ(row->GetSecondID(), 6);
    EXPECT_EQ(row->GetValue(), 9);

    // Columns but the last are shortened to their width with dots; the full first one is kept.
    const int width = list->GetColumnWidth(0);  // 10 pixels a character
    // Five characters more than the column holds, so the text is too wide whatever the column's
    // width is. A width of 130 gives 18 characters, or 180 pixels.
    const std::string longFirst(static_cast<std::size_t>(width / 10 + 5), 'x');
    CLBAudioItem* other = Row(list, 2);
    Answer(other, Entry(1, 1, longFirst + "\tb"));
    const std::u16string shown = ColumnText(other, 0);
    EXPECT_EQ(shown.substr(shown.size() - 3), u"...");
    EXPECT_LE(static_cast<int>(shown.size()) * 10, width);
    EXPECT_EQ(other->GetFullText(), CQMString(longFirst.c_str()));
    EXPECT_EQ(row->GetFullText(), CQMString("One"));
}

TEST_F(RowTest, FittedTextGetsDotsWhenItIsAsWideAsTheWidthAndAnEmptyTextStaysEmpty) {
    library.HoldRows(true);
    CArtistList* list = MakeArtists();
    // Characters are 10 pixels wide here. "abcde" takes 50 of 50 and already gets dots, and
    // "abcdefgh" takes 80 of 60, so three letters and three dots remain.
    struct Case {
        std::string text;
        int width;
        std::u16string fitted;
    } cases[] = {
        {"abcd", 50, u"abcd"},       // narrower: as it is
        {"abcde", 50, u"ab..."},     // exactly as wide: dots, then shortened to fit
        {"abcdefgh", 60, u"abc..."},
        {"", 30, u""},
    };
    int i = 1;
    for (const Case& c : cases) {
        CLBAudioItem* row = Row(list, i++);
        Answer(row, Entry(1, 1, c.text));
        int length = -1;
        const char16_t* fitted = row->GetFittedText(c.width, &length);
        EXPECT_EQ(std::u16string(fitted, static_cast<std::size_t>(length)), c.fitted) << c.text;
        // Made once: a later call with another width gives the same.
        row->GetFittedText(c.width * 3, &length);
        // At three times 60 pixels all eight letters of "abcdefgh" would fit, so fitting it again
        // would give 8 instead of the kept 6.
        EXPECT_EQ(length, static_cast<int>(c.fitted.size()));
    }
}

TEST_F(RowTest, IdsAboveTheSixteenBitRangeAreReportedAndKeptInSixteenBits) {
    library.HoldRows(true);
    CArtistList* list = MakeArtists();
    CLBAudioItem* row = Row(list, 1);
    Answer(row, Entry(65535, 70000, "Big"));
    EXPECT_EQ(row->GetEntryID(), 65535);
    // Only the low sixteen bits survive: 70000 - 65536 = 4464.
    EXPECT_EQ(row->GetSecondID(), static_cast<std::uint16_t>(70000));
    EXPECT_EQ(ColumnText(row, 0), u"Big");
    // The expected texts contain fixed positions in the row's source, so they have to be adapted
    // when code moves there.
    EXPECT_TRUE(debug.Contains(u"A: lbaudioitem(line 382)"));
    EXPECT_TRUE(debug.Contains(u"A: lbaudioitem(line 383)"));
}

TEST_F(RowTest, WithoutArtTheTextAloneCompletesARowAndALaterEntryFindsNoSink) {
    library.HoldRows(true);
    CArtistList* list = MakeArtists();
    CLBAudioItem* row = Row(list, 1);
    // Taken before the answer, because the row gives up its sink once it is complete.
    const std::int16_t sink = row->ID();
    const int inFlight = list->GetInFlight();
    Answer(row, musiclibrary::Server::TextOnly(0, "Abba"));
    EXPECT_TRUE(row->IsLoaded());
    EXPECT_EQ(list->GetInFlight(), inFlight - 1);
    EXPECT_EQ(server.FindSink(sink), nullptr);
    qmtest::WireRecord late = Entry(4, 4, "Late");
    late.senderId = sink;
    controller.SendNow(late.Bytes());
    // The late record went out without a wait. This answer follows it on the same connection, so
    // the late one has been dealt with when the text is checked.
    Answer(Row(list, 2), Entry(1, 1, "Fence"));
    EXPECT_EQ(ColumnText(row, 0), u"Abba");
}

TEST_F(RowTest, AShortEntryFillsWhatIsComplete) {
    library.HoldRows(true);
    CArtistList* list = MakeArtists();
    CLBAudioItem* row = Row(list, 1);
    // Built by hand because Entry writes every field: here the record ends after the two ids, so
    // the text keeps its placeholder although the row counts as loaded.
    qmtest::WireRecord shortEntry{0, CLBAudioItem::kMsgRowReply, {}};
    qmtest::AppendInt32(shortEntry.data, 12);
    qmtest::AppendInt32(shortEntry.data, 13);
    Answer(row, shortEntry);
    EXPECT_TRUE(row->IsLoaded());
    EXPECT_EQ(row->GetEntryID(), 12);
    EXPECT_EQ(row->GetSecondID(), 13);
    EXPECT_EQ(ColumnText(row, 0), u"A...");
}

TEST_F(RowTest, WithArtTheTextAloneKeepsTheRowCountedUntilTheArtComesAndATaskDecodesIt) {
    library.HoldRows(true);
    CAlbumList* list = MakeAlbums();
    ASSERT_EQ(list->GetCount(), 6);
    ASSERT_TRUE(PumpUntil([this] { return library.Unanswered() == 6; }));
    EXPECT_EQ(library.RowRequestValues()[0], (std::vector<std::int32_t>{15, 0, 0, 0, kSource}));
    CLBAudioItem* row = Row(list, 0);
    Answer(row, musiclibrary::Server::TextOnly(0, "Album a"));
    EXPECT_EQ(ColumnText(row, 0), u"Album a");
    EXPECT_EQ(list->GetInFlight(), 6);
    // The sink has to stay registered, as the art comes in a second answer to the same id.
    EXPECT_NE(server.FindSink(row->ID()), nullptr);

    const std::vector<std::uint8_t> art = MakeJpeg(64, 48, [](int, int) { return Rgb8{0, 0, 255}; });
    Answer(row, Entry(100, 200, "Album a", &art));
    EXPECT_EQ(list->GetInFlight(), 6);  // counted until decoded
    // Handling the answer only starts the decode; the picture appears later, when the loop has run
    // the task.
    EXPECT_EQ(row->GetArtImage(), nullptr);
    ASSERT_TRUE(LoopUntil([&] { return row->GetArtImage() != nullptr; }));
    EXPECT_EQ(list->GetInFlight(), 5);
    CDIBDC* image = row->GetArtImage();
    // The 64 by 48 picture ends up square, four pixels smaller than the row.
    EXPECT_EQ(image->m_width, CAlbumList::kArtRowHeight - 4);
    EXPECT_EQ(image->m_height, CAlbumList::kArtRowHeight - 4);
    // The encoded bytes are dropped once the picture exists.
    EXPECT_FALSE(row->HasArtData());
    // The bevel lightens the top-left edge over the picture's blue.
    EXPECT_NE(*image->GetPixelAddress(0, 10), *image->GetPixelAddress(10, 10));
    list->SelectIndex(0, 0);
    // The list hands out the row's own picture, the same pointer and not a copy.
    EXPECT_EQ(list->GetSelectedArt(), image);
}

TEST_F(RowTest, ArtThatDoesNotDecodeOrDoesNotFitTheRecordLeavesTheRowAnsweredWithoutArt) {
    library.HoldRows(true);
    CAlbumList* list = MakeAlbums();
    ASSERT_TRUE(PumpUntil([this] { return library.Unanswered() == 6; }));
    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5, 6, 7, 8};
    Answer(Row(list, 0), Entry(100, 200, "Broken", &junk));
    Answer(Row(list, 1), Entry(101, 201, "Too big", &junk, 5000));
    Answer(Row(list, 2), Entry(102, 202, "Negative", &junk, -3));
    // Six rows were in flight and three have been answered, so a failed decode must take its row
    // off the count too.
    ASSERT_TRUE(LoopUntil([&] { return list->GetInFlight() == 3; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Row(list, i)->IsLoaded());
        EXPECT_EQ(Row(list, i)->GetArtImage(), nullptr);
    }
    EXPECT_EQ(ColumnText(Row(list, 1), 0), u"Too big");
    EXPECT_TRUE(debug.Contains(u"A: lbaudioitem(line"));
}

TEST_F(RowTest, SecondaryColumnsFadeWithTheListsFadeLevel) {
    library.HoldRows(true);
    CArtistList* list = MakeArtists(2);
    // Row 1 is used because row 0 is selected from the start and would not show the plain face
    // colour.
    Answer(Row(list, 1), Entry(1, 1, "ab\tcd"));
    PaintAll();
    const CQMRect row1 = list->GetItemRectAt(1);
    const int quarter = list->GetWidth() * 3 / 4;
    const CQMRect secondColumn{quarter, row1.y, list->GetWidth() - quarter, row1.height};
    // Counts the pixels that differ from the plain background, so zero means that no trace of the
    // column's text is left.
    const auto nonFace = [&] {
        int n = 0;
        for (int y = secondColumn.y; y < secondColumn.y + secondColumn.height; ++y)
            for (int x = secondColumn.x; x < secondColumn.x + secondColumn.width; ++x)
                n += ScreenAt(list->ToScreenX(x), list->ToScreenY(y)) != ToRGB565(kFace);
        return n;
    };
    EXPECT_GT(nonFace(), 0);
    list->FadeTo(0, 100);
    // The clock moves on by 200 in all, and OnIdle after each step carries the fade forward.
    for (int t = 0; t < 20; ++t) {
        clock.Advance(10);
        list->OnIdle(0);
    }
    EXPECT_EQ(list->GetFadeLevel(), 0);
    // There is no PaintAll after the fade: the idle calls themselves must have brought the faded
    // row to the screen.
    EXPECT_EQ(nonFace(), 0);
}

}  // namespace
}  // namespace librarytest
