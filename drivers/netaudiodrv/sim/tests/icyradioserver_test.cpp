// The simulated radio station on its own: its header, its frames and where its metadata blocks
// fall, as a listener reads them off the link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/netaudiodrv/sim/icyradioserver.h"
#include "platform/socket.h"
#include "tests/support/mp3tone.h"

namespace {

using qmtest::IcyRadioServer;

// The tone is encoded on first use and then shared, so every station in these tests plays the same
// bytes.
const std::string& Tone() {
    static const std::string tone = qmtest::Tone(1);
    return tone;
}

// A listener's link: the request goes out, then bytes are read until so many came or the link
// closed.
class Listener {
public:
    explicit Listener(const IcyRadioServer& station) {
        platform::SocketAddress peer;
        const std::string address = station.Address();
        platform::ResolveHostName(address.substr(0, address.find(':')).c_str(), peer);
        peer.port = platform::NetworkOrder16(static_cast<std::uint16_t>(std::stoi(address.substr(address.find(':') + 1))));
        m_hSocket = platform::OpenStreamSocket();
        EXPECT_TRUE(platform::ConnectSocket(m_hSocket, peer));
    }
    ~Listener() { platform::CloseSocketHandle(m_hSocket); }

    void Send(const std::string& request) { platform::SendOnSocket(m_hSocket, request.data(), static_cast<int>(request.size())); }
    // At most n bytes; fewer when the link closed or stayed silent for a second.
    std::string Read(std::size_t n) {
        std::string bytes;
        char buffer[4096];
        while (bytes.size() < n && platform::WaitForSocket(m_hSocket, platform::SocketReady::Readable, 1000000) == 1) {
            // The count is capped at what is still wanted, so nothing past n is taken off the link
            // and the next Read goes on exactly there: for 5000 bytes, a full buffer of 4096 is
            // followed by at most 904. The wait starts anew for each chunk, so a slow but steady
            // station is not cut off.
            const int count = platform::ReceiveOnSocket(m_hSocket, buffer, static_cast<int>(std::min(sizeof buffer, n - bytes.size())));
            if (count <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
        return bytes;
    }

private:
    platform::SocketHandle m_hSocket;
};

std::string Request(const std::string& path, bool metadata) {
    // With metadata asked for, its line is the third of the request, which the metadata test looks
    // up as index 2.
    return "GET " + path + " HTTP/1.0\r\nAccept: */*\r\n" + (metadata ? "Icy-MetaData: 1\r\n" : "") + "Host: radio\r\n\r\n";
}

// Reading one byte at a time stops right behind the blank line, so the first audio byte is left
// for the caller's next Read. A link that ends early gives back what came.
std::string HeaderOf(Listener& listener) {
    std::string header;
    while (header.find("\r\n\r\n") == std::string::npos) {
        const std::string byte = listener.Read(1);
        if (byte.empty()) break;
        header += byte;
    }
    return header;
}

// The frames in order, as many as the bytes hold whole.
std::string FramesFrom(std::size_t first, std::size_t n, const IcyRadioServer& station) {
    std::string bytes;
    // The index wraps, so an expectation longer than the tone goes on with frame 0, as the station
    // repeats its tone.
    for (std::size_t i = first; i < first + n; ++i) bytes += station.Frames()[i % station.Frames().size()];
    return bytes;
}

TEST(IcyRadioServerTest, SplitsTheFixtureIntoItsFrames) {
    IcyRadioServer station(Tone());
    // The later comparisons take up to 30 frames, so the tone must split into more than that.
    ASSERT_GT(station.Frames().size(), 30u);
    std::string joined;
    for (const std::string& frame : station.Frames()) {
        EXPECT_EQ(IcyRadioServer::FrameLength(reinterpret_cast<const unsigned char*>(frame.data()), frame.size()), frame.size());
        joined += frame;
    }
    // The frames must be a gapless start of the tone; a tail that makes no whole frame may be
    // missing.
    EXPECT_EQ(joined, Tone().substr(0, joined.size()));
}

// Asked for, or sent unasked as some stations do.
TEST(IcyRadioServerTest, MetadataBlocksFollowEveryIntervalOfAudio) {
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked);
        IcyRadioServer station(Tone(), 1000);
        if (!asked) station.SetHeader(IcyRadioServer::Header::MetadataUnasked);
        // Each block takes the next title and the last one stays, which is why block 3 must equal
        // block 2 further down.
        station.SetTitles({"Artist - Song", "", "Other - Tune"});
        Listener listener(station);
        listener.Send(Request("/stream", asked));
        const std::string header = HeaderOf(listener);
        EXPECT_EQ(header.rfind("ICY 200 OK\r\n", 0), 0u);
        EXPECT_NE(header.find("icy-metaint:1000\r\n"), std::string::npos);
        std::string audio;
        std::vector<std::string> blocks;
        const auto readBlock = [&] {
            audio += listener.Read(1000);
            const std::string length = listener.Read(1);
            ASSERT_EQ(length.size(), 1u);
            // The length byte counts units of 16, so 3 announces 48 bytes. The cast keeps a value
            // above 127 from turning negative.
            blocks.push_back(listener.Read(static_cast<unsigned char>(length[0]) * 16u));
        };
        for (int i = 0; i < 4; ++i) readBlock();
        // A new title reaches the listener playing.
        station.SetTitles({"New - One"});
        readBlock();
        // Five intervals of 1000 bytes, with the blocks taken out, must join into unbroken audio;
        // a block in the wrong place would shift every byte after it.
        EXPECT_EQ(audio, FramesFrom(0, 20, station).substr(0, 5000));
        // An ASSERT inside readBlock leaves only the lambda, so this check is what ends the test
        // before a missing block is indexed.
        ASSERT_EQ(blocks.size(), 5u);
        // The title field takes 28 characters; the two after it show that a second field follows.
        EXPECT_EQ(blocks[0].substr(0, 30), "StreamTitle='Artist - Song';St");
        EXPECT_EQ(blocks[0].size() % 16, 0u);
        EXPECT_EQ(blocks[1], "");
        EXPECT_EQ(blocks[2].substr(0, 28), "StreamTitle='Other - Tune';S");
        EXPECT_EQ(blocks[3], blocks[2]);
        EXPECT_EQ(blocks[4].substr(0, 25), "StreamTitle='New - One';S");
        ASSERT_EQ(station.Requests().size(), 1u);
        if (asked) {
            EXPECT_EQ(IcyRadioServer::Lines(station.Requests()[0])[2], "Icy-MetaData: 1");
        }
    }
}

TEST(IcyRadioServerTest, WithoutTheListenersAskingOrTheStationsMetadataOnlyFramesCome) {
    // Each pass lacks one side: first the listener does not ask, then it asks a station that has
    // no metadata. Either way, no interval may be announced and no block may interrupt the frames.
    for (const bool asked : {false, true}) {
        IcyRadioServer station(Tone(), 1000);
        if (asked) station.SetHeader(IcyRadioServer::Header::WithoutMetadata);
        Listener listener(station);
        listener.Send(Request("/stream", asked));
        EXPECT_EQ(HeaderOf(listener).find("metaint"), std::string::npos);
        EXPECT_EQ(listener.Read(5000), FramesFrom(0, 30, station).substr(0, 5000));
    }
}

TEST(IcyRadioServerTest, ScriptedFailures) {
    IcyRadioServer refusing(Tone());
    refusing.SetHeader(IcyRadioServer::Header::WithoutOk);
    Listener refused(refusing);
    refused.Send(Request("/stream", true));
    // Far more is asked for than a refusal holds, so the read ends when the link closes or falls
    // silent.
    const std::string refusal = refused.Read(100000);
    EXPECT_NE(refusal.find("\r\n\r\n"), std::string::npos);
    EXPECT_EQ(refusal.find("OK"), std::string::npos);

    IcyRadioServer endless(Tone());
    endless.SetHeader(IcyRadioServer::Header::Endless);
    Listener reading(endless);
    reading.Send(Request("/stream", true));
    // After 30000 bytes there is still no blank line, so a client needs a limit of its own on the
    // header.
    EXPECT_EQ(reading.Read(30000).find("\r\n\r\n"), std::string::npos);

    IcyRadioServer closing(Tone());
    closing.CloseAfter(2500);
    Listener closed(closing);
    closed.Send(Request("/stream", false));
    HeaderOf(closed);
    // The limit counts audio bytes, as the header was read before, and it may cut a frame in two.
    EXPECT_EQ(closed.Read(100000), FramesFrom(0, 10, closing).substr(0, 2500));

    IcyRadioServer stalling(Tone());
    stalling.StallAfter(1500);
    Listener stalled(stalling);
    stalled.Send(Request("/stream", false));
    HeaderOf(stalled);
    EXPECT_EQ(stalled.Read(100000).size(), 1500u);  // the second's wait ends the read

    IcyRadioServer wrongMount(Tone());
    Listener lost(wrongMount);
    lost.Send(Request("/other", true));
    // Asking for more than the answer holds makes the equality also show that nothing follows it.
    EXPECT_EQ(lost.Read(1000), "ICY 404 Resource Not Found\r\n\r\n");
}

TEST(IcyRadioServerTest, GarbageFollowsEverySoManyFrames) {
    IcyRadioServer station(Tone());
    station.GarbageAfterFrames(2, "junk");
    Listener listener(station);
    listener.Send(Request("/stream", false));
    HeaderOf(listener);
    // The garbage comes after frames 2 and 4 and replaces none: frame 2 follows the first "junk"
    // whole.
    const std::string expected = FramesFrom(0, 2, station) + "junk" + FramesFrom(2, 2, station) + "junk";
    EXPECT_EQ(listener.Read(expected.size()), expected);
}

}  // namespace
