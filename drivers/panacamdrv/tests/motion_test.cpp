// The motion level in a picture's FF FE segment, and the sound connection's parts, as the
// camera's bytes may come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/panacamdrv/panacamaudio.h"
#include "drivers/panacamdrv/panacammotion.h"
#include "drivers/panacamdrv/sim/panacamerasimulator.h"

namespace {

// An FF FE segment of that length (counting its two length bytes) whose byte 17 after FF is motion.
std::string Segment(int length, std::uint8_t motion) {
    std::string segment = std::string("\xFF\xFE") + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF);
    segment += std::string(static_cast<std::size_t>(std::max(length - 2, 0)), '\x22');
    if (segment.size() > 17) segment[17] = static_cast<char>(motion);
    return segment;
}

int Level(const std::string& bytes) {
    return ReadPanaMotionLevel(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

TEST(PanaMotion, TheLevelIsTheLowBitsOfTheFirstLongSegment) {
    struct Case {
        const char* what;
        std::string bytes;
        int level;
    };
    const Case cases[] = {
        {"low bits 15", "\xFF\xD8" + Segment(21, 0x0F) + "\xFF\xD9", 100},
        {"high bits ignored", Segment(30, 0xF7), 46},
        {"zero", Segment(21, 0x00), 0},
        {"a short segment is passed over", Segment(20, 0x0F) + Segment(21, 0x03), 20},
        {"no segment", "\xFF\xD8\xFF\xD9", -1},
        {"a length beyond the picture", Segment(21, 0x0F).substr(0, 22), -1},
        {"a marker at the very end", std::string("\x00\xFF\xFE", 3), -1},
        {"empty", "", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Level(c.bytes), c.level) << c.what;
    const std::vector<std::uint8_t> picture = qmtest::PanaCameraSimulator::Picture(1, 64, 48, 9);
    EXPECT_EQ(ReadPanaMotionLevel(picture.data(), static_cast<int>(picture.size())), 60);
}

int Heard(CPanaAudio& audio, const std::string& bytes) {
    audio.Buffer().Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    int heard = 0;
    audio.DecodeParts([&](const std::uint8_t*, int n) { heard += n; });
    return heard;
}

TEST(PanaAudio, EachWholePartIsDecodedAfterItsHeader) {
    CPanaAudio audio;
    const std::string codes(100, '\x37');
    // A part is whole once the next boundary came; two samples (4 bytes of PCM) a code byte.
    EXPECT_EQ(Heard(audio, "HTTP/1.0 200 OK\r\n\r\n--mybound\r\nContent-Type: audio\r\n\r\n" + codes), 0);
    EXPECT_EQ(Heard(audio, "--mybound\r\n\r\n" + codes.substr(0, 10)), 400);
    // Headers only: no sound; a header that never ends: the part is dropped.
    EXPECT_EQ(Heard(audio, "--mybound\r\nContent-Type: audio\r\n\r\n"), 40);
    EXPECT_EQ(Heard(audio, "--mybound\r\nContent-Type: audio\r\n" + codes), 0);
    EXPECT_EQ(Heard(audio, "--mybound"), 0);
    audio.Restart();
    EXPECT_EQ(audio.Buffer().NBytes(), 0);
}

}  // namespace
