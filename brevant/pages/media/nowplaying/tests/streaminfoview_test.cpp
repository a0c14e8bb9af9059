#include "brevant/pages/media/nowplaying/streaminfoview.h"

#include <gtest/gtest.h>

#include "brevant/pages/media/kit/tests/nowplayingfixture.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/textlabel.h"

namespace {

using nowplayingtest::Str;

class StreamInfoViewTest : public nowplayingtest::NowPlayingTest {
protected:
    void SetUp() override {
        NowPlayingTest::SetUp();
        view = new CStreamInfoView(page, zone.get(), {100, 40, 500, 400}, CQMWindow::kKindPlain);
        page->AddChild(view);
    }
    void PushStream(int bitRate, int arrival, int sampleRate, int level = 30) {
        zonerecords::StreamInfo info;
        info.title = "Jazz FM";
        info.text4 = "Buffer";
        info.numbers[0] = bitRate;
        info.numbers[1] = arrival;
        info.numbers[2] = sampleRate;
        info.numbers[3] = level;
        Push({zonerecords::StreamPlayerInfo(0, info, 4002)});
    }

    CStreamInfoView* view = nullptr;
};

TEST_F(StreamInfoViewTest, RatesBecomeTextsAndGauges) {
    struct Case {
        int bitRate, arrival, sampleRate;
        int quality;
        const char* qualityText;
        int rate;
        const char* rateText;
    } cases[] = {
        {128000, 128000, 44100, 85, "128 kbps 44100 Hz", 50, "Streaming: 128 kbps"},
        {128001, 64000, 48000, 100, "128 kbps 48000 Hz", 24, "Streaming: 64 kbps"},
        {0, 64000, 44100, 0, "", 0, "Streaming: 64 kbps"},
        {9999, 9999, 8000, 14, "9 kbps 8000 Hz", 50, "Streaming: 9 kbps"},
        {10000, 40000, 8000, 28, "10 kbps 8000 Hz", 100, "Streaming: 40 kbps"},
        {56000, 0, 22050, 57, "56 kbps 22050 Hz", 0, "Streaming: 0 kbps"},
        {127999, 127999, 44100, 71, "127 kbps 44100 Hz", 50, "Streaming: 127 kbps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitRate);
        PushStream(c.bitRate, c.arrival, c.sampleRate);
        EXPECT_EQ(view->GetQualityField()->GetValue(), c.quality);
        EXPECT_EQ(Str(view->GetQualityField()->GetText()), c.qualityText);
        EXPECT_EQ(view->GetRateField()->GetValue(), c.rate);
        EXPECT_EQ(Str(view->GetRateField()->GetText()), c.rateText);
    }
    EXPECT_EQ(Str(view->GetTitleLabel()->GetText()), "Jazz FM");
    EXPECT_EQ(Str(view->GetTextField()->GetText()), "Buffer");
    EXPECT_EQ(view->GetTextField()->GetValue(), 30);
}

TEST_F(StreamInfoViewTest, SameBitRateLeavesTheQualityFieldAndShortRecordsKeepTheRest) {
    PushStream(128000, 128000, 44100);
    PushStream(128000, 64000, 48000);
    EXPECT_EQ(Str(view->GetQualityField()->GetText()), "128 kbps 44100 Hz");
    EXPECT_EQ(view->GetRateField()->GetValue(), 25);
    Push({zonerecords::Ints(0, 4002, {3001})});
    EXPECT_EQ(view->GetQualityField()->GetValue(), 85);
    EXPECT_EQ(view->GetRateField()->GetValue(), 25);
    EXPECT_EQ(Str(view->GetTitleLabel()->GetText()), "Jazz FM");
}

TEST_F(StreamInfoViewTest, EveryDrawAsksForTheSourceInformation) {
    const std::size_t mark = Mark();
    CQMDC dc(view);
    view->Paint(&dc, 1);
    view->Paint(&dc, 1);
    const std::vector<nowplayingtest::Ints> asked = SentInts(4326, mark);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].at(0), zone->GetZoneID());
}

}  // namespace
