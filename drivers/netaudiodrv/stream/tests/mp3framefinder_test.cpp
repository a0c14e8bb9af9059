// The frame finder under both processors' rules: lost syncs reported as each rule has them, and
// the parse mode toggled by many skips before a thousand frames came in place, not after.
#include "drivers/netaudiodrv/stream/mp3framefinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/mp3syntheticframe.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr CMP3FrameFinder::Rules kScanOn = {100000, "test", false, false};
constexpr CMP3FrameFinder::Rules kDropSync = {200000, "test", true, true};

struct Found {
    std::vector<int> lost;
    int frames = 0;
    bool parseMode = false;
};

Found Find(const CMP3FrameFinder::Rules& rules, const std::string& stream) {
    CTraceProducer tracer(CQMString("finder"));
    Found found;
    CMP3FrameFinder finder(rules, tracer, [&](int skipped) { found.lost.push_back(skipped); });
    // Frames come once 2000 bytes (and more) are held: the stream's last ones stay.
    const std::string tail(4000, '\x11');
    const std::string bytes = stream + tail;
    for (std::size_t at = 0; at < bytes.size(); at += 1000) {
        finder.Add(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, static_cast<int>(std::min<std::size_t>(1000, bytes.size() - at)));
        while (finder.Next()) ++found.frames;
    }
    found.parseMode = finder.ParseMode();
    return found;
}

std::string Frames(int count) { return qmtest::SyntheticFrames(count, 5, '\x22'); }

TEST(MP3FrameFinderTest, AFalseSyncIsScannedPastOrDroppedAsTheRuleSays) {
    // An invalid header (sync word, bad bit rate) three bytes before a frame.
    const std::string stream = std::string("\xFF\xFF\xFF\xFF\x00\x00", 6) + Frames(3);
    const Found scanned = Find(kScanOn, stream);
    // Past the false header's first byte the scan meets its second and third, then the frame.
    EXPECT_EQ(scanned.lost, (std::vector<int>{0, 1, 0, 2, 0, 6}));
    EXPECT_EQ(scanned.frames, 3);
    const Found dropped = Find(kDropSync, stream);
    EXPECT_EQ(dropped.lost, (std::vector<int>{0, 0, 0, 3}));
    EXPECT_EQ(dropped.frames, 3);
}

TEST(MP3FrameFinderTest, ManySkipsBeforeAThousandFramesInPlaceToggleTheParseMode) {
    const struct {
        int framesFirst;
        int skips;
        bool toggled;
    } cases[] = {{0, 10, false}, {0, 11, true}, {998, 11, true}, {1001, 11, false}, {0, 22, false}};
    for (const auto& rules : {kScanOn, kDropSync}) {
        for (const auto& c : cases) {
            std::string stream = Frames(c.framesFirst);
            for (int i = 0; i < c.skips; ++i) stream += "junk" + Frames(1);
            const Found found = Find(rules, stream);
            EXPECT_EQ(found.parseMode, c.toggled) << c.framesFirst << " " << c.skips << " " << rules.dropFalseSync;
            EXPECT_EQ(found.frames, c.framesFirst + c.skips) << c.framesFirst << " " << c.skips;
        }
    }
}

}  // namespace
