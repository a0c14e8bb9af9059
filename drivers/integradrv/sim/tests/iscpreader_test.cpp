/*
 * Checks the packet builder and end marks byte for byte, then runs both readers through tables of
 * cases. A case feeds its chunks to a fresh reader and compares the commands cut out and the
 * number of pieces dropped. Both readers share one checking function through their common
 * interface.
 */
#include <gtest/gtest.h>

#include "drivers/integradrv/sim/iscplinereader.h"
#include "drivers/integradrv/sim/iscppacketreader.h"

namespace qmtest {
namespace {

// Empties the reader of whole commands; an unfinished one stays inside for the next chunk.
std::vector<std::string> Drain(IscpReader& reader) {
    std::vector<std::string> commands;
    while (auto command = reader.Next()) commands.push_back(*command);
    return commands;
}

// Takes numbers because a string literal converted to std::string would end at the first zero
// byte.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

TEST(IscpPacket, PowerOnIsTheTwentyFourBytesOfTheWire) {
    // After the four signature bytes come the header size 16 and the data size 8, each in four
    // bytes with the highest first, then version 1, three zero bytes and the eight data bytes.
    EXPECT_EQ(MakeIscpPacket("!1PWR01\r"),
              Bytes({0x49, 0x53, 0x43, 0x50, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00,
                     0x00, 0x00, 0x21, 0x31, 0x50, 0x57, 0x52, 0x30, 0x31, 0x0D}));
}

TEST(IscpPacket, EndMarksAreEofAloneOrWithCrOrCrLf) {
    EXPECT_EQ(IscpEndBytes(IscpEndMark::kEof), "\x1A");
    EXPECT_EQ(IscpEndBytes(IscpEndMark::kEofCr), "\x1A\r");
    EXPECT_EQ(IscpEndBytes(IscpEndMark::kEofCrLf), "\x1A\r\n");
}

// The name also becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct ReaderCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> commands;
    int dropped;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

// Feeds the chunks one by one, taking the commands after each.
void ExpectCuts(IscpReader& reader, const ReaderCase& c) {
    // Collected over all chunks, so a case doesn't say after which chunk a command came out.
    std::vector<std::string> commands;
    for (const std::string& chunk : c.chunks) {
        reader.Append(chunk);
        for (const std::string& command : Drain(reader)) commands.push_back(command);
    }
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(reader.Dropped(), c.dropped);
}

class IscpLineReaderCases : public testing::TestWithParam<ReaderCase> {};

TEST_P(IscpLineReaderCases, CutsCommands) {
    IscpLineReader reader;
    ExpectCuts(reader, GetParam());
}

class IscpPacketReaderCases : public testing::TestWithParam<ReaderCase> {};

TEST_P(IscpPacketReaderCases, CutsCommands) {
    IscpPacketReader reader;
    ExpectCuts(reader, GetParam());
}

// One unbroken run of noise counts once, however long. In BangRestarts the cut-off "!1PW" is the
// one drop; in TooShort "!1" and "!" count separately. An over-long command counts once, whether
// its end comes in the same chunk or a later one, and the command after it is still read.
INSTANTIATE_TEST_SUITE_P(
    Serial, IscpLineReaderCases,
    testing::Values(
        ReaderCase{"Cr", {"!1PWR01\r"}, {"!1PWR01"}, 0},
        ReaderCase{"LfAndEof", {"!1PWR01\n!1MVL2A\x1A"}, {"!1PWR01", "!1MVL2A"}, 0},
        ReaderCase{"CrLfCrBetweenIsNoNoise", {"!1CDVPLAY\r\n\r!1PWRQSTN\r"}, {"!1CDVPLAY", "!1PWRQSTN"}, 0},
        ReaderCase{"SplitOverChunks", {"!1MV", "L2A", "\r"}, {"!1MVL2A"}, 0},
        ReaderCase{"NoiseBeforeIsDropped", {"xx!1PWR01\r"}, {"!1PWR01"}, 1},
        ReaderCase{"BangRestarts", {"!1PW!1PWR01\r"}, {"!1PWR01"}, 1},
        ReaderCase{"TooShort", {"!1\r!\r"}, {}, 2},
        ReaderCase{"NoiseOnly", {"\x01\x02\xff"}, {}, 1},
        ReaderCase{"OverLongIsDropped", {"!1" + std::string(200, 'A'), "\r!1PWR00\r"}, {"!1PWR00"}, 1},
        ReaderCase{"OverLongInOneChunk", {"!1" + std::string(200, 'A') + "\r!1PWR00\r"}, {"!1PWR00"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Packet(const std::string& data) { return MakeIscpPacket(data); }
// A packet with one header byte changed.
std::string Patched(const std::string& data, std::size_t at, int value) {
    // Offsets count from the signature: 7 is the low byte of the header size, 8 to 11 are the data
    // size, and 12 is the version.
    std::string packet = MakeIscpPacket(data);
    packet[at] = static_cast<char>(value);
    return packet;
}
// A packet whose header is 20 bytes long, the last four reserved.
std::string LongHeaderPacket(const std::string& data) {
    // The size byte and the four inserted bytes must agree, or the reader would look for the data
    // in the wrong place.
    std::string packet = Patched(data, 7, 20);
    packet.insert(IscpPacketReader::kHeaderSize, 4, '\0');
    return packet;
}
// Head and Tail with the same n cut a packet in two without losing a byte.
std::string Head(const std::string& text, std::size_t n) { return text.substr(0, n); }
std::string Tail(const std::string& text, std::size_t n) { return text.substr(n); }

// The splits at 3, 7 and 19 fall in the signature, the header size and the data. An unusable size
// costs two drops, but a wrong version only one, as its sizes still tell where the packet ends.
// Patching byte 9 to 0x10 makes the data size 0x100008, over a million bytes. NoiseOnly passes its
// length because the text starts with a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Network, IscpPacketReaderCases,
    testing::Values(
        ReaderCase{"One", {Packet("!1PWR01\r")}, {"!1PWR01"}, 0},
        ReaderCase{"EndMarksComeOff", {Packet("!1PWR01\x1A\r\n") + Packet("!1MVL2A\r\n")}, {"!1PWR01", "!1MVL2A"}, 0},
        ReaderCase{"HeaderSplit", {Head(Packet("!1PWR01\r"), 7), Tail(Packet("!1PWR01\r"), 7)}, {"!1PWR01"}, 0},
        ReaderCase{"SignatureSplit", {"ISC", Tail(Packet("!1PWR01\r"), 3)}, {"!1PWR01"}, 0},
        ReaderCase{"DataSplit", {Head(Packet("!1PWR01\r"), 19), Tail(Packet("!1PWR01\r"), 19)}, {"!1PWR01"}, 0},
        ReaderCase{"NoiseBefore", {"garbage" + Packet("!1PWR01\r")}, {"!1PWR01"}, 1},
        ReaderCase{"NoiseOnly", {std::string("\0\1\2ISxx", 7)}, {}, 1},
        ReaderCase{"ShortHeaderSize", {Patched("!1PWR01\r", 7, 8) + Packet("!1PWR00\r")}, {"!1PWR00"}, 2},
        ReaderCase{"HugeDataSize", {Patched("!1PWR01\r", 9, 0x10) + Packet("!1PWR00\r")}, {"!1PWR00"}, 2},
        ReaderCase{"WrongVersion", {Patched("!1PWR01\r", 12, 2) + Packet("!1PWR00\r")}, {"!1PWR00"}, 1},
        ReaderCase{"NotACommand", {Packet("PWR01\r") + Packet("\r\n")}, {}, 2},
        ReaderCase{"LongerHeader", {LongHeaderPacket("!1PWR01\r")}, {"!1PWR01"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qmtest
