// A keypad redraw's drawing commands and the bus packets they are cut into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "drivers/korbixdrv/tests/keypadfiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Payload(const CKorbixPacket& packet) { return Bytes(packet.payload.Data(), packet.payload.Data() + packet.payload.Length()); }

// The commands of all packets, headers taken off.
Bytes Commands(const CBroadcastMessageSet& set) {
    Bytes all;
    for (int i = 0; i < set.NPackets(); ++i) {
        const Bytes payload = Payload(set.Packet(i));
        all.insert(all.end(), payload.begin() + 1, payload.end());
    }
    return all;
}

class MessageSet : public testing::Test {
protected:
    // A font set with an 8-bit font of 7-pixel glyphs at 16 and one at 30.
    MessageSet() {
        for (int size : {16, 30}) {
            const std::string name = "FONT" + std::to_string(size) + ".BIN";
            fonts.AddFont(CQMString(std::to_string(size).c_str()),
                          qmtest::WritePath(root, "QUILLMONT/TABLET/UKO/ENG/" + name, qmtest::EightBitKeypadFont(128, size == 16 ? 7 : 12, "gg")));
        }
        fonts.SetValid(1);
    }
    std::uint32_t FontAddress(const char* name) { return fonts.ChunkAddress(fonts.FindChunk(CQMString(name))); }

    qmtest::TempRoot root;
    CRV5ResourceFile fonts{nullptr};
    CBroadcastMessageSet set{254, 128 + 40};
};

TEST_F(MessageSet, CommandsAreCutIntoPacketsWithTheirHeaders) {
    const Bytes text(20, 7), big(100, 9);
    set.AddCommand(text.data(), 20, true);
    ASSERT_EQ(set.NPackets(), 1);
    const Bytes first = Payload(set.Packet(0));
    ASSERT_EQ(first.size(), 21u);
    const int s = first[0] & 0x3F;
    EXPECT_EQ(first[0], s | 0x40);
    EXPECT_EQ(set.Packet(0).destination, 254);
    EXPECT_EQ(set.Packet(0).subAddress, 168);

    CBroadcastMessageSet other(254, 130);
    other.AddCommand(big.data(), 100, false);
    ASSERT_EQ(other.NPackets(), 2);
    EXPECT_EQ(Payload(other.Packet(0)).size(), 64u);
    EXPECT_EQ(Payload(other.Packet(0))[0], (s + 1) & 0x3F);
    EXPECT_EQ(Payload(other.Packet(1)).size(), 38u);
    EXPECT_EQ(Payload(other.Packet(1))[0], 0x80 | ((s + 2) & 0x3F));
    // The second is still current: the next command goes on in it and, as last, ends the message.
    other.End();
    const std::uint8_t done[] = {11, 1};
    other.AddCommand(done, 2, true);
    ASSERT_EQ(other.NPackets(), 2);
    const Bytes second = Payload(other.Packet(1));
    ASSERT_EQ(second.size(), 41u);
    EXPECT_EQ(second[0], 0xC0 | ((s + 2) & 0x3F));  // it still began with the rest of a command
    EXPECT_EQ(Bytes(second.end() - 3, second.end()), (Bytes{1, 11, 1}));
    // A full packet is closed; the keys go with every packet.
    other.SetKeys(5, 6);
    const auto packets = other.TakePackets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1]->key1, 5);
    EXPECT_EQ(packets[1]->key2, 6);
}

TEST_F(MessageSet, DrawingCommandsAreByteExact) {
    set.FillRect(0x123456, 10, 20, 30, 40);
    set.ShadeRect(0xABCDEF, CQMRect(300, 2, 10, 4), 5, 6, 70, 40);
    set.DrawPicture(1, 2, 0x8003E004);
    set.End();
    EXPECT_EQ(Commands(set), (Bytes{3, 10, 0, 20, 0, 39, 0, 59, 0, 0x56, 0x34, 0x12, 0xFF,
                                    4, 0x2C, 1, 2, 0, 0x35, 1, 5, 0, 0xEF, 0xCD, 0xAB, 5, 6, 70, 40,
                                    5, 1, 0, 2, 0, 0x04, 0xE0, 0x03, 0x80, 1}));
    CBroadcastMessageSet shapes(254, 128);
    shapes.FilledRoundRect(0x010203, 0x040506, CQMRect(0, 0, 8, 8), 3);
    shapes.Gloss(CQMRect(0, 0, 8, 8), 3);
    const Bytes commands = Commands(shapes);
    ASSERT_EQ(commands.size(), 4u * 16);
    EXPECT_EQ(Bytes(commands.begin() + 12, commands.begin() + 16), (Bytes{3, 3, 255, 255}));
    EXPECT_EQ(Bytes(commands.begin() + 28, commands.begin() + 32), (Bytes{3, 3, 0, 255}));
    // The gloss: the top half, then the bottom quarter (rows 6 and 7).
    EXPECT_EQ(Bytes(commands.begin() + 33, commands.begin() + 41), (Bytes{0, 0, 0, 0, 7, 0, 3, 0}));
    EXPECT_EQ(Bytes(commands.begin() + 49, commands.begin() + 57), (Bytes{0, 0, 6, 0, 7, 0, 7, 0}));
    EXPECT_EQ(Bytes(commands.begin() + 60, commands.end()), (Bytes{0, 3, 0, 40}));
}

TEST_F(MessageSet, TextSelectsItsFontOnceAndSendsItsGlyphs) {
    set.SelectFont(&fonts, 16);
    set.SelectFont(&fonts, 16);
    set.DrawText(&fonts, CQMString("Hi"), 16, 0xFFFFFF, 4, 5);
    // A size without a font of its own takes the nearest one.
    set.DrawText(&fonts, CQMString(u"\u00E9"), 28, 0x00FF00, 0, 0);
    const std::uint32_t f16 = FontAddress("16"), f30 = FontAddress("30");
    const auto b = [](std::uint32_t v, int i) { return static_cast<std::uint8_t>(v >> (8 * i)); };
    EXPECT_EQ(Commands(set), (Bytes{6, b(f16, 0), b(f16, 1), b(f16, 2), b(f16, 3), 7, 4, 0, 5, 0, 0xFF, 0xFF, 0xFF, 0, 2, 'H', 'i',
                                    6, b(f30, 0), b(f30, 1), b(f30, 2), b(f30, 3), 7, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0}));
    // Without a font nothing is drawn.
    CBroadcastMessageSet empty(254, 128);
    empty.DrawText(nullptr, CQMString("Hi"), 16, 0, 0, 0);
    EXPECT_EQ(empty.NPackets(), 0);
}

TEST_F(MessageSet, LinesShareTheRectangleInBands) {
    // "ab\nc": two lines, in the upper and the lower half; centred across and in each band.
    set.DrawTextLines(&fonts, CQMString("ab\\nc"), 16, 0, CQMRect(0, 0, 100, 40), CBroadcastMessageSet::kCentre | CBroadcastMessageSet::kMiddle);
    const Bytes commands = Commands(set);
    ASSERT_EQ(commands.size(), 5u + 12 + 11);
    EXPECT_EQ(Bytes(commands.begin() + 5, commands.begin() + 10), (Bytes{7, 50 - 7, 0, 10 - 8, 0}));
    EXPECT_EQ(Bytes(commands.begin() + 17, commands.begin() + 22), (Bytes{7, 50 - 3, 0, 20 + 10 - 8, 0}));
    CBroadcastMessageSet plain(254, 128);
    plain.DrawTextLines(&fonts, CQMString("ab"), 16, 0, CQMRect(3, 4, 100, 40), 0);
    const Bytes line = Commands(plain);
    EXPECT_EQ(Bytes(line.begin() + 5, line.begin() + 10), (Bytes{7, 3, 0, 4, 0}));
}

TEST_F(MessageSet, TextIsMeasuredAndFittedInTheNearestFont) {
    EXPECT_EQ(CBroadcastMessageSet::TextWidth(&fonts, 16, CQMString("Kitchen")), 49);
    EXPECT_EQ(CBroadcastMessageSet::TextWidth(&fonts, 40, CQMString("ab")), 24);
    EXPECT_EQ(CBroadcastMessageSet::TextWidth(nullptr, 16, CQMString("ab")), 0);
    EXPECT_TRUE(CBroadcastMessageSet::FitText(&fonts, 16, CQMString("Kitchen"), 30) == "Kitc");
    EXPECT_TRUE(CBroadcastMessageSet::FitText(&fonts, 16, CQMString("Kitchen"), 3).IsEmpty());
    EXPECT_TRUE(CBroadcastMessageSet::FitText(&fonts, 16, CQMString("Den"), 30) == "Den");
}

}  // namespace
