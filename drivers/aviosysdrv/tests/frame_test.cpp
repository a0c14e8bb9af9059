// The 9100B's selection codes and the cutting of a picture from a part of its stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/aviosysdrv/aviosysframe.h"

namespace {

TEST(AvioSysSelection, OneInputIsItsIndexSeveralAreAMaskWithItsDigits) {
    struct Case {
        int mask, code, digits;
    };
    for (const Case& c : {Case{0x1, 0, 1}, Case{0x4, 2, 100}, Case{0x8, 3, 1000}, Case{0x5, 0x105, 101}, Case{0xF, 0x10F, 1111},
                          Case{0x6, 0x106, 110}}) {
        EXPECT_EQ(aviosys::SelectionCode(c.mask), c.code) << c.mask;
        EXPECT_EQ(aviosys::SelectionDigits(c.mask), c.digits) << c.mask;
    }
    EXPECT_EQ(aviosys::SelectionCode(0x5), 261);
    EXPECT_EQ(aviosys::ResolutionType(0), 5);
    EXPECT_EQ(aviosys::ResolutionType(1), 2);
    EXPECT_EQ(aviosys::ResolutionType(2), 3);
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(AvioSysFrame, APictureRunsFromItsFirstStartToItsLastEndAndNamesItsInput) {
    // 2 bytes of part header, FF D8, 12 bytes, the input byte 2, more, FF D9 and a trailing CR LF.
    const std::string picture = std::string("\xFF\xD8", 2) + std::string(12, 'a') + '\x02' + "bb\xFF\xD9xx\xFF\xD9";
    const std::vector<std::uint8_t> part = Bytes("\r\n" + picture + "\r\n");
    aviosys::Frame frame;
    ASSERT_TRUE(aviosys::CutFrame(part.data(), static_cast<int>(part.size()), true, 0, &frame));
    EXPECT_EQ(frame.start, 2);
    EXPECT_EQ(frame.length, static_cast<int>(picture.size()));
    EXPECT_EQ(frame.input, 2);
    ASSERT_TRUE(aviosys::CutFrame(part.data(), static_cast<int>(part.size()), false, 3, &frame));
    EXPECT_EQ(frame.input, 3);
}

TEST(AvioSysFrame, APartWithoutBothMarkersYieldsNoPicture) {
    aviosys::Frame frame;
    for (const std::string& text : {std::string("no markers at all"), std::string("\xFF\xD8 no end", 9),
                                    std::string("end only \xFF\xD9", 11), std::string("\xFF\xD9 before \xFF\xD8", 12), std::string()}) {
        const std::vector<std::uint8_t> part = Bytes(text);
        EXPECT_FALSE(aviosys::CutFrame(part.data(), static_cast<int>(part.size()), false, 0, &frame)) << text;
    }
    // Several inputs: a picture too short to hold its input byte is none.
    const std::vector<std::uint8_t> shortPart = Bytes(std::string("\xFF\xD8 abc \xFF\xD9", 9));
    EXPECT_TRUE(aviosys::CutFrame(shortPart.data(), static_cast<int>(shortPart.size()), false, 0, &frame));
    EXPECT_FALSE(aviosys::CutFrame(shortPart.data(), static_cast<int>(shortPart.size()), true, 0, &frame));
}

}  // namespace
