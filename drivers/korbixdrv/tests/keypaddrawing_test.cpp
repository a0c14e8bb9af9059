// A redraw's drawing commands on the wire: the keypad behind the simulated converter puts the
// packets back together into the commands sent. And after a bus procedure the resource sets
// nobody uses give up their data.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/tests/bq2fixture.h"
#include "drivers/korbixdrv/tests/keypadfiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class KeypadDrawing : public qmtest::BQ2Test {
protected:
    void SetUp() override {
        AddSimKeypad(40);
        Load({40});
        ASSERT_TRUE(StartBus());
        // The keypad's report brings a check of its flash first.
        auto* keypad = Component<CUKOQM>("Keypad 40");
        ASSERT_TRUE(PassUntil([&] { return keypad->IsConfigured() && !keypad->ProcedurePending(); }));
        Passes(3);
    }
    std::vector<Bytes> Messages() {
        auto lock = sim.Lock();
        return sim.keypads.back().messages;
    }
    Bytes Headers() {
        auto lock = sim.Lock();
        return sim.keypads.back().headers;
    }
};

TEST_F(KeypadDrawing, TheKeypadPutsTheCommandsOfARedrawBackTogether) {
    root.WriteFile("QUILLMONT/TABLET/UKO/ENG/FONT16.BIN", qmtest::EightBitKeypadFont(128, 7, "gg"));
    CRV5ResourceFile* fonts = bus->FontSet(true);
    ASSERT_NE(fonts, nullptr);
    CBroadcastMessageSet set(254, 128 + 40);
    set.Begin(0x000000, CQMRect(0, 0, 220, 176));
    // A text longer than a packet, so that a command goes on in the next one.
    set.DrawText(fonts, CQMString("The living room is playing the radio, loud and clear, all day long"), 16, 0xFFFFFF, 2, 3);
    set.End();
    const std::uint8_t screenOn[] = {11, 1};
    set.AddCommand(screenOn, 2, true);
    const int fontAddress = static_cast<int>(fonts->ChunkAddress(fonts->FindChunk(CQMString("16"))));
    const std::size_t before = Messages().size();
    bus->QueueMessageSet(set);
    ASSERT_TRUE(PassUntil([&] { return Messages().size() > before; }));
    // Fill, font, text, end and the raw command, in order, after the checking screen, which
    // ended no message.
    const Bytes whole = Messages()[before];
    const std::size_t size = 13u + 5 + 10 + 66 + 1 + 2;
    ASSERT_GE(whole.size(), size);
    const Bytes message(whole.end() - static_cast<std::ptrdiff_t>(size), whole.end());
    EXPECT_EQ(message[0], 3);
    EXPECT_EQ(message[13], 6);
    EXPECT_EQ(message[14] | message[15] << 8 | message[16] << 16 | message[17] << 24, fontAddress);
    EXPECT_EQ(message[18], 7);
    EXPECT_EQ(message[27], 66);
    EXPECT_EQ(message[28], 'T');
    EXPECT_EQ(Bytes(message.end() - 3, message.end()), (Bytes{1, 11, 1}));
    // Two packets with consecutive numbers, the second going on with the text and ending it.
    const Bytes all = Headers();
    ASSERT_GE(all.size(), 2u);
    const Bytes headers(all.end() - 2, all.end());
    EXPECT_EQ(headers[0] & 0xC0, 0);
    EXPECT_EQ(headers[1] & 0xC0, 0xC0);
    EXPECT_EQ(headers[1] & 0x3F, (headers[0] + 1) & 0x3F);
}

TEST_F(KeypadDrawing, AfterAProcedureUnusedSetsGiveUpTheirData) {
    root.WriteFile("QUILLMONT/TABLET/UKO/ENG/FONT16.BIN", qmtest::EightBitKeypadFont(128, 7, "gg"));
    CRV5ResourceFile* weather = bus->WeatherSet(true);
    CRV5ResourceFile* fonts = bus->FontSet(true);
    weather->AddUser();
    const CFlashChunk* font = fonts->FindChunk(CQMString("16"));
    ASSERT_TRUE(font->HasData());
    bus->QueueProcedure(std::make_unique<CKORBIXProc>());
    ASSERT_TRUE(PassUntil([&] { return !font->HasData(); }));
    EXPECT_EQ(fonts->IsValid(), 0);
    EXPECT_EQ(font->DataSize(), 8);
    EXPECT_EQ(weather->IsValid(), 1);
    weather->RemoveUser();
    // Asked with rebuild, it is built again in its place with the same checksum.
    const std::uint32_t address = fonts->ChunkAddress(font);
    fonts = bus->FontSet(true);
    EXPECT_EQ(fonts->ChunkAddress(fonts->FindChunk(CQMString("16"))), address);
    EXPECT_TRUE(fonts->FindChunk(CQMString("16"))->HasData());
}

}  // namespace
