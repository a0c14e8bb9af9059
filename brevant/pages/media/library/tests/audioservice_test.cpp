#include <algorithm>

#include "brevant/graphics/tests/pngmaker.h"
#include "brevant/pages/media/services/audioserviceitem.h"
#include "brevant/pages/media/services/audioservicekeypad.h"
#include "brevant/pages/media/services/audioservicelist.h"
#include "brevant/pages/media/services/audioservicerecords.h"
#include "brevant/pages/media/services/audioservicewnd.h"
#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/pages/media/kit/drilllevelwnd.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/pages/media/library/librarymenu.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/entryfieldwnd.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "tests/support/audioservice.h"

namespace librarytest {
namespace {

using audioservice::Request;
using Item = CAudioServiceItem;

constexpr int kService = 31;
constexpr COLORREF kWorking = 0xC8C8C8;
constexpr COLORREF kOutline = 0xC80000;
constexpr COLORREF kPlayOutline = 0x960000;

std::vector<std::uint8_t> RedJpeg() {
    return MakeJpeg(32, 32, [](int, int) { return Rgb8{255, 0, 0}; });
}

// A 40 x 20 opaque blue PNG.
std::vector<std::uint8_t> BluePng() {
    PngMaker png;
    png.width = 40;
    png.height = 20;
    for (int y = 0; y < png.height; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < png.width; ++x) row.insert(row.end(), {0, 0, 255});
        png.rows.push_back(row);
    }
    return png.Make();
}

std::string LongText() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "word ";
    return text;
}

audioservice::Row Plain(std::int32_t id, std::int32_t flags, std::string text, std::int32_t indent = 0) {
    audioservice::Row row;
    row.id = id;
    row.flags = flags;
    row.text = std::move(text);
    row.indent = indent;
    return row;
}

audioservice::Row Pictured(std::int32_t id, std::int32_t flags, std::string text, std::vector<std::uint8_t> image,
                           std::int32_t type) {
    audioservice::Row row = Plain(id, flags | audioservice::kImage, std::move(text));
    row.image = std::move(image);
    row.imageType = type;
    return row;
}

// The root of a radio directory: a folder, a station that can be played and queued, a search,
// a code entry, a heading, a long note; a folder of stations with pictures (JPEG, PNG, one of a
// type the panel does not know) in a level that opens from the folder; search results.
std::vector<audioservice::Level> RadioTree() {
    using namespace audioservice;
    return {
        {0, "Radio", -1,
         {Plain(10, kContainer, "Genres"), Plain(20, kContainer | kPlayable | kAddable, "Top Stations"),
          Plain(30, kSearch, "Search"), Plain(40, kSearch | kMasked, "\t Code"), Plain(50, kHeading, "Local"),
          Plain(60, 0, LongText(), 1)}},
        {10, "Genres", 0,
         {Pictured(101, kPlayable | kAddable, "Jazz", RedJpeg(), 2), Pictured(102, kContainer, "Rock", BluePng(), 5),
          Pictured(103, 0, "Odd", RedJpeg(), 9)}},
        {20, "Top Stations", 0, {Plain(201, kPlayable, "One"), Plain(202, kPlayable, "Two")}},
        {30, "Results", 0, {Plain(301, kPlayable, "Found")}},
        {40, "Account", 0, {Plain(401, kPlayable, "Mine")}},
        {102, "Rock", 10, {Plain(1021, kPlayable, "Loud")}},
    };
}

class AudioServiceTest : public LibraryTest {
protected:
    void TearDown() override {
        service.reset();
        LibraryTest::TearDown();
    }
    // The page on the owner page, painted, with its first listing shown.
    void MakePage(bool waitForListing = true) {
        wnd->SetBarMode(0);
        svc = new CAudioServiceWnd(page, {0, 0, 800, 480}, kService, CQMString(""), CQMString("RADIO"));
        page->AddChild(svc);
        list = svc->GetList();
        PaintAll();
        if (waitForListing) {
            ASSERT_TRUE(Listed());
        }
    }
    // Pumps until the listing came; a listing's slide plays on the fake clock meanwhile.
    bool Listed() {
        bool listed = false;
        Animated([&] { listed = PumpUntil([&] { return list->GetSpinner() == nullptr; }); });
        return listed;
    }
    static int Height(const CListItem* row) { return row->bottom - row->top; }
    // What the page sent (rows send their picture requests from sinks of their own).
    std::vector<Request> Requests() {
        std::vector<Request> sent = service->Requests();
        std::erase_if(sent, [&](const Request& r) { return r.sender != svc->ID(); });
        return sent;
    }
    bool RequestsReach(std::size_t n) {
        return PumpUntil([&] { return Requests().size() >= n; });
    }
    Request LastRequest() { return Requests().back(); }
    Request Browse(std::int32_t level, std::int32_t row, std::int32_t action, std::u16string text,
                   std::int32_t current) const {
        return Request{svc->ID(), kService, level, row, action, std::move(text), current};
    }
    int IndexOf(std::int32_t id) const {
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetRow(i)->GetId() == id) return i;
        return -1;
    }
    Item* RowById(std::int32_t id) const { return list->GetRow(IndexOf(id)); }
    // A finger on the row, in screen coordinates, then the idle pass that delivers the choice.
    void TapRow(std::int32_t id) {
        const CQMRect r = list->GetItemRect(RowById(id));
        const int x = list->ToScreenX(r.x + 100);
        const int y = list->ToScreenY(r.y + r.height / 2);
        wnd->OnPenDown(x, y, 1);
        wnd->OnPenUp(x, y, 0);
        Idle();
    }
    void Idle(int passes = 3) {
        for (int i = 0; i < passes; ++i) wnd->OnIdle(0);
    }
    // Opens the row and waits for the level it lists.
    void Open(std::int32_t id) {
        list->SelectIndex(IndexOf(id), 0);
        svc->SendCommand(CAudioServiceList::kGoCommand);
        ASSERT_TRUE(Listed());
    }
    int ScreenPixels(const CQMRect& r, COLORREF colour) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += ScreenAt(x, y) == ToRGB565(colour);
        return n;
    }
    CDrillWnd* Header() const { return svc->GetHeader(); }
    std::vector<std::int32_t> Path() const {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < Header()->GetLevelCount(); ++i) ids.push_back(Header()->GetLevel(i)->GetLevelId());
        return ids;
    }

    std::unique_ptr<audioservice::Server> service = std::make_unique<audioservice::Server>(controller, RadioTree());
    CAudioServiceWnd* svc = nullptr;
    CAudioServiceList* list = nullptr;
};

TEST_F(AudioServiceTest, TheFirstRequestAsksForTheRootAndTheSpinnerShowsUntilTheListing) {
    service->Hold(true);
    MakePage(false);
    ASSERT_TRUE(RequestsReach(1));
    EXPECT_EQ(Requests().front(), Browse(0, 0, 0, u"", 0));
    ASSERT_NE(list->GetSpinner(), nullptr);
    const CQMRect working(list->ToScreenX(400 + 20), list->ToScreenY(list->GetHeight() / 2 - 20), 360, 40);
    EXPECT_GT(ScreenPixels(working, kWorking), 0);
    // The root level shows the service's icon and no name until the listing names it.
    ASSERT_EQ(Header()->GetLevelCount(), 1);
    EXPECT_NE(Header()->GetLevel(0)->GetIcon(), nullptr);

    service->Release();
    ASSERT_TRUE(Listed());
    PaintAll();
    EXPECT_EQ(ScreenPixels(working, kWorking), 0);
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Header()->GetLevel(0)->GetName(), CQMString("Radio"));
    ASSERT_EQ(list->GetCount(), 6);
    // Play and add trade places; a plain container opens; a search opens the keypad and keeps only
    // its masked bit; the last row gets the space below.
    const std::vector<std::uint32_t> flags = {Item::kOpens,        Item::kGo | Item::kAdd | Item::kPlay,
                                              Item::kOpensKeypad,  Item::kOpensKeypad | Item::kMasked,
                                              Item::kHeading,      Item::kSpaceBelow};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list->GetRow(i)->GetFlags(), flags[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(list->GetRow(5)->GetIndent(), 1);
}

TEST_F(AudioServiceTest, FlagsTranslateAsTheServiceGivesThem) {
    struct Case {
        std::uint32_t service;
        int index;
        int count;
        std::uint32_t list;
    };
    const Case cases[] = {
        {0x01, 0, 1, Item::kOpens},
        {0x07, 0, 1, Item::kGo | Item::kAdd | Item::kPlay},
        {0x02, 0, 1, Item::kPlay},
        {0x04, 0, 1, Item::kAdd},
        {0x08 | 0x10 | 0x04, 0, 1, Item::kOpensKeypad},
        {0x88, 0, 1, Item::kOpensKeypad | Item::kMasked},
        {0x11, 0, 1, Item::kImage | Item::kOpens},
        {0x00, 0, 3, 0},
        {0x00, 2, 3, Item::kSpaceBelow},
        {0x20, 0, 1, Item::kSpaceAbove},
        {0x400, 1, 2, Item::kHeading | Item::kSpaceBelow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Item::TranslateFlags(c.service, c.index, c.count), c.list) << std::hex << c.service << " " << c.index;
}

TEST_F(AudioServiceTest, RowHeightsFollowTheListingAndPassiveRowsNeverBecomeCurrent) {
    MakePage();
    // Without a picture every row is 48 high; a heading is a band of the font's height; the long
    // note is wrapped to at most ten lines.
    Item* folder = RowById(10);
    EXPECT_EQ(Height(folder), 48);
    EXPECT_EQ(Height(RowById(50)), list->GetFontSize());
    Item* note = RowById(60);
    EXPECT_EQ(note->GetLineCount(), 10);
    EXPECT_EQ(Height(note), 480);  // wrapped rows keep no space below
    EXPECT_FALSE(list->IsItemSelectable(note));
    // The heading is a grey band across the list.
    PaintAll();
    const CQMRect heading = list->GetItemRect(RowById(50));
    for (int x : {2, 100, 700}) {
        const std::uint16_t p = ScreenAt(list->ToScreenX(x), list->ToScreenY(heading.y + heading.height / 2));
        const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
        EXPECT_NEAR(r, 0x3C, 0x10) << x;
        EXPECT_NEAR(g, 0x3C, 0x10) << x;
        EXPECT_NEAR(b, 0x3C, 0x10) << x;
    }
    EXPECT_FALSE(list->IsItemSelectable(RowById(50)));
    EXPECT_TRUE(list->IsItemSelectable(RowById(30)));

    // A level with a picture row makes every row 64 high.
    Open(10);
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0, 10}));
    for (int i = 0; i < list->GetCount(); ++i) EXPECT_EQ(Height(list->GetRow(i)), i == 2 ? 74 : 64);
}

TEST_F(AudioServiceTest, OpeningARowSlidesForwardAndTheHeaderGoesBack) {
    MakePage();
    service->Hold(true);
    TapRow(10);
    ASSERT_TRUE(RequestsReach(2));
    EXPECT_EQ(LastRequest(), Browse(0, 10, 0, u"", 10));
    EXPECT_NE(list->GetSpinner(), nullptr);
    EXPECT_EQ(svc->GetTransition(), CLibraryPage::kDeeper);
    EXPECT_EQ(svc->GetCurrentLevel(), 10);
    EXPECT_EQ(list->GetCount(), 6);  // the old rows stay until the listing comes
    service->Hold(false);
    service->Release();
    ASSERT_TRUE(Listed());
    EXPECT_EQ(svc->GetTransition(), CAudioServiceWnd::kNoTransition);
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0, 10}));
    EXPECT_EQ(list->GetCount(), 3);

    // Back from the header lists the level above, naming the current row.
    list->SelectIndex(1, 0);
    Header()->SendCommand(CDrillWnd::kBackCommand);
    ASSERT_TRUE(RequestsReach(3));
    EXPECT_EQ(LastRequest(), Browse(0, 0, 0, u"", 102));
    ASSERT_TRUE(Listed());
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(list->GetCount(), 6);
}

TEST_F(AudioServiceTest, GoPlayAndAddActOnTheCurrentRowAndPlayAndAddFlashIt) {
    MakePage();
    list->SelectIndex(IndexOf(20), 0);
    const std::size_t before = Requests().size();
    svc->SendCommand(CAudioServiceList::kPlayCommand);
    svc->SendCommand(CAudioServiceList::kAddCommand);
    ASSERT_TRUE(RequestsReach(before + 2));
    EXPECT_EQ(Requests()[before], Browse(0, 20, 1, u"", 20));
    EXPECT_EQ(Requests()[before + 1], Browse(0, 20, 2, u"", 20));
    Item* station = RowById(20);
    EXPECT_EQ(station->state, 255);
    EXPECT_EQ(list->GetSpinner(), nullptr);  // play and add do not wait for a listing
    Idle();  // the flash starts
    clock.Advance(250);
    Idle();
    EXPECT_GT(station->state, 0);
    EXPECT_LT(station->state, 255);
    clock.Advance(300);
    Idle();
    EXPECT_EQ(station->state, 0);

    // 'P' and 'A' only for a row that shows the play button.
    list->SelectIndex(IndexOf(10), 0);
    list->OnKeyDown('P');
    list->OnKeyDown('A');
    list->SelectIndex(IndexOf(20), 0);
    list->OnKeyDown('P');
    list->OnKeyDown('A');
    ASSERT_TRUE(RequestsReach(before + 4));
    EXPECT_EQ(Requests()[before + 2], Browse(0, 20, 1, u"", 20));
    EXPECT_EQ(Requests()[before + 3], Browse(0, 20, 2, u"", 20));

    // Go opens the station's level.
    svc->SendCommand(CAudioServiceList::kGoCommand);
    ASSERT_TRUE(Listed());
    EXPECT_EQ(Requests().back(), Browse(0, 20, 0, u"", 20));
    EXPECT_EQ(Requests().size(), before + 5);
}

// A finger on the current row's buttons: Play and Add send their requests, Go opens the row.
TEST_F(AudioServiceTest, TappingTheRowButtonsSendsTheirRequests) {
    MakePage();
    list->SelectIndex(IndexOf(20), 0);
    PaintAll();
    const std::size_t before = Requests().size();
    Item* station = RowById(20);
    const auto tap = [&](int button) {
        CQMRect r = list->GetItemRect(station);
        r.width -= list->GetRowButtonInset(station);
        const CQMRect place = list->PlaceRowButton(button, r, station->rowButtonMask);
        const int x = list->ToScreenX(place.x + place.width / 2), y = list->ToScreenY(place.y + place.height / 2);
        wnd->OnPenDown(x, y, 1);
        wnd->OnPenUp(x, y, 0);
        Idle();
    };
    tap(2);
    tap(1);
    ASSERT_TRUE(RequestsReach(before + 2));
    EXPECT_EQ(Requests()[before], Browse(0, 20, 1, u"", 20));
    EXPECT_EQ(Requests()[before + 1], Browse(0, 20, 2, u"", 20));
    tap(0);
    ASSERT_TRUE(Listed());
    EXPECT_EQ(Requests().back(), Browse(0, 20, 0, u"", 20));
    EXPECT_EQ(Requests().size(), before + 3);
}

TEST_F(AudioServiceTest, AfterOpeningARowThatPlaysAndAddsTheHeaderPlaysAndAddsIt) {
    MakePage();
    Open(20);
    CDrillLevelWnd* last = Header()->GetLevel(1);
    ASSERT_NE(last->GetPlayRequest(), nullptr);
    ASSERT_NE(last->GetAddRequest(), nullptr);
    const std::size_t before = Requests().size();
    for (int press = 0; press < 2; ++press) {
        Header()->SendCommand(CDrillWnd::kPlayCommand);
        Header()->SendCommand(CDrillWnd::kAddCommand);
    }
    ASSERT_TRUE(RequestsReach(before + 4));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Requests()[before + i], Browse(20, 20, i % 2 ? 2 : 1, u"", 20)) << i;

    // A folder that cannot be played gives its level no such buttons.
    Header()->SendCommand(CDrillWnd::kBackCommand);
    ASSERT_TRUE(Listed());
    Open(10);
    EXPECT_EQ(Header()->GetLevel(1)->GetPlayRequest(), nullptr);
}

TEST_F(AudioServiceTest, AListingNobodyAskedForIsShownLikeAnyOther) {
    MakePage();
    controller.SendNow(qmtest::Frame({service->Listing(svc->ID(), 20)}));
    ASSERT_TRUE(PumpUntil([&] { return list->GetCount() == 2; }));
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0, 20}));
    EXPECT_EQ(svc->GetCurrentLevel(), 20);
}

TEST_F(AudioServiceTest, ARefusedLevelLeavesTheShownLevelForTheNextRequests) {
    MakePage();
    service->RefuseNext(7);
    list->SelectIndex(IndexOf(10), 0);
    svc->SendCommand(CAudioServiceList::kGoCommand);
    ASSERT_TRUE(Listed());
    EXPECT_EQ(list->GetCount(), 6);
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(svc->GetCurrentLevel(), 0);
    list->SelectIndex(IndexOf(20), 0);
    svc->SendCommand(CAudioServiceList::kPlayCommand);
    ASSERT_TRUE(PumpUntil([&] { return LastRequest().action == 1; }));
    EXPECT_EQ(LastRequest(), Browse(0, 20, 1, u"", 20));
}

TEST_F(AudioServiceTest, ShortAndEmptyListingsKeepWhatTheyHold) {
    MakePage();
    // A listing without levels leaves the header as it is; one that announces more rows than it
    // holds makes only the rows it holds.
    CQMMSG record(svc->ID(), kMsgAudioServiceReply);
    record.PutInt(0);
    record.PutInt(0);
    record.PutInt(1000);
    record.PutInt(7);
    record.PutInt(0x02);
    record.PutString(CQMString("Only"));
    controller.SendNow(qmtest::Frame({qmtest::WireRecord::From(record)}));
    ASSERT_TRUE(PumpUntil([&] { return list->GetCount() == 1; }));
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(list->GetRow(0)->GetId(), 7);
    EXPECT_TRUE(controller.WaitForRecord(kMsgAssertReport));

    // A record cut inside the path ends at the last whole level.
    CQMMSG cut(svc->ID(), kMsgAudioServiceReply);
    cut.PutInt(0);
    cut.PutInt(3);
    cut.PutInt(0);
    cut.PutString(CQMString("Radio"));
    cut.PutInt(10);
    controller.SendNow(qmtest::Frame({qmtest::WireRecord::From(cut)}));
    ASSERT_TRUE(PumpUntil([&] { return list->GetCount() == 0; }));
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0}));
}

TEST_F(AudioServiceTest, RowPictureRepliesAreCheckedAgainstTheRecord) {
    struct Case {
        std::int32_t size;
        int bytes;
        bool read;
    };
    for (const Case c : {Case{4, 4, true}, Case{-1, 4, false}, Case{9, 8, false}, Case{0, 0, true}}) {
        CQMMSG record(0, kMsgAudioServiceReply);
        for (int v : {c.size, 1, 2, 2}) record.PutInt(v);
        const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.bytes), 7);
        record.PutData(bytes.data(), c.bytes);
        record.SetDataSize(16 + c.bytes);
        record.ResetRead();
        CAudioServiceImage image;
        EXPECT_EQ(image.Read(&record), c.read) << c.size;
        EXPECT_EQ(image.data.size(), c.read ? static_cast<std::size_t>(c.size) : 0u) << c.size;
    }
}

TEST_F(AudioServiceTest, TheKeypadPopupSendsTheTypedTextOnceWithTheRowsOpenRequest) {
    MakePage();
    service->Hold(true);
    Animated([&] { TapRow(30); });
    CAudioServiceKeypad* keypad = svc->GetKeypad();
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), keypad);
    // Over the row, grown by 10 pixels each way, the keyboard below it.
    CQMRect row = list->GetItemRect(RowById(30));
    row.Translate(list->ToScreenX(0), list->ToScreenY(0));
    EXPECT_EQ(keypad->GetScreenRect(), CQMRect(0, row.y - 10, 800, row.height + 20 + 250));
    CEntryFieldWnd* field = keypad->GetEntryField();
    for (char16_t c : std::u16string(u"jazz")) field->OnChar(c);
    EXPECT_EQ(field->GetDisplayText(), CQMString(u"jazz"));
    field->OnChar(CEntryFieldWnd::kCharEnter);
    const std::size_t before = Requests().size();
    Animated([&] { Idle(); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(svc->GetKeypad(), nullptr);
    ASSERT_TRUE(RequestsReach(before + 1));
    EXPECT_EQ(LastRequest(), Browse(0, 30, 0, u"jazz", 30));
    // The text went with that request and is gone from the row.
    svc->SendCommand(CAudioServiceList::kGoCommand);
    ASSERT_TRUE(RequestsReach(before + 2));
    EXPECT_EQ(LastRequest(), Browse(30, 30, 0, u"", 30));
}

TEST_F(AudioServiceTest, EscapeTheCloseButtonAndATapOutsideSendNothingAndClearTheSelection) {
    MakePage();
    const std::size_t sent = Requests().size();
    const auto open = [&](std::int32_t id) {
        Animated([&] { TapRow(id); });
        EXPECT_NE(svc->GetKeypad(), nullptr);
        EXPECT_NE(list->GetCurrentRow(), nullptr);
        return svc->GetKeypad();
    };
    // A code entry hides what is typed.
    CEntryFieldWnd* field = open(40)->GetEntryField();
    for (char16_t c : std::u16string(u"1234")) field->OnChar(c);
    EXPECT_EQ(field->GetDisplayText(), CQMString(u"****"));
    field->OnChar(CEntryFieldWnd::kCharEscape);
    Animated([&] { Idle(); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(list->GetCurrentRow(), nullptr);

    CAudioServiceKeypad* keypad = open(30);
    EXPECT_EQ(keypad->GetEntryField()->GetDisplayText(), CQMString(u""));
    Animated([&] { keypad->SendCommand(CAudioServiceKeypad::kCloseCommand); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(svc->GetKeypad(), nullptr);
    EXPECT_EQ(list->GetCurrentRow(), nullptr);

    keypad = open(30);
    Animated([&] { wnd->OnPenDown(400, 5, 1); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(list->GetCurrentRow(), nullptr);
    Idle();
    EXPECT_EQ(Requests().size(), sent);
}

TEST_F(AudioServiceTest, TheKeypadStaysOnTheScreenAndLeavesWithThePage) {
    // A row low on the screen moves the popup up until it ends on the screen's last line.
    EXPECT_EQ(CAudioServiceKeypad::PlaceFor(300, 48, 800, 480), CQMRect(0, 480 - 318, 800, 318));
    EXPECT_EQ(CAudioServiceKeypad::PlaceFor(100, 48, 800, 600), CQMRect(0, 90, 800, 318));

    MakePage();
    Animated([&] { TapRow(30); });
    ASSERT_NE(svc->GetKeypad(), nullptr);
    page->RemoveChild(svc);
    delete svc;
    svc = nullptr;
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    PaintAll();
}

TEST_F(AudioServiceTest, AListingThatReplacesTheRowsClosesTheKeypadOfOneOfThem) {
    MakePage();
    service->Hold(true);
    TapRow(10);
    ASSERT_TRUE(RequestsReach(2));
    Animated([&] { TapRow(30); });  // the search row, while the level is still on its way
    CAudioServiceKeypad* keypad = svc->GetKeypad();
    ASSERT_NE(keypad, nullptr);
    for (char16_t c : std::u16string(u"jazz")) keypad->GetEntryField()->OnChar(c);
    service->Hold(false);
    service->Release();
    ASSERT_TRUE(Listed());
    EXPECT_EQ(svc->GetKeypad(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    const std::size_t sent = Requests().size();
    Animated([&] { Idle(); });
    PaintAll();
    EXPECT_EQ(Requests().size(), sent);
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0, 10}));
}

TEST_F(AudioServiceTest, DrawnPictureRowsFetchTheirPicturesAndTheIdlePassDecodesThem) {
    MakePage();
    service->HoldImages(true);
    Open(10);
    PaintAll();
    PaintAll();
    // One request per drawn row, from the row's own sink, while it is unanswered.
    std::vector<Request> images;
    ASSERT_TRUE(PumpUntil([&] {
        images.clear();
        for (const Request& r : service->Requests())
            if (r.action == 3) images.push_back(r);
        return images.size() >= 3;
    }));
    // Drawn again meanwhile, no row asks twice: a page request after them is the fence.
    PaintAll();
    list->SelectIndex(IndexOf(101), 0);
    svc->SendCommand(CAudioServiceList::kPlayCommand);
    ASSERT_TRUE(PumpUntil([&] { return Requests().back().action == 1; }));
    images.clear();
    for (const Request& r : service->Requests())
        if (r.action == 3) images.push_back(r);
    ASSERT_EQ(images.size(), 3u);
    for (const Request& r : images) {
        EXPECT_EQ(r, (Request{RowById(r.rowId)->ID(), kService, 10, r.rowId, 3, u"", r.rowId}));
        EXPECT_NE(r.sender, svc->ID());
    }
    list->SelectIndex(-1, 0);
    service->HoldImages(false);
    service->Release();
    ASSERT_TRUE(PumpUntil([&] { return RowById(101)->HasImageData() && RowById(102)->HasImageData(); }));

    // Nothing is decoded while the finger is on the list.
    const int x = list->ToScreenX(300);
    const int y = list->ToScreenY(list->GetItemRect(RowById(103)).y + 20);
    wnd->OnPenDown(x, y, 1);
    Idle();
    EXPECT_TRUE(RowById(101)->HasImageData());
    wnd->OnPenUp(x, y, 0);
    clock.Advance(1000);
    Animated([&] { Idle(5); });
    EXPECT_NE(RowById(101)->RequestImage(), nullptr);
    EXPECT_NE(RowById(102)->RequestImage(), nullptr);
    // A picture of a type the panel does not know leaves the row without one; drawn again, it asks again.
    ASSERT_TRUE(PumpUntil([&] { return !RowById(103)->IsImageRequested(); }));
    Idle();
    EXPECT_EQ(RowById(103)->RequestImage(), nullptr);
    EXPECT_TRUE(RowById(103)->IsImageRequested());

    // Each picture is drawn at its row's left in its outline: darker on rows that play.
    PaintAll();
    const auto left = [&](std::int32_t id) {
        CQMRect r = list->GetItemRect(RowById(id));
        return CQMRect(list->ToScreenX(0), list->ToScreenY(r.y), 130, r.height);
    };
    EXPECT_GT(ScreenPixels(left(101), kPlayOutline), 50);
    EXPECT_GT(ScreenPixels(left(101), RGB(255, 0, 0)), 500);
    EXPECT_GT(ScreenPixels(left(102), kOutline), 50);
    EXPECT_GT(ScreenPixels(left(102), RGB(0, 0, 255)), 500);
    EXPECT_EQ(ScreenPixels(left(103), kOutline), 0);

    // The opened row's picture shows in the header too, which grows for it.
    Open(102);
    EXPECT_EQ(Path(), (std::vector<std::int32_t>{0, 10, 102}));
    EXPECT_NE(Header()->GetLevel(2)->GetImage(), nullptr);
    EXPECT_TRUE(Header()->LastHasImage());
}

TEST_F(AudioServiceTest, ASecondPictureBeforeTheFirstWasDecodedIsReportedAndReplacesIt) {
    MakePage();
    Open(10);
    Item* row = RowById(102);
    const auto reply = [&](const std::vector<std::uint8_t>& picture, std::int32_t type) {
        audioservice::Row source = Pictured(102, 0, "", picture, type);
        std::vector<std::uint8_t> bytes = audioservice::Core::Image(row->ID(), source).Bytes();
        CQMMSG record(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        row->OnMessage(&record);
    };
    reply(RedJpeg(), 2);
    reply(BluePng(), 5);
    EXPECT_TRUE(controller.WaitForRecord(kMsgAssertReport));
    ASSERT_TRUE(row->DecodeImage());
    EXPECT_EQ(row->RequestImage()->GetSource()->m_width, 40);
}

TEST_F(AudioServiceTest, ASourcesBrowseViewOpensTheServiceFromTheLibraryMenu) {
    responder.Push(zonerecords::ZoneState(0, kSource, 3000, 0, {{kService, "Internet Radio", 7, "WEB", "RADIO"}}, 4004));
    ASSERT_TRUE(PumpUntil([&] { return zone->GetBrowseList() && zone->GetBrowseList()->GetCount() == 1; }));
    auto* menu = new CLibraryMenu(page, {0, 0, 800, 480}, zone.get());
    page->AddChild(menu);
    int index = -1;
    for (int i = 0; i < menu->GetEntryCount(); ++i)
        if (menu->GetEntry(i)->kind == CLibraryMenu::kBrowseView) index = i;
    ASSERT_GE(index, 0);
    svc = dynamic_cast<CAudioServiceWnd*>(menu->GetPage(index));
    ASSERT_NE(svc, nullptr);
    list = svc->GetList();
    EXPECT_EQ(svc->GetServiceId(), kService);
    ASSERT_TRUE(RequestsReach(1));
    EXPECT_EQ(Requests().front(), Browse(0, 0, 0, u"", 0));
    ASSERT_TRUE(Listed());
    EXPECT_EQ(list->GetCount(), 6);
}

}  // namespace
}  // namespace librarytest
