/*
 * Tests the satellite display and the genre and channel browser against a fake controller. The
 * display tests push tuner states into a zone and let time run in steps to watch the number count.
 * The browser tests put genres, channels and encoded logos in a shared Catalogue, from which the
 * responders for 4600, 4602 and 4604 build their replies, and then compare the requests sent with
 * the rows shown. Flags and byte cuts in the Catalogue make a reply stay away or end early.
 */
#include <memory>
#include <mutex>

#include "brevant/graphics/tests/gifmaker.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "brevant/pages/media/kit/audiolb.h"
#include "brevant/pages/media/tuner/satellitedisplay.h"
#include "brevant/pages/media/tuner/tests/tunerfixture.h"
#include "brevant/pages/media/tuner/tunerchannellist.h"
#include "brevant/pages/media/tuner/tunergenrepanel.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/ui/textlabel.h"
#include "common/tests/serverfixture.h"
#include "platform/clock.h"
#include "tests/support/channelrecords.h"

namespace {

using channelrecords::Channel;
using channelrecords::Genre;
using tunertest::Ints;
using tunertest::Tuner;

constexpr int SAT = tuner::kBandSatellite1;
constexpr int kZone = zonetest::kZone;
constexpr int kKind = 3101;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

std::vector<std::uint8_t> GifOf(int w, int h) {
    GifMaker gif;
    gif.globalPalette = {255, 0, 0, 0, 0, 0};
    // Index 0 is the red palette entry, so zeros for all w * h pixels give a solid red picture.
    gif.images.push_back({w, h, {}, false, -1, 2, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), 0), {}});
    return gif.Make();
}

std::vector<std::uint8_t> PngOf(int w, int h) {
    PngMaker png;
    png.width = w;
    png.height = h;
    std::vector<std::uint8_t> row;
    for (int x = 0; x < w; ++x) row.insert(row.end(), {0, 0, 255});
    png.rows.assign(static_cast<std::size_t>(h), row);
    return png.Make();
}

std::vector<std::uint8_t> JpegOf(int w, int h) {
    return MakeJpeg(w, h, [](int, int) { return Rgb8{0, 160, 0}; });
}

class SatelliteDisplayTest : public tunertest::TunerTest {
protected:
    void TearDown() override {
        // The display was built on the zone's pointer, so it goes before the zone does.
        Unplace(display);
        DropZone();
        tunertest::TunerTest::TearDown();
    }
    CSatelliteDisplay* Make(int channel, std::vector<std::string> texts = {"One", "Two", "Station"}) {
        // The texts are info texts 1, 2 and 3 in that order: two lines, then the station.
        MakeTunerZone(Tuner(kKind, SAT, channel, texts));
        display = new CSatelliteDisplay(page, {100, 40, 600, 120}, zone.get());
        page->AddChild(display);
        page->display = display;
        return display;
    }
    std::string Channel() { return Str(display->GetChannelLabel()->GetText()); }
    std::string Station() { return Str(display->GetStationLabel()->GetText()); }
    std::string Line(int n) { return Str(display->GetInfoLine(n)->GetText()); }

    CSatelliteDisplay* display = nullptr;
};

TEST_F(SatelliteDisplayTest, TheFirstNumberCountsUpFromMinusOneOnTheShownPageAndShowsAtOnceElsewhere) {
    Make(42);
    EXPECT_TRUE(display->IsRamping());
    EXPECT_EQ(display->GetShownNumber(), 42);
    Run(120);
    // 120 ms lie inside the 250 ms ramp, so the label has to show a number on the way; the 200 ms
    // after that carry it past the end.
    const int midway = std::stoi(Channel());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 42);
    Run(200);
    EXPECT_FALSE(display->IsRamping());
    EXPECT_EQ(Channel(), "42");

    Unplace(display);
    // Without a current page the display does not count as shown, so the same 42 is written during
    // construction and needs no Run.
    host->currentPage = nullptr;
    Make(42);
    EXPECT_FALSE(display->IsRamping());
    EXPECT_EQ(Channel(), "42");
}

TEST_F(SatelliteDisplayTest, AStatusTextClearsNumberAndStationUntilTheNextNotice) {
    Make(42);
    Run(300);
    EXPECT_EQ(Station(), "Station");
    EXPECT_EQ(Line(1), "One");
    EXPECT_EQ(Line(2), "Two");
    display->SetStatusText(CQMString("Select"));
    EXPECT_EQ(Line(1), "Select");
    EXPECT_EQ(Line(2), "");
    EXPECT_EQ(Channel(), "");
    EXPECT_EQ(Station(), "");
    EXPECT_EQ(display->GetShownNumber(), 0);

    PushTuner(SAT, 43, {"Artist", "Song", "Hits"});
    Run(300);
    EXPECT_EQ(Channel(), "43");
    EXPECT_EQ(Station(), "Hits");
    EXPECT_EQ(Line(1), "Artist");
    EXPECT_EQ(Line(2), "Song");
    // The same number again is not counted anew.
    PushTuner(SAT, 43, {"Artist", "Next", "Hits"});
    // NotifyState compares with the last target and finds 43 again, yet still renews the texts.
    EXPECT_FALSE(display->IsRamping());
    EXPECT_EQ(Line(2), "Next");
}

// What the controller holds for the browser; the responders share it with the test.
struct Catalogue {
    // Held by each responder while it builds a reply and by a test while it changes the fields.
    std::mutex mutex;
    bool answerGenres = true, answerChannels = true, answerPlay = true;
    std::vector<Genre> genres;
    std::map<std::int32_t, std::vector<Channel>> channels;
    std::size_t cutGenres = 0, cutChannels = 0;  // bytes taken off the replies
};

class ChannelBrowserTest : public tunertest::TunerTest {
protected:
    void SetUp() override {
        tunertest::TunerTest::SetUp();
        // The lambdas hold their own shared_ptr, which keeps the catalogue alive for as long as a
        // responder exists, even past the fixture.
        auto shared = catalogue;
        controller.OnRequest(4600, [shared](const qmtest::WireRecord& r) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (!shared->answerGenres) return std::vector<qmtest::WireRecord>{};
            qmtest::WireRecord reply = channelrecords::Genres(r.senderId, shared->genres);
            // The cut must not exceed the reply's size: the subtraction is unsigned and would wrap
            // to a huge resize.
            reply.data.resize(reply.data.size() - shared->cutGenres);
            return std::vector<qmtest::WireRecord>{reply};
        });
        controller.OnRequest(4602, [shared](const qmtest::WireRecord& r) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            const Ints asked = zonetest::IntsOf(r);
            if (!shared->answerChannels || asked.empty()) return std::vector<qmtest::WireRecord>{};
            // The first int asked is the genre id. A genre without an entry gets an empty one from
            // operator[], so the reply is an empty list rather than silence: genre 73 relies on
            // this.
            qmtest::WireRecord reply = channelrecords::Channels(r.senderId, shared->channels[asked[0]]);
            reply.data.resize(reply.data.size() - shared->cutChannels);
            return std::vector<qmtest::WireRecord>{reply};
        });
        controller.OnRequest(4604, [shared](const qmtest::WireRecord& r) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (!shared->answerPlay) return std::vector<qmtest::WireRecord>{};
            return std::vector<qmtest::WireRecord>{zonerecords::Ints(r.senderId, 4605, {})};
        });
        AnswerIconsWithoutPictures();
        std::lock_guard<std::mutex> lock(catalogue->mutex);
        catalogue->genres = {{71, "Rock"}, {72, "Jazz"}, {73, "News"}};
        // One row for each logo outcome: three picture formats that decode, the no-logo format,
        // and five bytes under format 2 that are no picture. Only the last two leave the logo
        // null.
        catalogue->channels[71] = {{101, "Red", 1, GifOf(40, 30)},
                                   {102, "Green", 2, JpegOf(40, 30)},
                                   {103, "Blue", 5, PngOf(40, 30)},
                                   {104, "None", channelrecords::kNoLogo, {}},
                                   {105, "Broken", 2, {1, 2, 3, 4, 5}}};
        // Long enough that it cannot fit one line beside the logo, which the wrapping test needs.
        catalogue->channels[72] = {{201, "FM 1 FM 2 FM 3 FM 4 FM 5 FM 6 FM 7 FM 8 FM 9 FM 10 FM 11 FM 12 FM 13 FM 14"
                                         " FM 15 FM 16 FM 17 FM 18 FM 19 FM 20 FM 21 FM 22 FM 23 FM 24",
                                    channelrecords::kNoLogo,
                                    {}}};
    }
    void TearDown() override {
        if (panel) {
            // Detached first, so the page keeps no pointer to the deleted panel.
            page->RemoveChild(panel);
            delete panel;
        }
        DropZone();
        tunertest::TunerTest::TearDown();
    }
    CTunerGenrePanel* Make() {
        MakeTunerZone(Tuner(kKind, SAT, 42));
        panel = new CTunerGenrePanel(page, {0, 150, 800, 330}, zone.get());
        page->AddChild(panel);
        return panel;
    }
    std::vector<Ints> Asked(std::int16_t id, std::size_t from) { return SentInts(id, from); }
    std::vector<int> ChannelIds() {
        std::vector<int> ids;
        CTunerChannelList* list = panel->GetChannelList();
        for (int i = 0; i < list->GetCount(); ++i)
            ids.push_back(static_cast<CTunerChannelItem*>(list->GetItemAt(i))->GetChannelID());
        return ids;
    }
    CTunerChannelItem* Row(int i) { return static_cast<CTunerChannelItem*>(panel->GetChannelList()->GetItemAt(i)); }
    void ChooseGenre(int i) {
        CAudioListBox* genres = panel->GetGenreList();
        genres->SelectItem(genres->GetItemAt(i), 0);
        panel->SendCommand(CTunerGenrePanel::kGenreCommand);
    }

    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    CTunerGenrePanel* panel = nullptr;
};

TEST_F(ChannelBrowserTest, GenresFillTheListAndTheFirstGenresChannelsComeWithTheirLogos) {
    // Taken before Make, because the panel asks for the genres and the first genre's channels
    // while it is being set up.
    const std::size_t from = Mark();
    Make();
    EXPECT_EQ(Asked(4600, from), (std::vector<Ints>{{kKind}}));
    EXPECT_EQ(Asked(4602, from), (std::vector<Ints>{{71, 1}}));
    CAudioListBox* genres = panel->GetGenreList();
    ASSERT_EQ(genres->GetCount(), 3);
    EXPECT_EQ(genres->GetSelectedIndex(), 0);
    EXPECT_EQ(Str(static_cast<CListTextItem*>(genres->GetItemAt(2))->GetText()), "News");
    EXPECT_EQ(ChannelIds(), (std::vector<int>{101, 102, 103, 104, 105}));
    for (int i : {0, 1, 2}) EXPECT_NE(Row(i)->GetLogo(), nullptr) << i;
    EXPECT_EQ(Row(3)->GetLogo(), nullptr) << "format 0x7fff: no logo";
    EXPECT_EQ(Row(4)->GetLogo(), nullptr) << "a logo that cannot be read";

    // The logos fill the left of their rows.
    PaintAll();
    CTunerChannelList* list = panel->GetChannelList();
    const auto logoArea = [&](int i) {
        // Item rectangles are in list coordinates, while the pixel checks read the screen.
        CQMRect row = list->GetItemRectAt(i);
        return CQMRect{list->ToScreenX(row.x), list->ToScreenY(row.y), CTunerChannelList::kLogoRoom, row.height};
    };
    // A 40 x 30 logo has 1200 pixels; 200 asks for a clear patch of colour without fixing its size
    // or placement.
    EXPECT_GT(CountColour(logoArea(0), kRed), 200);
    EXPECT_GT(CountColour(logoArea(2), kBlue), 200);
    EXPECT_EQ(CountColour(logoArea(3), kRed) + CountColour(logoArea(3), kBlue), 0);
    const CQMRect green = logoArea(1);
    int greenish = 0;
    for (int y = green.y; y <= green.Bottom(); ++y)
        for (int x = green.x; x <= green.Right(); ++x) {
            // JPEG is lossy, so the colour is tested by range in RGB565: green 160 becomes 40 of
            // 63, above 30, while red and blue stay near 0, below 8.
            const std::uint16_t p = ScreenAt(x, y);
            greenish += ((p >> 5) & 0x3F) > 30 && (p >> 11) < 8 && (p & 0x1F) < 8;
        }
    EXPECT_GT(greenish, 200);
}

TEST_F(ChannelBrowserTest, TappingAGenreLoadsItsChannelsWithTheNamesWrappedBesideTheLogo) {
    Make();
    const std::size_t from = Mark();
    ChooseGenre(1);
    EXPECT_EQ(Asked(4602, from), (std::vector<Ints>{{72, 1}}));
    ASSERT_EQ(ChannelIds(), (std::vector<int>{201}));
    const std::string wrapped = Str(Row(0)->GetText());
    // The wrapping is done in the text itself: the row's text holds the line breaks.
    EXPECT_NE(wrapped.find_first_of("\r\n"), std::string::npos) << wrapped;
    ChooseGenre(2);  // a genre without channels
    // The empty reply also has to clear row 201 of the genre before.
    EXPECT_TRUE(ChannelIds().empty());
}

TEST_F(ChannelBrowserTest, PlayFlashesTheRowAndWaitsForTheControllersAnswer) {
    Make();
    CTunerChannelList* list = panel->GetChannelList();
    list->SelectItem(list->GetItemAt(1), 0);
    const std::size_t from = Mark();
    const std::uint32_t start = platform::TickCount();
    panel->SendCommand(CTunerGenrePanel::kPlayCommand);
    // 30000 ms is the length of the full wait, as the unanswered play below shows.
    EXPECT_LT(platform::TickCount() - start, 30000u) << "the answer ends the wait";
    EXPECT_EQ(Asked(4604, from), (std::vector<Ints>{{kZone, 102}}));
    // The row is still lit when SendCommand returns; 600 ms later its state is back to 0.
    EXPECT_EQ(Row(1)->state, 0xFF);
    Run(600);
    EXPECT_EQ(Row(1)->state, 0);

    {
        std::lock_guard<std::mutex> lock(catalogue->mutex);
        catalogue->answerPlay = false;
    }
    const std::uint32_t held = platform::TickCount();
    {
        // SendCommand does not return before the wait is over, so the ticker has to move the clock
        // meanwhile.
        servertest::ClockTicker ticker(clock, 500);
        panel->SendCommand(CTunerGenrePanel::kPlayCommand);
    }
    EXPECT_GE(platform::TickCount() - held, 30000u) << "without an answer the wait runs to its end";
    EXPECT_EQ(ChannelIds().size(), 5u);
}

TEST_F(ChannelBrowserTest, WithoutAnswersOrGenresTheListsStayEmptyAndThePanelGoesOn) {
    {
        std::lock_guard<std::mutex> lock(catalogue->mutex);
        catalogue->genres.clear();
    }
    const std::size_t from = Mark();
    Make();
    EXPECT_EQ(panel->GetGenreList()->GetCount(), 0);
    EXPECT_TRUE(ChannelIds().empty());
    EXPECT_TRUE(Asked(4602, from).empty());
    page->RemoveChild(panel);
    delete panel;
    // TearDown deletes whatever panel points to, so the pointer must not outlive the object.
    panel = nullptr;

    {
        AnswerIconsWithoutPictures();
        std::lock_guard<std::mutex> lock(catalogue->mutex);
        catalogue->genres = {{71, "Rock"}, {72, "Jazz"}};
        catalogue->answerChannels = false;
    }
    {
        servertest::ClockTicker ticker(clock, 500);
        // The constructor itself waits for the missing channel reply, so the ticker surrounds it.
        panel = new CTunerGenrePanel(page, {0, 150, 800, 330}, zone.get());
    }
    page->AddChild(panel);
    EXPECT_EQ(panel->GetGenreList()->GetCount(), 2);
    EXPECT_TRUE(ChannelIds().empty());
    // The link still answers.
    EXPECT_FALSE(SentInts(4602, from).empty());
}

TEST_F(ChannelBrowserTest, RepliesCutShortKeepTheEntriesReadWhole) {
    {
        std::lock_guard<std::mutex> lock(catalogue->mutex);
        catalogue->cutGenres = 6;    // into "News"
        catalogue->cutChannels = 10; // into the broken logo's bytes
    }
    Make();
    // Genre 73 loses part of its name and is dropped, which leaves 71 and 72.
    EXPECT_EQ(panel->GetGenreList()->GetCount(), 2);
    // Channel 105 is dropped because its logo item ends early; the same bytes in full only cost it
    // the logo and the row stays.
    EXPECT_EQ(ChannelIds(), (std::vector<int>{101, 102, 103, 104}));
}

}  // namespace
