// The motion level in a picture's comment segment, and the sound connection's answer header, as
// the camera's bytes may come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/axisdrv/axisaudio.h"
#include "drivers/axisdrv/axismotion.h"
#include "drivers/axisdrv/sim/axiscamerasimulator.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A comment segment whose length counts its text (and the four bytes before it) plus extra.
std::string Comment(const std::string& text, int extra = 0) {
    const int length = static_cast<int>(text.size()) + 4 + extra;
    return std::string("\xFF\xFE") + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + "\x0A\x03" + text;
}

TEST(AxisMotion, TheLevelIsTheLargestNumberAfterAnMLTagsColon) {
    struct Case {
        const char* what;
        std::string bytes;
        int level;
    };
    const Case cases[] = {
        {"three tags", "--mybound\r\n\r\n\xFF\xD8" + Comment("#ML0:3#ML1:12#ML2:7") + "\xFF\xD9", 12},
        {"blanks and a sign", Comment("ML: +42 ML:  -5"), 42},
        {"a negative number is no level", Comment("ML:-5"), -1},
        {"no digits", Comment("ML:x"), 0},
        {"a tag without its colon ends the search", Comment("ML:4 ML"), 4},
        {"no colon at all", Comment("ML ML"), -1},
        {"no tag", Comment("motion"), -1},
        {"the text ends at a zero byte", Comment(std::string("ML:1\0ML:9", 9)), 1},
        {"a huge number is held", Comment("ML:99999999999999"), 2147483647},
        {"no comment segment", "\xFF\xD8\xFF\xD9", -1},
        {"a segment without 0A 03", std::string("\xFF\xFE\x00\x08\x0A\x04ML:3", 10), -1},
        {"a length beyond the picture", Comment("ML:3", 10), -1},
        {"cut in its header", std::string("\xFF\xFE\x00", 3), -1},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = Bytes(c.bytes);
        EXPECT_EQ(ReadMotionLevel(bytes.data(), static_cast<int>(bytes.size())), c.level) << c.what;
    }
}

TEST(AxisMotion, AnMLTagBeyondTheFirst1023BytesIsNotSeen) {
    const std::string text = "ML:2" + std::string(1019, ' ') + "ML:9";
    const std::vector<std::uint8_t> bytes = Bytes(Comment(text));
    EXPECT_EQ(ReadMotionLevel(bytes.data(), static_cast<int>(bytes.size())), 2);
}

TEST(AxisMotion, TheSimulatorsPicturesCarryTheirLevels) {
    const std::vector<std::uint8_t> jpeg = qmtest::AxisCameraSimulator::Picture(0, 160, 120, 1, "\x0A\x03#ML0:8#ML1:30");
    EXPECT_EQ(ReadMotionLevel(jpeg.data(), static_cast<int>(jpeg.size())), 30);
}


// The header may come in pieces; what follows its end is sound, four samples of two bytes for
// every two bytes of codes.
TEST(AxisAudio, TheAnswerHeaderIsSkippedOnceWholeAndTheRestIsSound) {
    CAXISAudio audio;
    int heard = 0;
    const auto sink = [&](const std::uint8_t*, int n) { heard += n; };
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Type: audio/32kadpcm\r\n\r\n";
    const std::string first = header.substr(0, 20), rest = header.substr(20) + std::string(100, '\x11');
    audio.Buffer().Append(reinterpret_cast<const std::uint8_t*>(first.data()), static_cast<int>(first.size()));
    audio.Decode(sink);
    EXPECT_EQ(heard, 0);
    audio.Buffer().Append(reinterpret_cast<const std::uint8_t*>(rest.data()), static_cast<int>(rest.size()));
    audio.Decode(sink);
    EXPECT_EQ(heard, 400);
    EXPECT_EQ(audio.Buffer().NBytes(), 0);
    // Codes that happen to hold CR LF CR LF are sound too, once the header is past.
    const std::string codes = "\r\n\r\n" + std::string(16, '\x22');
    audio.Buffer().Append(reinterpret_cast<const std::uint8_t*>(codes.data()), static_cast<int>(codes.size()));
    audio.Decode(sink);
    EXPECT_EQ(heard, 480);
}

TEST(AxisAudio, AHeaderThatNeverEndsIsDroppedWhenItFillsTheBuffer) {
    CAXISAudio audio;
    int heard = 0;
    const std::string noise(CAXISAudio::kBufferBytes, 'x');
    audio.Buffer().Append(reinterpret_cast<const std::uint8_t*>(noise.data()), static_cast<int>(noise.size()));
    audio.Decode([&](const std::uint8_t*, int n) { heard += n; });
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(audio.Buffer().NBytes(), 0);
}

}  // namespace
