// The tunnel's bytes: the control messages both ways and the packets joined into frames, cut
// anywhere, with the broken streams refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/vivotekdrv/sim/vivotekcamerasimulator.h"
#include "drivers/vivotekdrv/vivotekwire.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/runtime/calllog.h"

namespace vivotek {
namespace {

// Tests the tunnel's byte formats without sockets or a running core. Control messages are written
// and read directly, while video streams are built with the simulator's Frame and Packet and cut
// at awkward places. JoinIn then feeds them to a CFrameJoiner in reads of a chosen size and
// collects the pictures. Broken streams must make the joiner return false and leave an assertion
// in the call log.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Frame(const std::string& picture, int motion) {
    return qmtest::VivotekCameraSimulator::Frame(std::vector<std::uint8_t>(picture.begin(), picture.end()), motion);
}
std::string Packet(const std::string& payload) { return qmtest::VivotekCameraSimulator::Packet(payload); }

// Entries at the same index of the three lists belong to the same picture.
struct Joined {
    std::vector<std::string> pictures;
    std::vector<int> motion, packets;
};

// The stream given to the joiner in reads of `read` bytes.
bool JoinIn(const std::string& stream, int read, Joined* joined, CFrameJoiner& joiner) {
    // One buffer serves the whole stream, so bytes that Join cannot use yet wait there for the
    // next read.
    CHTTPBuffer video(kFrameBytes, 1);
    for (std::size_t at = 0; at < stream.size(); at += static_cast<std::size_t>(read)) {
        const std::string part = stream.substr(at, static_cast<std::size_t>(read));
        video.Append(reinterpret_cast<const std::uint8_t*>(part.data()), static_cast<int>(part.size()));
        const bool ok = joiner.Join(video, "vivotek", [&](const std::uint8_t* picture, int length, int motion, int packet) {
            // Copied inside the callback, so nothing relies on the pointer after Join returns.
            joined->pictures.emplace_back(reinterpret_cast<const char*>(picture), static_cast<std::size_t>(length));
            joined->motion.push_back(motion);
            joined->packets.push_back(packet);
        });
        // Stops at the first refusal; pictures joined before it stay in joined.
        if (!ok) return false;
    }
    return true;
}

TEST(VivotekControlTest, AMessageTakesTheFormOfItsSessionAndSequence) {
    EXPECT_EQ(ControlText("START_STREAM", 12, 3, "ChDir: downstream"),
              "START_STREAM VCM/1.0\r\nSession: 12\r\nCSeq: 3\r\nChDir: downstream\r\n\r\n");
    // A session or sequence of -1 leaves its line out altogether.
    EXPECT_EQ(ControlText("SETUP", -1, 1, "Transport: HTTP"), "SETUP VCM/1.0\r\nCSeq: 1\r\nTransport: HTTP\r\n\r\n");
    // An empty last argument still gets its line break, hence one more blank line than in the
    // other forms.
    EXPECT_EQ(ControlText("KEEP_ALIVE", -1, -1, ""), "KEEP_ALIVE VCM/1.0\r\n\r\n\r\n");
    const std::string sent = EncodeControl("KEEP_ALIVE VCM/1.0\r\n\r\n\r\n");
    // The prefix counts the Base64 characters and not the text: 24 bytes of text become 32
    // characters, 0x20. The explicit length 2 keeps the leading zero byte, which would otherwise
    // end the string.
    EXPECT_EQ(sent, std::string("\x00\x20", 2) + "S0VFUF9BTElWRSBWQ00vMS4wDQoNCg0K");
}

TEST(VivotekControlTest, MessagesFromTheCameraAreReadByTheirUnsignedLength) {
    std::string text;
    const std::string message(200, 'm');
    // 0xC8 is 200, which a signed byte would read as -56. "ACK" is a literal of its own because
    // its A and C would otherwise be taken as digits of the \x03 escape.
    const std::vector<std::uint8_t> whole = Bytes(std::string("\x00\xC8", 2) + message + std::string("\x00\x03" "ACK", 5));
    EXPECT_EQ(ReadControlMessage(whole.data(), 150, kControlBytes, &text), 0);  // not all there yet
    // The result is the number of bytes used, prefix included: 2 + 200 = 202. That is also where
    // the next message starts.
    ASSERT_EQ(ReadControlMessage(whole.data(), static_cast<int>(whole.size()), kControlBytes, &text), 202);
    EXPECT_EQ(text, message);
    EXPECT_EQ(ReadControlMessage(whole.data() + 202, 5, kControlBytes, &text), 5);
    EXPECT_EQ(text, "ACK");
    // Lengths with the top bit set are long, not negative, and a message the buffer cannot hold never comes.
    const std::vector<std::uint8_t> top = Bytes(std::string("\x80\x01", 2) + "x");
    // 0x8001 is 32769. The refusal comes from the prefix alone, without waiting for the rest.
    EXPECT_EQ(ReadControlMessage(top.data(), 3, kControlBytes, &text), -1);
    const std::vector<std::uint8_t> over = Bytes(std::string("\x03\xFF", 2));
    // 0x03FF is 1023, one more than fits. The 1022 of 0x03FE below is accepted and merely waits
    // for its bytes, giving 0.
    EXPECT_EQ(ReadControlMessage(over.data(), 2, kControlBytes, &text), -1);
    const std::vector<std::uint8_t> fits = Bytes(std::string("\x03\xFE", 2));
    EXPECT_EQ(ReadControlMessage(fits.data(), 2, kControlBytes, &text), 0);
}

TEST(VivotekFramesTest, FramesCutAnywhereAcrossPacketsAndReadsComeWhole) {
    const std::string first(3000, 'A'), second(41, 'B'), third(777, 'C');
    const std::string frames = Frame(first, 40) + Frame(second, 126) + Frame(third, 0);
    // Cuts that end a frame inside a packet and start the next in it, and single bytes.
    std::string stream;
    const std::size_t cuts[] = {1, 2999, 47, 1, 600};
    std::size_t at = 0;
    for (int i = 0; at < frames.size(); ++i) {
        // The last cut is shortened to what is left of the frames.
        const std::size_t n = std::min(cuts[i % 5], frames.size() - at);
        stream += Packet(frames.substr(at, n));
        at += n;
    }
    // From one byte at a time up to a read that takes in the whole stream at once. Each size gets
    // a fresh joiner, so nothing carries over.
    for (int read : {1, 5, 333, 100000}) {
        CFrameJoiner joiner;
        Joined joined;
        ASSERT_TRUE(JoinIn(stream, read, &joined, joiner)) << read;
        EXPECT_EQ(joined.pictures, (std::vector<std::string>{first, second, third})) << read;
        EXPECT_EQ(joined.motion, (std::vector<int>{40, 126, 0})) << read;
        // Nothing may be left half assembled once the last frame is complete.
        EXPECT_EQ(joiner.NAssembled(), 0) << read;
    }
    // A payload that ends one frame and begins the next keeps the beginning.
    CFrameJoiner joiner;
    Joined joined;
    const std::string two = Frame(first, 2) + Frame(second, 4);
    ASSERT_TRUE(JoinIn(Packet(two.substr(0, 3030)) + Packet(two.substr(3030)), 4000, &joined, joiner));
    EXPECT_EQ(joined.pictures, (std::vector<std::string>{first, second}));
    // The size reported is that of the whole packet: 3030 bytes of payload and a header of 5.
    EXPECT_EQ(joined.packets.front(), 3035);
}

TEST(VivotekFramesTest, BrokenStreamsAreReportedAndRefused) {
    struct Case {
        const char* what;
        std::string stream;
    };
    std::string oversized = Frame("x", 0);
    // The first four bytes are the frame's length, high byte first: 2 * 65536 + 18929 = 150001.
    // Only a few bytes really follow, so the length itself must be refused.
    oversized[0] = '\x00', oversized[1] = '\x02', oversized[2] = '\x49', oversized[3] = '\xF1';  // 150001
    std::string outside = Frame("xy", 0);
    outside[19] = '\x20';  // an extension beyond the frame
    // A length of 4 cannot even cover the 5 header bytes. More data follows it, so the refusal is
    // not due to a short read.
    const Case cases[] = {{"a packet shorter than its header", std::string("\x00\x04", 2) + "abc" + Packet("x")},
                          {"a packet length of 0", std::string("\x00\x00", 2) + "abcdef"},
                          {"a frame longer than the frame buffer", Packet(oversized)},
                          {"a picture that starts past its frame's end", Packet(outside)}};
    CCallLog::Enable(true);
    for (const Case& c : cases) {
        // Cleared for each case, so an assertion from an earlier one cannot count for this one.
        CCallLog::Clear();
        CFrameJoiner joiner;
        Joined joined;
        EXPECT_FALSE(JoinIn(c.stream, 1000, &joined, joiner)) << c.what;
        EXPECT_TRUE(joined.pictures.empty()) << c.what;
        bool asserted = false;
        for (const std::string& entry : CCallLog::Entries()) asserted |= entry.rfind("AssertWrap(vivotek, ", 0) == 0;
        EXPECT_TRUE(asserted) << c.what;
    }
    CCallLog::Enable(false);
}

}  // namespace
}  // namespace vivotek
