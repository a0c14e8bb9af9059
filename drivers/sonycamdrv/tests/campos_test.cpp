// The stream's own texts: the camera-position header and its units, and the parts cut from a
// stream that misbehaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/sonycamdrv/sonycampos.h"
#include "drivers/sonycamdrv/sonycamstream.h"

namespace {

// Lets a test pass header text as a string literal; the length goes along, so no terminating zero
// is needed.
bool Read(const std::string& part, SonyCamPos* pos) {
    return ReadCamPos(reinterpret_cast<const std::uint8_t*>(part.data()), static_cast<int>(part.size()), pos);
}

TEST(SonyCamPos, TheHeaderIsReadOnlyWhenWhole) {
    SonyCamPos pos{-1, -1, -1};
    EXPECT_TRUE(Read("Content-Type: image/jpeg\r\nCamPos: 01,F670033C4000\r\n\r\n", &pos));
    EXPECT_EQ(pos.pan, 0xF670);
    EXPECT_EQ(pos.tilt, 0x033C);
    EXPECT_EQ(pos.zoom, 0x4000);
    // The parts fail in turn for a missing line end, a missing colon, no header at all, and too
    // few digits after the comma.
    for (const char* part : {"CamPos: 01,F670033C4000", "CamPos 01 F670033C4000\r\n", "no header\r\n", "CamPos: 01,F6\r\n"})
        EXPECT_FALSE(Read(part, &pos)) << part;
    // Garbage counts as zero digits.
    EXPECT_TRUE(Read("CamPos: 01,zz10????gg1f\r\n", &pos));
    EXPECT_EQ(pos.pan, 0x0010);
    EXPECT_EQ(pos.tilt, 0);
    EXPECT_EQ(pos.zoom, 0x0001F);
}

TEST(SonyCamPos, UnitsAndPercentMeetAtTheEdges) {
    // Pan is a signed 16-bit value in unsigned form: 0xF670 is 63088, or -2448, and 0x0990 is
    // 2448, so 0 lies halfway at 50 percent.
    EXPECT_EQ(PanPercent(0xF670), 0);
    EXPECT_EQ(PanPercent(0), 50);
    EXPECT_EQ(PanPercent(0x0990), 100);
    EXPECT_EQ(TiltPercent(0), 50);
    // Tilt runs against its units: the positive end, 0x033C or 828, is 0 percent.
    EXPECT_EQ(TiltPercent(0x033C), 0);
    EXPECT_EQ(ZoomPercent(16384), 100);
    EXPECT_EQ(PanUnits(0), 63088);
    EXPECT_EQ(PanUnits(100), 2448);
    EXPECT_EQ(TiltUnits(0), 828);
    EXPECT_EQ(TiltUnits(100), 65535 - 828);
    EXPECT_EQ(ReadCamHex("0000000000FF", 12), 0);  // more than 10 characters: the first 10
}

// Copies each picture part for comparison but only totals the sound bytes, so the sound's content
// is not checked.
class Parts : public CSonyCamStream::Receiver {
public:
    void OnPicturePart(const std::uint8_t* part, int length) override { parts.emplace_back(part, part + length); }
    void OnPCM(const std::uint8_t*, int bytes) override { pcm += bytes; }
    std::vector<std::string> parts;
    int pcm = 0;
};

// Puts bytes straight into the stream's buffer; Received must be called next with the same count
// to have them parsed. The fatal assertion leaves only this function, so the calling test would
// run on after it.
void Feed(CSonyCamStream& stream, const std::string& bytes) {
    CHTTPBuffer& video = stream.Video();
    ASSERT_LE(video.NBytes() + static_cast<int>(bytes.size()), video.Size());
    video.Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

TEST(SonyCamStream, PicturesAreCutAtTheMarkerAndSoundPartsDecodedOrDropped) {
    CSonyCamStream stream;
    Parts got;
    const std::string video = "--b\r\nContent-Type: image/jpeg\r\n\r\nPICTURE\r\n";
    const std::string audio = "--b\r\nContent-Type: audio/32kadpcm\r\n\r\n" + std::string(3000, 'U') + "\r\n";
    const std::string empty = "--b\r\nContent-Type: audio/32kadpcm\r\n\r\n\r\n";
    const std::string bytes = "HTTP/1.0 200 OK\r\n\r\n" + video + empty + audio + video + audio + video;
    Feed(stream, bytes);
    EXPECT_TRUE(stream.Received(static_cast<int>(bytes.size()), true, got));
    // Three pictures go in and two come out: a picture is handed over once a later marker ends it,
    // and nothing follows the last one.
    ASSERT_EQ(got.parts.size(), 2u);
    EXPECT_EQ(got.parts[0].rfind("Content-Type: image/jpeg\r\n\r\nPICTURE", 0), 0u);
    // Each byte holds two 4-bit samples that become 16-bit ones, so 3000 bytes give 12000.
    EXPECT_EQ(got.pcm, 3000 * 4);  // the empty part is dropped, two samples a byte of the first
}

TEST(SonyCamStream, ASoundPartWithoutItsEndEmptiesTheSoundBuffer) {
    CSonyCamStream stream;
    Parts got;
    const std::string bytes = "--b\r\nContent-Type: audio/32kadpcm\r\n\r\n" + std::string(6000, 'U');
    Feed(stream, bytes);
    stream.Received(static_cast<int>(bytes.size()), true, got);
    EXPECT_EQ(got.pcm, 0);
    // The leading line end would complete the earlier part if its bytes were still held, and the
    // total would then exceed 24000.
    const std::string later = "\r\n--b\r\nContent-Type: audio/32kadpcm\r\n\r\n" + std::string(6000, 'U') + "\r\n";
    Feed(stream, later);
    stream.Received(static_cast<int>(later.size()), true, got);
    EXPECT_EQ(got.pcm, 6000 * 4);
}

TEST(SonyCamStream, AStreamWithoutMarkersWarnsPast100kAndAPartLargerThanTheBufferIsDropped) {
    CSonyCamStream stream;
    Parts got;
    const std::string junk(60000, 'x');
    Feed(stream, junk);
    EXPECT_TRUE(stream.Received(60000, false, got));
    // The first 60000 bytes pass without a warning; these make 120000 and cross the limit.
    Feed(stream, junk);
    EXPECT_FALSE(stream.Received(60000, false, got));
    // Fills the buffer to its last byte, which Feed still allows; with no marker in it, everything
    // is thrown away.
    Feed(stream, std::string(CSonyCamStream::kBufferBytes - 120000, 'x'));
    EXPECT_FALSE(stream.Received(CSonyCamStream::kBufferBytes - 120000, false, got));
    EXPECT_EQ(stream.Video().NBytes(), 0);
    // The stream must work again after being emptied. The second Content-Type is there to end the
    // first part.
    const std::string video = "Content-Type: image/jpeg\r\n\r\nP\r\nContent-Type: image/jpeg";
    Feed(stream, video);
    EXPECT_TRUE(stream.Received(static_cast<int>(video.size()), false, got));
    EXPECT_EQ(got.parts.size(), 1u);
}

}  // namespace
