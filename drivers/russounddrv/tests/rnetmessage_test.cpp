// RNET messages as the records build them and as received ones are read, without a core.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/russounddrv/cav66command.h"
#include "drivers/russounddrv/rnetframe.h"

namespace {

using Bytes = std::vector<int>;

Bytes Of(const CCAV66Command& command) { return Bytes(command.Bytes(), command.Bytes() + command.Length()); }

TEST(RNETMessage, EscapesCountInTheChecksum) {
    // The zone power-on event from keypad 70 to controller 1, zone 0.
    CCAV66Command power;
    power.Add({0x00, 0x00, 0x7F, 0x00, 0x00, 0x70, 0x05, 0x02, 0x02, 0x00, 0x00, 0xDC, 0x00, 0x01, 0x00, 0x00, 0x00,
               0x01});
    power.Finish();
    EXPECT_EQ(Of(power), (Bytes{0xF0, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x70, 0x05, 0x02, 0x02, 0x00, 0x00, 0xF1, 0x23,
                                0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x12, 0xF7}));
    // A key event: path (02, 00), event id, data, priority 1.
    const CCAV66Command key(0x70, 1, 0, 3, 0x6C, 0, 0, 0, 2);
    EXPECT_EQ(Of(key), (Bytes{0xF0, 0x01, 0x00, 0x7F, 0x01, 0x03, 0x70, 0x05, 0x02, 0x02, 0x00, 0x00, 0x6C, 0x00, 0x00,
                              0x00, 0x00, 0x00, 0x01, 0x6D, 0xF7}));
    EXPECT_EQ(key.m_nWait, 0);
    EXPECT_EQ(key.m_nZoneIndex, -1);
    EXPECT_EQ(key.m_nZoneID, -1);
}

TEST(RNETMessage, TunerKeyGoesToZone7DFromKeypad70) {
    const CST2Command key(1, 36);
    const Bytes bytes = Of(key);
    ASSERT_EQ(bytes.size(), 23u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end() - 2),
              (Bytes{0xF0, 0x00, 0x7D, 0x01, 0x00, 0x00, 0x70, 0x05, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 36, 0x00, 0x70,
                     0x00, 0x01, 0x00, 0x01}));
}

TEST(RNETMessage, UnescapingTakesEachPairOnce) {
    struct Case {
        Bytes line;
        Bytes unescaped;
    };
    const Case cases[] = {
        {{0xF0, 0xF1, 0x0E, 0xF7}, {0xF0, 0xF1, 0xF7}},
        {{0xF0, 0xF1, 0x23, 0x05}, {0xF0, 0xDC, 0x05}},
        // The complemented byte is not read again, even when it is itself F1's complement.
        {{0xF0, 0xF1, 0xF1, 0x0E}, {0xF0, 0x0E, 0x0E}},
        {{0xF0, 0x01, 0xF1}, {0xF0, 0x01}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.line.begin(), c.line.end());
        const int n = rnet::Unescape(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + n), c.unescaped);
    }
}

TEST(RNETMessage, TraceFormBracesTheAddress) {
    const std::uint8_t bytes[] = {0xF0, 0, 0, 0x7F, 0, 0, 0x70, 0x05};
    EXPECT_EQ(rnet::TraceForm(bytes, 8), "{F0 00 00 7F 00 00 70} 05 ");
    std::vector<std::uint8_t> longer(70, 0x11);
    const std::string text = rnet::TraceForm(longer.data(), 70);
    EXPECT_EQ(text.size(), 64u * 3 + 2 + 3);
    EXPECT_EQ(text.substr(text.size() - 3), "...");
}

TEST(RNETFrameTest, PathsAreReadOnlyWhenTheyFit) {
    // A set-data reply: paths [02 00 01 01] and none, the body up to the checksum.
    const std::uint8_t reply[] = {0xF0, 0, 0, 0x70, 0, 0, 0x7F, 0x00, 0, 4, 2, 0, 1, 1, 0, 0, 1, 0, 1, 0, 50, 0x33, 0xF7};
    const RNETFrame frame(reply, sizeof reply);
    EXPECT_EQ(frame.TargetPathCount(), 0);
    EXPECT_TRUE(frame.SourceIs({2, 0, RNETFrame::kAny, 1}));
    EXPECT_FALSE(frame.SourceIs({2, 0, 1}));
    EXPECT_EQ(frame.BodyLength(), 7);
    EXPECT_EQ(frame.Data(0), 50);
    EXPECT_EQ(frame.Data(1), -1);
    EXPECT_EQ(frame.Body(7), -1);

    // A count above 4, or paths past the end, read as no paths at all.
    const std::uint8_t tooMany[] = {0xF0, 0, 0, 0x70, 0, 0, 0x7F, 0x00, 5, 1, 1, 1, 1, 1, 0, 0x33, 0xF7};
    const RNETFrame many(tooMany, sizeof tooMany);
    EXPECT_EQ(many.TargetPathCount(), 0);
    EXPECT_EQ(many.SourcePathCount(), 0);
    EXPECT_EQ(many.Body(0), 5);
    const std::uint8_t pastEnd[] = {0xF0, 0, 0, 0x70, 0, 0, 0x7F, 0x00, 2, 1, 1, 3, 0x33, 0xF7};
    EXPECT_EQ(RNETFrame(pastEnd, sizeof pastEnd).SourcePathCount(), 0);
    // A status report carries no paths: its body follows the type.
    const std::uint8_t status[] = {0xF0, 0, 1, 0x70, 0, 1, 0x7F, 0x06, 4, 0, 0, 0, 0x10, 0x33, 0xF7};
    const RNETFrame report(status, sizeof status);
    EXPECT_EQ(report.Body(0), 4);
    EXPECT_EQ(report.Body(4), 0x10);
    EXPECT_FALSE(RNETFrame(status, 7).Valid());
}

}  // namespace
