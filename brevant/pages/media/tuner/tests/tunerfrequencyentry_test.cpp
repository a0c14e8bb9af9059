#include "brevant/pages/media/tuner/tunerfrequencyentry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/pages/media/tuner/tunerkind.h"

namespace {

using Entry = CTunerFrequencyEntry;
using Results = std::vector<int>;

constexpr int AM = tuner::kBandAM;
constexpr int FM = tuner::kBandFM;
constexpr int kHD = tuner::kHD;

std::string Str(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

// Digits as keys, 11 for Enter; the result of each key.
Results Type(Entry& entry, int band, int word, std::initializer_list<int> digits) {
    Results results;
    for (int d : digits) results.push_back(entry.OnKeypadKey(Entry::kDigitCommand + d, band, word));
    return results;
}

TEST(TunerBandRules, LimitsStepsAndRoundingByKindAndCapability) {
    struct Case {
        int word, band;
        int min, max, maxTop, entryMin1, entryMin2, step, rounded;
    };
    const Case cases[] = {
        {3104, AM, 5300, 17100, 17100, 5300, 5300, 90, 97150},
        {3109, AM, 5220, 16200, 16200, 5200, 5220, 90, 97150},
        {3100, AM, 5300, 17100, 17100, 5300, 5300, 100, 97150},
        {3100 | kHD, AM, 5300, 17100, 17100, 5300, 5300, 100, 97150},
        {3104, FM, 8750, 10795, 10795, 8700, 8750, 5, 97150},
        {3109, FM, 875, 1079, 1079, 870, 875, 1, 97150},
        {3107, FM, 877, 1079, 1079, 870, 877, 2, 97150},
        {3108, FM, 877, 1079, 1079, 870, 877, 2, 97150},
        {3100, FM, 877, 1079, 1079, 870, 877, 2, 97150},
        {3100 | kHD, FM, 87700, 107900, 107930, 8700, 8770, 200, 97100},
        // Kinds 3104 and 3109 come before the HD capability.
        {3104 | kHD, FM, 8750, 10795, 10795, 8700, 8750, 5, 97150},
        {3109 | kHD, FM, 875, 1079, 1079, 870, 875, 1, 97150},
        // Every band but AM follows the FM column.
        {3100 | kHD, tuner::kBandSatellite1, 87700, 107900, 107930, 8700, 8770, 200, 97100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << std::dec << " band " << c.band);
        EXPECT_EQ(Entry::MinFrequency(c.band, c.word), c.min);
        EXPECT_EQ(Entry::MaxFrequency(c.band, c.word), c.max);
        EXPECT_EQ(Entry::MaxFrequency(c.band, c.word, true), c.maxTop);
        EXPECT_EQ(Entry::EntryMinFrequency(c.band, c.word, 1), c.entryMin1);
        EXPECT_EQ(Entry::EntryMinFrequency(c.band, c.word, 3), c.entryMin2);
        EXPECT_EQ(Entry::FrequencyStep(c.band, c.word), c.step);
        EXPECT_EQ(Entry::RoundFrequency(c.band, c.word, 97150), c.rounded);
    }
}

TEST(TunerBandRules, BandCyclingAndSubChannels) {
    struct Case {
        int word, band, next;
    };
    for (const Case& c : {Case{3107, 3104, FM}, Case{3107, 3105, FM}, Case{3107, FM, AM}, Case{3107, AM, 3104},
                          Case{3107, 3101, 3104}, Case{3108, AM, 3105}, Case{3108, 3105, FM}, Case{3100, FM, AM},
                          Case{3100, AM, FM}, Case{3100, 3101, FM}, Case{3104 | kHD, 3104, FM}})
        EXPECT_EQ(Entry::NextBand(c.band, c.word), c.next) << c.word << " " << c.band;
    EXPECT_EQ(Entry::NextSubChannel(97140), 97110);  // 4 wraps to 1
    EXPECT_EQ(Entry::NextSubChannel(97100), 97110);
    EXPECT_EQ(Entry::NextSubChannel(97125), 97130);
    EXPECT_EQ(Entry::PrevSubChannel(97130), 97120);
    EXPECT_EQ(Entry::PrevSubChannel(97110), 97110);  // stops at 1
    EXPECT_EQ(Entry::PrevSubChannel(97100), 97100);
}

TEST(TunerKeypadEntry, KeySequencesByBand) {
    struct Case {
        const char* what;
        int word, band;
        std::initializer_list<int> keys;
        Results results;
    };
    const Case cases[] = {
        {"AM 530", 3100, AM, {5, 3, 0}, {-1, -1, 5300}},
        {"AM first 2 ignored", 3100, AM, {2, 5, 3, 0}, {0, -1, -1, 5300}},
        {"AM four digits", 3100, AM, {1, 7, 1, 0}, {-1, -1, -1, 17100}},
        {"AM over the top", 3100, AM, {1, 8, 1, 7, 0}, {-1, -1, -1, -1, 11700}},
        {"AM Enter mid-entry", 3100, AM, {5, 11, 3, 0}, {-1, -1, -1, 5300}},
        {"3109 AM off the 9 kHz grid", 3109, AM, {5, 2, 3, 2}, {-1, -1, -1, 5220}},
        {"3109 AM 531", 3109, AM, {5, 3, 1}, {-1, -1, 5310}},
        {"FM 97.1", 3100, FM, {9, 7, 1}, {-1, -1, 971}},
        {"FM 107.9", 3100, FM, {1, 0, 7, 9}, {-1, -1, -1, 1079}},
        {"FM above the band", 3100, FM, {1, 0, 8, 7, 9}, {-1, -1, 0, -1, 1079}},
        {"FM first 5 or Enter ignored", 3100, FM, {5, 11}, {0, 0}},
        {"HD 97.1 Enter", 3100 | kHD, FM, {9, 7, 1, 11}, {-1, -1, -1, 97100}},
        {"HD sub-channel 4 refused", 3100 | kHD, FM, {9, 7, 1, 4, 2}, {-1, -1, -1, -1, 97120}},
        {"3104 FM fifth digit 0 or 5", 3104, FM, {1, 0, 7, 9, 3, 5}, {-1, -1, -1, -1, -1, 10795}},
        {"3104 FM four digits", 3104, FM, {9, 7, 1, 5}, {-1, -1, -1, 9715}},
        {"tuner off", 3100, tuner::kBandOff, {5, 1}, {0, 0}},
        {"satellite channel", 3107, tuner::kBandSatellite1, {0, 11, 4, 2}, {-1, -1, -1, 42}},
    };
    for (const Case& c : cases) {
        Entry entry;
        EXPECT_EQ(Type(entry, c.band, c.word, c.keys), c.results) << c.what;
        EXPECT_FALSE(entry.IsActive()) << c.what;
    }
    Entry entry;
    EXPECT_EQ(entry.OnKeypadKey(11010, AM, 3100), 0);  // Cancel is not a key of the entry
    EXPECT_FALSE(entry.IsActive());
}

TEST(TunerKeypadEntry, TheEntryShowsUnderscoresAndTheDot) {
    struct Case {
        int word, band;
        std::initializer_list<int> keys;
        const char* text;
    };
    const Case cases[] = {
        {3100, FM, {9, 7}, "97._ MHz FM"},
        {3104, FM, {9, 7}, "97.__ MHz FM"},
        {3100 | kHD, FM, {9, 7}, "97.__ MHz FM"},
        {3100, FM, {1, 0}, "10_._ MHz FM"},
        {3100, AM, {1}, "1___ kHz AM"},
        {3109, AM, {5, 2, 3}, "52_ kHz AM"},  // the refused 3 is not shown
        {3107, tuner::kBandSatellite2, {4, 2}, "42"},
    };
    for (const Case& c : cases) {
        Entry entry;
        Type(entry, c.band, c.word, c.keys);
        EXPECT_EQ(Str(entry.FrequencyText(1011, c.band, c.word, CQMString(""))), c.text);
    }
    Entry entry;
    Type(entry, FM, 3100, {9, 7});
    EXPECT_EQ(Str(entry.EntryText(FM, 3100, false)), "97._");
    entry.Reset();
    EXPECT_EQ(Str(entry.FrequencyText(1011, FM, 3100, CQMString(""))), "101.1  MHz FM");
}

TEST(TunerFrequencyText, TextsByBandKindAndStation) {
    struct Case {
        int frequency, band, word;
        const char* station;
        const char* text;
    };
    const Case cases[] = {
        {5300, AM, 3100, "", "530  kHz AM"},
        {1079, FM, 3100, "", "107.9  MHz FM"},
        {1079, FM, 3109 | kHD, "", "107.9  MHz FM"},
        {10795, FM, 3104, "", "107.95  MHz FM"},
        {97120, FM, 3100 | kHD, "", "97.1-2  MHz FM"},
        {97100, FM, 3100 | kHD, "", "97.1  MHz FM"},
        {97100, FM, 3100 | kHD, "Jazz", "97.1  Jazz"},
        {97120, FM, 3100 | kHD, "Jazz", "97.1-2 Jazz"},
        {0, FM, 3100, "", "-"},
        {-5, FM, 3100, "", "-"},
        {0, tuner::kBandSatellite1, 3107, "", "-"},
        {42, tuner::kBandSatellite1, 3107, "", "42"},
        {-5, tuner::kBandSatellite2, 3108, "", "-5"},
        {1000, tuner::kBandOff, 3100, "", "Tuner Off"},
        {1000, 9999, 3100, "", ""},
    };
    const Entry entry;
    for (const Case& c : cases)
        EXPECT_EQ(Str(entry.FrequencyText(c.frequency, c.band, c.word, CQMString(c.station))), c.text)
            << c.frequency << " " << c.band;
}

}  // namespace
