// The messaging tab: its items and mailbox records from the controller's list, the requests it
// makes, the status records it takes, and its tiles on pixels.
#include "brevant/pages/messaging/messagingtile.h"

#include <map>
#include <memory>

#include "brevant/frame/screensaver.h"
#include "brevant/frame/tabitem.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/messaging/tests/messagingfixture.h"
#include "brevant/ui/fadefacebutton.h"
#include "brevant/ui/layoutwnd.h"
#include "common/qmquery.h"

namespace {

using messagingtest::WireRecord;
using Tile = CMessagingTile;

// One item of the list as the controller sends it. The flags decide which kind of tile it becomes.
struct Entry {
    std::int32_t id;
    const char* name;
    std::int32_t flags;
};

// Voice mail, e-mail, call settings, call log, intercom, a layout page and a mailbox of id -1.
const std::vector<Entry> kHouse = {{3, "Voice", 0},           {4, "Mail", 0x20},
                                   {5, "Answer", Tile::kCallSettings}, {6, "Calls", Tile::kCallLog},
                                   {7, "Talk", Tile::kIntercom},       {8, "Page", Tile::kLayoutPage},
                                   {-1, "Shared", 0}};

// With the default count of -1 the real number of entries is written; a larger count lets a test
// announce items that don't follow.
CQMMSG ItemList(const std::vector<Entry>& entries, int count = -1) {
    CQMMSG reply(0, 5041);
    reply.PutInt(0x2);
    reply.PutInt(4);
    reply.PutInt(count < 0 ? static_cast<int>(entries.size()) : count);
    for (const Entry& e : entries) {
        reply.PutInt(e.id);
        reply.PutString(CQMString(e.name));
        reply.PutInt(e.flags);
        // The closing int of an item. It is the last thing in the reply, so a cut of 4 bytes takes
        // just this from the final item.
        reply.PutInt(77);
    }
    return reply;
}

class MessagingTile : public messagingtest::MessagingTest {
protected:
    // The tab made over the answer to its request, cut bytes short.
    std::unique_ptr<Tile> MakeTile(const std::vector<Entry>& entries, int count = -1, int cut = 0) {
        CQMMSG list = ItemList(entries, count);
        // The handler stays registered after MakeTile returns, so it captures the list and the cut
        // by value.
        controller.OnRequest(5040, [list, cut](const WireRecord& request) mutable {
            WireRecord reply = WireRecord::From(list);
            // The list was built with sender 0; the reply has to carry the id of the query that
            // asked, which is known only when the request arrives.
            reply.senderId = request.senderId;
            reply.data.resize(reply.data.size() - static_cast<std::size_t>(cut));
            return std::vector<WireRecord>{reply};
        });
        // The query lives only until MakeTile returns, so the tile has to take all it needs from
        // it while being made.
        CQMQuery query;
        CQMMSG request(0, 5040);
        query.Send(&request);
        auto tile = std::make_unique<Tile>(&query);
        // The call log count is the last request the tab sends on start, so once it has arrived
        // the earlier ones can be counted. It is an EXPECT because ASSERT can't be used in a
        // function that returns a value.
        EXPECT_TRUE(controller.WaitForRecord(Tile::kMsgAskCallLogCount));
        return tile;
    }
    std::vector<std::int32_t> Keys(const Tile& tile) {
        std::vector<std::int32_t> keys;
        for (int i = 0; i < tile.GetItemCount(); ++i) keys.push_back(tile.GetItem(i)->GetKey());
        return keys;
    }
    std::vector<std::int32_t> RecordIds(const Tile& tile) {
        std::vector<std::int32_t> ids;
        for (const auto& record : tile.GetRecords()) ids.push_back(record->id);
        return ids;
    }
    // The ids of the item list's subscriptions.
    std::vector<std::int32_t> Subscribed() {
        // A subscription is a pair of ints, the item's id and 1. Pairs with another second value
        // are left out of the result.
        std::vector<std::int32_t> ids;
        for (const auto& ints : IntsOf(Tile::kMsgSubscribe)) {
            EXPECT_EQ(ints.size(), 2u);
            if (ints.size() == 2 && ints[1] == 1) ids.push_back(ints[0]);
        }
        return ids;
    }
    // The ids after the tab's request, in order, less icon requests.
    std::vector<std::int16_t> Sent() {
        std::vector<std::int16_t> ids;
        bool asked = false;
        for (const WireRecord& r : controller.Received()) {
            if (asked && r.messageId != CIcon::kMsgIconRequest) ids.push_back(r.messageId);
            // Updated after the test above, so the tab's own request 5040 is not part of the
            // result.
            asked = asked || r.messageId == 5040;
        }
        return ids;
    }
    // The record is addressed to the current tile, so tile has to be set before this is called. An
    // empty list gives a record without payload.
    CQMMSG Ints(std::int16_t id, std::initializer_list<int> values) {
        CQMMSG record(tile->ID(), id);
        for (int v : values) record.PutInt(v);
        return record;
    }

    // Tests that make a second tile reset this first, so the old tile is gone before the new one
    // registers and asks.
    std::unique_ptr<Tile> tile;
};

TEST_F(MessagingTile, TheListGivesItemsRecordsAndSubscriptions) {
    tile = MakeTile(kHouse);
    EXPECT_EQ(tile->GetType(), 5007);
    // The two ints at the head of the list, 0x2 and 4, are the tab's flags and its current key.
    EXPECT_EQ(tile->GetFlags(), 0x2u);
    EXPECT_EQ(tile->GetCurrentKey(), 4);
    EXPECT_EQ(Keys(*tile), (std::vector<std::int32_t>{3, 4, 5, 6, 7, 8, -1}));
    EXPECT_EQ(Tile::ItemFlags(tile->GetItem(4)), Tile::kIntercom);
    EXPECT_TRUE(tile->GetItem(1)->GetName() == "Mail");
    EXPECT_EQ(tile->GetItem(0)->GetWidthShare(), 17000 / (tile->GetTileIconInset() + 200));
    // Call settings, call log and layout pages keep no record.
    EXPECT_EQ(RecordIds(*tile), (std::vector<std::int32_t>{3, 4, 7, -1}));
    EXPECT_TRUE(tile->FindRecord(4)->name == "Mail");
    EXPECT_EQ(tile->FindRecord(5), nullptr);
    // Every item but id -1 and the layout page subscribes, then the ring setting and the count.
    EXPECT_EQ(Subscribed(), (std::vector<std::int32_t>{3, 4, 5, 6, 7}));
    // Five subscriptions for the seven items, then the ring setting (5116) and the call log count
    // (5096). MakeTile depends on the count being last.
    EXPECT_EQ(Sent(), (std::vector<std::int16_t>{5050, 5050, 5050, 5050, 5050, 5116, 5096}));
    EXPECT_EQ(tile->FindItemByFlags(Tile::kCallLog), tile->GetItem(3));
    // An unknown flag value gives null and not some default item.
    EXPECT_EQ(tile->FindItemByFlags(0x1234), nullptr);
}

// The id changes in the item, in its record and in the subscription alike. With a second item in
// the list, id 1 is kept.
TEST_F(MessagingTile, ALonelyItemOfIdOneBecomesIdZero) {
    tile = MakeTile({{1, "Voice", 0}});
    EXPECT_EQ(Keys(*tile), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(RecordIds(*tile), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Subscribed(), (std::vector<std::int32_t>{0}));
    tile.reset();
    tile = MakeTile({{1, "Voice", 0}, {2, "Mail", 0x20}});
    EXPECT_EQ(Keys(*tile), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(MessagingTile, AListCutShortOrOvercountedKeepsTheWholeItems) {
    // An item is taken only when its four fields are all there, so seven become six. The call log
    // differs here: it keeps a call that was cut off.
    tile = MakeTile(kHouse, -1, 4);  // the last item loses its final int
    EXPECT_EQ(tile->GetItemCount(), 6);
    tile.reset();
    // The announced number can't be trusted as a size; the end of the data stops the loop after
    // the one real item.
    tile = MakeTile({{3, "Voice", 0}}, 0x7FFFFFFF);
    EXPECT_EQ(Keys(*tile), (std::vector<std::int32_t>{3}));
    tile.reset();
    tile = MakeTile({}, -5);
    EXPECT_EQ(tile->GetItemCount(), 0);
}

TEST_F(MessagingTile, WithoutAnAnswerTheTabIsEmptyButStillAsks) {
    CQMQuery query;
    // A short timeout, used up by the ticker below, so that making the tile does not have to wait
    // for the default one.
    query.SetTimeout(100);
    CQMMSG request(0, 5040);
    ASSERT_EQ(query.Send(&request), 1);  // the controller has no answer to it
    {
        // The tile waits for the query's answer while it is made. The ticker moves the test clock
        // on so that this wait ends, and stops with the block.
        servertest::ClockTicker ticker(clock, 50);
        tile = std::make_unique<Tile>(&query);
    }
    EXPECT_EQ(tile->GetItemCount(), 0);
    EXPECT_TRUE(tile->GetRecords().empty());
    // Both start requests go out even though no list came, so the tab does not depend on having
    // items to ask for them.
    EXPECT_TRUE(controller.WaitForRecord(Tile::kMsgAskRings));
    EXPECT_TRUE(controller.WaitForRecord(Tile::kMsgAskCallLogCount));
}

TEST_F(MessagingTile, NoticesAskAgain) {
    tile = MakeTile({{3, "Voice", 0}, {8, "Page", Tile::kLayoutPage}});
    // From here on the totals start at one ring request and one count request. The second comes
    // from MakeTile, which has already waited for it.
    ASSERT_TRUE(controller.WaitForRecord(Tile::kMsgAskRings));
    // Notice 5000 asks for the call log count again and leaves the ring setting alone.
    CQMMSG changed = Ints(5000, {});
    controller.SendNow(qmtest::Frame({WireRecord::From(changed)}));
    ASSERT_TRUE(PumpUntil([&] { return Count(Tile::kMsgAskCallLogCount) == 2; }));
    EXPECT_EQ(Count(Tile::kMsgAskRings), 1);

    // Notice 5001 renews the subscriptions. The layout page has none, so id 3 is the one that
    // repeats.
    CQMMSG again = Ints(5001, {});
    controller.SendNow(qmtest::Frame({WireRecord::From(again)}));
    ASSERT_TRUE(PumpUntil([&] { return Subscribed().size() == 2; }));
    EXPECT_EQ(Subscribed(), (std::vector<std::int32_t>{3, 3}));

    // Notice 5016 asks for both, which takes the totals to two ring requests and three count
    // requests.
    CQMMSG settings = Ints(5016, {});
    controller.SendNow(qmtest::Frame({WireRecord::From(settings)}));
    ASSERT_TRUE(PumpUntil([&] { return Count(Tile::kMsgAskRings) == 2 && Count(Tile::kMsgAskCallLogCount) == 3; }));

    // Losing the link and getting it back asks for both once more, giving 3 and 4, but does not
    // renew the subscriptions, which stay at two.
    tile->OnConnectionChanged(0);
    tile->OnConnectionChanged(1);
    ASSERT_TRUE(PumpUntil([&] { return Count(Tile::kMsgAskRings) == 3 && Count(Tile::kMsgAskCallLogCount) == 4; }));
    EXPECT_EQ(Subscribed().size(), 2u);
}

TEST_F(MessagingTile, AMailboxStatusSetsItsRecordAndItsItems) {
    // Two items share id 3, so one status has to reach both of them while FindRecord finds a
    // single record.
    tile = MakeTile({{3, "Voice", 0}, {3, "Voice again", 0}, {4, "Mail", 0x20}});
    // The images are marked valid beforehand, so that an image found invalid later was invalidated
    // by the status.
    for (int i = 0; i < 3; ++i) tile->GetItem(i)->SetImageValid(1);
    CQMMSG status(tile->ID(), Tile::kMsgMailboxStatus);
    status.PutInt(3);
    status.PutInt(5);
    status.PutString(CQMString("MAIN\\96PT\\OVERVIEW\\CALL"));
    CQMTime newest;
    // The fields run in the order of a SYSTEMTIME: year, month, weekday, day, hour, minute. This
    // is Sunday, 1 March 2026, 10:30.
    newest.SetRaw(2026, 3, 0, 1, 10, 30, 0, 0);
    status.PutTime(newest);
    ASSERT_TRUE(Deliver(status, [&] { return tile->FindRecord(3)->messageCount == 5; }));
    EXPECT_EQ(tile->FindRecord(3)->newestTime.Hour(), 10);
    for (int i : {0, 1}) {
        // A new status makes the tile's drawn image out of date, so it has to be marked for
        // redrawing along with the icon change.
        EXPECT_EQ(tile->GetItem(i)->IsImageValid(), 0) << i;
        ASSERT_NE(tile->GetItem(i)->GetIcon(), nullptr) << i;
        EXPECT_TRUE(tile->GetItem(i)->GetIcon()->GetName() == "MAIN\\96PT\\OVERVIEW\\CALL");
    }
    // The item with id 4 was not named in the status and keeps its image.
    EXPECT_EQ(tile->GetItem(2)->IsImageValid(), 1);
    EXPECT_EQ(tile->FindRecord(4)->messageCount, 0);

    // A status without its time changes nothing.
    CQMMSG cut(tile->ID(), Tile::kMsgMailboxStatus);
    cut.PutInt(4);
    cut.PutInt(9);
    cut.PutString(CQMString("X"));
    // Sent behind the cut status in the same frame. Once this count shows, the status before it
    // has been handled, so the check that nothing changed is not made too early.
    CQMMSG count = Ints(Tile::kMsgCallLogCount, {2});
    controller.SendNow(qmtest::Frame({WireRecord::From(cut), WireRecord::From(count)}));
    ASSERT_TRUE(PumpUntil([&] { return tile->GetCallLogCount() == 2; }));
    EXPECT_EQ(tile->FindRecord(4)->messageCount, 0);
}

TEST_F(MessagingTile, TheCallLogTileIsRedrawnOnlyWhenItsCountChanges) {
    tile = MakeTile(kHouse);
    CTabItem* calls = tile->FindItemByFlags(Tile::kCallLog);
    struct Step {
        int count;
        bool invalidated;
    };
    // The first 4 is a change and invalidates the image, the second 4 is not and leaves it valid,
    // and going back to 0 is a change again.
    for (const Step& step : {Step{4, true}, Step{4, false}, Step{0, true}}) {
        // Marked valid again at each step, or the invalidation of the first step would still show
        // in the second.
        calls->SetImageValid(1);
        CQMMSG count = Ints(Tile::kMsgCallLogCount, {step.count});
        CQMMSG marker = Ints(Tile::kMsgRings, {step.count + 1});  // handled after the count
        controller.SendNow(qmtest::Frame({WireRecord::From(count), WireRecord::From(marker)}));
        ASSERT_TRUE(PumpUntil([&] { return tile->GetRingSetting() == step.count + 1; }));
        EXPECT_EQ(tile->GetCallLogCount(), step.count);
        EXPECT_EQ(calls->IsImageValid() == 0, step.invalidated) << step.count;
    }
}

TEST_F(MessagingTile, TheRingSettingBecomesTheAnswerText) {
    tile = MakeTile(kHouse);
    // Until a ring setting arrives the whole text is empty, without even the "Answer:" line.
    EXPECT_TRUE(tile->GetAnswerText().IsEmpty());
    // Values 1 to 6 are numbers of rings, 24 and 99 have texts of their own, and the neighbours of
    // each range give an empty text.
    const std::map<int, const char*> cases = {{1, "1 Ring"}, {2, "2 Rings"}, {6, "6 Rings"}, {24, "2/4"}, {99, "Off"},
                                              {0, ""},       {7, ""},        {23, ""},      {25, ""},    {98, ""},
                                              {100, ""},     {-1, ""}};
    // A map is walked in key order, so the settings run from -1 up to 100 and no two in a row are
    // equal.
    for (const auto& [key, text] : cases) {
        const int rings = key;  // a lambda cannot take a structured binding with every compiler
        EXPECT_TRUE(Tile::RingText(rings) == text) << rings;
        CTabItem* settings = tile->FindItemByFlags(Tile::kCallSettings);
        settings->SetImageValid(1);
        CQMMSG record = Ints(Tile::kMsgRings, {rings});
        ASSERT_TRUE(Deliver(record, [&] { return tile->GetRingSetting() == rings && settings->IsImageValid() == 0; }));
        // A setting without a text still shows its heading, so 7 gives "Answer:\n" and nothing
        // after it.
        EXPECT_TRUE(tile->GetAnswerText() == (std::string("Answer:\n") + text).c_str()) << rings;
    }
}

// The figure of each kind of tile at a fixed local time.
TEST_F(MessagingTile, FiguresCountMessagesRecordsAndTheAgeOfTheNewestMail) {
    tile = MakeTile(kHouse);
    CQMTime now;
    // Monday, 15 June 2026, 12:00. It is passed to GetFigure, so the ages below do not depend on
    // the real time.
    now.SetRaw(2026, 6, 1, 15, 12, 0, 0, 0);
    struct Case {
        int minutesOld, count;
        int value;
        Tile::Unit unit;
        const char* caption;
    };
    // The cases sit on both sides of each limit. Under 60 minutes the age is in minutes, under
    // 1440 in hours and from there in days, rounded down: 1439 / 60 gives 23 hours and 4320 / 1440
    // gives 3 days. The caption is singular for 1 alone, and a mail from the future counts as 0
    // minutes old.
    const Case cases[] = {{59, 2, 59, Tile::Unit::kMinutes, "Minutes\nAgo"}, {60, 2, 1, Tile::Unit::kHours, "Hour\nAgo"},
                          {1439, 1, 23, Tile::Unit::kHours, "Hours\nAgo"},   {1440, 1, 1, Tile::Unit::kDays, "Day\nAgo"},
                          {4320, 1, 3, Tile::Unit::kDays, "Days\nAgo"},      {0, 1, 0, Tile::Unit::kMinutes, "Minutes\nAgo"},
                          {1, 1, 1, Tile::Unit::kMinutes, "Minute\nAgo"},    {-30, 1, 0, Tile::Unit::kMinutes, "Minutes\nAgo"}};
    CMailboxRecord* mail = tile->FindRecord(4);
    for (const Case& c : cases) {
        mail->messageCount = c.count;
        mail->newestTime = now;
        // Minus 30 minutes of age puts the mail half an hour ahead of now, as a controller with a
        // fast clock might.
        mail->newestTime.AddMinutes(-c.minutesOld);
        const auto figure = tile->GetFigure(tile->GetItem(1), now);
        // An ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(figure.has_value());
        EXPECT_TRUE(figure->age);
        EXPECT_EQ(figure->value, c.value) << c.minutesOld;
        EXPECT_EQ(figure->unit, c.unit) << c.minutesOld;
        EXPECT_TRUE(Tile::GetUnitText(figure->unit, figure->value) == c.caption) << c.minutesOld;
    }
    // Without messages an account shows its count.
    mail->messageCount = 0;
    // The newest time is still set from the last case; a count of 0 outweighs it.
    EXPECT_FALSE(tile->GetFigure(tile->GetItem(1), now)->age);

    tile->FindRecord(3)->messageCount = 1;
    auto voice = tile->GetFigure(tile->GetItem(0), now);
    EXPECT_EQ(voice->value, 1);
    EXPECT_TRUE(Tile::GetUnitText(voice->unit, voice->value) == "New\nMessage");
    tile->FindRecord(-1)->messageCount = 3;
    // A voice mailbox shows its count and not an age, even with messages in it.
    EXPECT_FALSE(tile->GetFigure(tile->GetItem(6), now)->age);  // id -1 is a voice mailbox
    EXPECT_TRUE(Tile::GetUnitText(Tile::Unit::kNewMessages, 3) == "New\nMessages");
    auto calls = tile->GetFigure(tile->GetItem(3), now);
    EXPECT_EQ(calls->unit, Tile::Unit::kRecords);
    EXPECT_TRUE(Tile::GetUnitText(Tile::Unit::kRecords, 1) == "Record");
    // Zero takes the plural, as it does for the ages.
    EXPECT_TRUE(Tile::GetUnitText(Tile::Unit::kRecords, 0) == "Records");
    // Call settings, intercom and the layout page have no figure at all, which is not the same as
    // a figure of 0.
    for (int i : {2, 4, 5}) EXPECT_FALSE(tile->GetFigure(tile->GetItem(i), now).has_value()) << i;
}

// Tiles drawn on an image of their size.
class MessagingTileDrawing : public MessagingTile {
protected:
    // A plain tile makes its page first: the layout page asks for its (empty) layout.
    void SetUp() override {
        // The base fixture has to be set up first, since it provides the controller used next.
        MessagingTile::SetUp();
        controller.OnRequest(CLayoutWnd::kMsgLayoutRequest, [](const WireRecord& r) {
            return std::vector<WireRecord>{{r.senderId, CLayoutWnd::kMsgLayoutRequest + 1, {0, 0, 0, 0}}};
        });
    }
    struct Picture {
        // How many pixels of the image have each 16-bit colour. Tests compare these totals instead
        // of exact positions.
        std::map<std::uint16_t, int> counts;
        std::uint16_t iconCentre = 0;
    };
    Picture Draw(int index) {
        CTabItem* item = tile->GetItem(index);
        const CQMRect size = tile->GetItemSize(item);
        // The item is given the width of the image, so that what it draws matches the area counted
        // below.
        item->SetWidth(size.width);
        CDIBDC image(size.width, size.height);
        image.FillRect(kFace, 0, 0, size.width, size.height);
        // DrawItem returns 1 for a tile with an icon and 0 for one without, so this check covers
        // both kinds.
        EXPECT_EQ(tile->DrawItem(nullptr, &image, item, 0), tile->HasNoIcon(item) ? 0 : 1);
        Picture picture;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) ++picture.counts[*image.GetPixelAddress(x, y)];
        CQMRect tileRect = tile->GetItemLabelRect(nullptr, item, 0);
        // The icon's place is worked out from the label rectangle less 4 pixels on each side. It
        // has to follow the tab's own drawing, or the sample misses the icon.
        tileRect.Inset(4, 4);
        const CQMRect icon = CMainTab::GetIconRect(tileRect);
        picture.iconCentre = *image.GetPixelAddress(icon.x + icon.width / 2, icon.y + icon.height / 2);
        return picture;
    }
    // The colour is reduced to 16 bits before the lookup, so two colours that fall together there
    // are counted as one.
    static int Pixels(const Picture& picture, COLORREF colour) {
        auto at = picture.counts.find(ToRGB565(colour));
        return at == picture.counts.end() ? 0 : at->second;
    }
};

TEST_F(MessagingTileDrawing, EachKindShowsItsIcon) {
    tile = MakeTile(kHouse);
    // Pairs of an index in kHouse and the icon expected there. The plain voice mailbox and the one
    // of id -1 share an icon; index 5, the layout page, has none and is checked separately.
    const std::pair<int, const char*> kinds[] = {{0, "CALL"}, {1, "EMAIL"}, {2, "CALLSETTINGS"}, {3, "CALLLOG"},
                                                 {4, "GENRE"}, {6, "CALL"}};
    for (auto [index, key] : kinds) {
        EXPECT_FALSE(tile->HasNoIcon(tile->GetItem(index))) << index;
        EXPECT_EQ(Draw(index).iconCentre, ToRGB565(IconColourOf(key))) << index;
    }
    // A layout page is a plain tile: no icon and no text.
    EXPECT_TRUE(tile->HasNoIcon(tile->GetItem(5)));
    const Picture plain = Draw(5);
    for (const auto& icon : kIconColours) EXPECT_EQ(Pixels(plain, RGB(icon.r, icon.g, icon.b)), 0) << icon.key;
    EXPECT_EQ(Pixels(plain, kText), 0);
}

TEST_F(MessagingTileDrawing, ANumberOfZeroIsDrawnInTheShadeColour) {
    tile = MakeTile(kHouse);
    const COLORREF shade = CMainTab::TileShadeColor();
    // Both colours are counted in 16-bit form, so they have to differ there too for the totals
    // below to mean anything.
    ASSERT_NE(ToRGB565(shade), ToRGB565(kText));
    const Picture none = Draw(0);
    // With a number of 0 the text colour is used by the caption alone, which makes this the base
    // for the comparison with one message.
    const int captionOnly = Pixels(none, kText);
    EXPECT_GT(Pixels(none, shade), 0);
    EXPECT_GT(captionOnly, 0);

    tile->FindRecord(3)->messageCount = 1;
    const Picture one = Draw(0);
    EXPECT_EQ(Pixels(one, shade), 0);
    // The digit in the text colour; the singular caption is a glyph shorter.
    EXPECT_GT(Pixels(one, kText), captionOnly - 10 * 20);
}

TEST_F(MessagingTileDrawing, AnAgeIsReceivedAboveItsNumber) {
    tile = MakeTile(kHouse);
    CMailboxRecord* mail = tile->FindRecord(4);
    mail->messageCount = 0;
    const int countOnly = Pixels(Draw(1), kText);  // "New Messages" beside the shaded 0
    mail->messageCount = 3;
    // Draw passes no time of its own, so the mail's age is set relative to a default CQMTime and
    // not to the fixed time used for the figures.
    mail->newestTime = CQMTime();
    mail->newestTime.AddMinutes(-5);
    // "5", "Minutes Ago" and "Received": 1 + 10 + 8 glyphs against 11, the band over the
    // number's top rows.
    EXPECT_GT(Pixels(Draw(1), kText), countOnly + 7 * 10 * 20);
}

TEST_F(MessagingTileDrawing, TheCallSettingsTileShowsTheAnswerText) {
    tile = MakeTile(kHouse);
    theme.SetMetric(2, 20);
    // Drawn before any ring setting has arrived, so the answer text is still empty.
    const int blank = Pixels(Draw(2), kText);
    CQMMSG rings = Ints(Tile::kMsgRings, {99});
    ASSERT_TRUE(Deliver(rings, [&] { return tile->GetRingSetting() == 99; }));
    // "Answer:" and "Off".
    EXPECT_EQ(Pixels(Draw(2), kText), blank + 10 * 10 * 20);
}

TEST_F(MessagingTile, TheFrameBuildsTheTabForKindSeven) {
    RegisterMessagingTab();
    // Has to be in place before the page window is made, because the tab sends its request while
    // it is being built.
    controller.OnRequest(5040, [](const WireRecord& request) {
        CQMMSG list = ItemList({{3, "Voice", 0}});
        WireRecord reply = WireRecord::From(list);
        reply.senderId = request.senderId;
        return std::vector<WireRecord>{reply};
    });
    MakePageWnd({{0, "Home"}, {7, "Messages"}});
    auto* built = dynamic_cast<Tile*>(bar->FindTab(Tile::kType));
    // The registration is global and would reach later tests, so it is taken back before the
    // ASSERT, which may leave the test early.
    RegisterTabClass(7, nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->GetName() == "Messages");
    EXPECT_EQ(Keys(*built), (std::vector<std::int32_t>{3}));
}

// The tab's mailbox figures are the main window's count of new messages, which the idle panel's
// clock strip shows as "I_MESSAGESNEW": one new voice message shows it, none and an e-mail's
// count do not.
TEST_F(MessagingTile, TheVoiceMailboxesNewMessagesShowOnTheScreenSaversStrip) {
    RegisterMessagingTab();
    controller.OnRequest(5040, [](const WireRecord& request) {
        CQMMSG list = ItemList({{3, "Voice", 0}, {4, "Mail", 0x20}});
        WireRecord reply = WireRecord::From(list);
        reply.senderId = request.senderId;
        return std::vector<WireRecord>{reply};
    });
    // A plain blue picture; the saver just needs one it can decode before it shows its strip.
    const std::vector<std::uint8_t> jpeg = MakeJpeg(320, 200, [](int, int) { return Rgb8{0, 0, 255}; });
    controller.OnRequest(CScreenSaver::kMsgPictureRequest, [jpeg](const WireRecord& request) {
        // The picture reply is 8 leading bytes, zero here, followed by the JPEG data.
        std::vector<std::uint8_t> data(8, 0);
        data.insert(data.end(), jpeg.begin(), jpeg.end());
        return std::vector<WireRecord>{{request.senderId, CScreenSaver::kMsgPicture, data}};
    });
    controller.Ignore(CScreenSaver::kMsgRequestSent);
    MakePageWnd({{0, "Home"}, {7, "Messages"}});
    auto* built = dynamic_cast<Tile*>(bar->FindTab(Tile::kType));
    RegisterTabClass(7, nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(wnd->GetNewMessageCount(), 0);

    // Sends a mailbox status and waits until the record holds the count. The id has to be one with
    // a record, as the result of FindRecord is used without a check.
    const auto status = [&](std::int32_t id, std::int32_t count) {
        CQMMSG record(built->ID(), Tile::kMsgMailboxStatus);
        record.PutInt(id);
        record.PutInt(count);
        record.PutString(CQMString("MAIN\\96PT\\OVERVIEW\\CALL"));
        record.PutTime(CQMTime());
        return Deliver(record, [&] { return built->FindRecord(id)->messageCount == count; });
    };
    // The strip of a picture shown now: whether its clock shows the new-messages icon.
    const auto stripShowsNewMessages = [&] {
        // A new saver for each call, so its strip is built from the count at that moment and not
        // from an earlier one.
        CScreenSaver saver(wnd);
        EXPECT_EQ(saver.RequestPicture(1), 1);
        // The picture's arrival queues a task on the main window. The task has to be run by hand
        // before the strip's buttons can be looked at.
        EXPECT_TRUE(PumpUntil([&] { return wnd->HasQueuedTasks(); }));
        EXPECT_TRUE(wnd->RunQueuedTask());
        CFadeFaceButton* clockButton = saver.GetButton(CScreenSaver::kClockButton);
        // A missing clock button counts as "not shown" and does not crash the test.
        return clockButton && clockButton->GetIconName() == CQMString("I_MESSAGESNEW");
    };
    EXPECT_FALSE(stripShowsNewMessages());
    ASSERT_TRUE(status(4, 5));
    // The five e-mails reach their own record but stay out of the window's count.
    EXPECT_EQ(wnd->GetNewMessageCount(), 0);
    ASSERT_TRUE(status(3, 1));
    EXPECT_EQ(wnd->GetNewMessageCount(), 1);
    EXPECT_TRUE(stripShowsNewMessages());
    ASSERT_TRUE(status(3, 0));
    // The count also goes down again, so the window follows the records and does not just add up.
    EXPECT_EQ(wnd->GetNewMessageCount(), 0);
}

}  // namespace
