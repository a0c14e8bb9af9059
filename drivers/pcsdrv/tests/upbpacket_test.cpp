// The wire level: control words, PIM frames, "PU" reports and the receive buffer.
#include <gtest/gtest.h>

#include <string>

#include "drivers/pcsdrv/pcscommand.h"
#include "drivers/pcsdrv/pcsreceivebuffer.h"
#include "drivers/pcsdrv/upbpacket.h"
#include "drivers/pcsdrv/upbresponse.h"
#include "varkel/runtime/calllog.h"

namespace {

// Failed checks in the code under test show up as entries in the call log, so it is switched on
// and emptied for each test and switched off afterwards.
class UpbWire : public testing::Test {
protected:
    UpbWire() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~UpbWire() override { CCallLog::Enable(false); }
    static int Asserts(const std::string& entry) {
        int n = 0;
        for (const std::string& e : CCallLog::Entries()) n += e == entry;
        return n;
    }
};

TEST_F(UpbWire, ControlWordPacksEachFieldToItsWidth) {
    EXPECT_EQ(upb::BuildControlWord(0, 0, 0, 1, 0, 0, 0, 0), 0x0710);
    EXPECT_EQ(upb::BuildControlWord(1, 0, 2, 0, 0, 0, 1, 0), 0x8904);
    // The length is 7 + 1 data byte, giving 0x0800. Oversized values keep their low two bits: 5
    // becomes 1 (0x2000), 7 becomes 3 (0x0C) and 6 becomes 2. The two flags add 0x20 and 0x40,
    // which makes 0x286E.
    EXPECT_EQ(upb::BuildControlWord(0, 5, 1, 0, 1, 1, 7, 6), 0x286E);
    // A flag counts as a byte: 0x100 has no low byte set.
    EXPECT_EQ(upb::BuildControlWord(0x100, 0, 0, 0, 0, 0, 0, 0), 0x0700);
    EXPECT_EQ(upb::PacketLength(0x0B10), 11);
    EXPECT_EQ(upb::WithSingleTransmission(0x0810), 0x0814);
    // Only the two bits under mask 0x0C are replaced: 0x1C becomes 0x14, with 0x10 and the high
    // byte kept.
    EXPECT_EQ(upb::WithSingleTransmission(0x891C), 0x8914);
}

TEST_F(UpbWire, WriteProtectToUnitFiveFramesAsHexWithTwosComplementChecksum) {
    CPCSCommand command;
    command.SetHeader(upb::BuildControlWord(0, 0, 0, 1, 0, 0, 0, 0), 1, 5, 255, upb::kWriteProtect);
    // 07 + 10 + 01 + 05 + FF + 02 is 0x11E in hex; the low byte 1E negated gives E2.
    EXPECT_EQ(command.Frame(), "\x14" "07100105FF02E2\r");
    EXPECT_STREQ(command.KindText(), "PIM - UPB");
}

TEST_F(UpbWire, FrameWhoseBytesSumToAMultipleOf256EndsInZero) {
    CPCSCommand command(CPCSCommand::kWriteRegisters, 'A');
    command.Push(0x70);
    command.Push(0x90);
    // 0x70 + 0x90 is 0x100, whose low byte is 0. Its negation is 0 too and still has to be written
    // as two digits.
    EXPECT_EQ(command.Frame(), "\x17" "709000\r");
    EXPECT_STREQ(command.KindText(), "PIM - WRITE REG");
}

TEST_F(UpbWire, PushBeyondThirtyTwoBytesIsRefused) {
    CPCSCommand command;
    for (int i = 0; i < CPCSCommand::kMaxData; ++i) EXPECT_TRUE(command.Push(1));
    // The 33rd byte is turned away with one assertion, and the 32 already stored stay.
    EXPECT_FALSE(command.Push(2));
    EXPECT_EQ(command.Count(), 32);
    EXPECT_EQ(Asserts("AssertWrap(pcs, 286)"), 1);
}

TEST_F(UpbWire, ReportParsesHeaderAndDataAndIgnoresTheChecksum) {
    // The true checksum of these bytes would be 09, so AA shows that it is not compared. Length 8
    // less the 7 bytes of header and checksum leaves one data byte, 0x64.
    const CUPBResponse state = CUPBResponse::FromReport("08000105FF8664AA", 16);
    EXPECT_EQ(state.control, 0x0800);
    EXPECT_EQ(state.nid, 1);
    EXPECT_EQ(state.did, 5);
    EXPECT_EQ(state.sid, 0xFF);
    EXPECT_EQ(state.mdid, 0x86);
    ASSERT_EQ(state.Count(), 1);
    EXPECT_EQ(state.data[0], 0x64);
    EXPECT_EQ(state.name, "Device State");
    // Length 7 means no data. The text even ends before the checksum digits and is still accepted.
    const CUPBResponse link = CUPBResponse::FromReport("87000107FF20", 12);
    EXPECT_EQ(link.Count(), 0);
    EXPECT_EQ(link.name, "Activate Link");
    // A message ID without a name is shown as its two hex digits in lower case.
    EXPECT_EQ(CUPBResponse::FromReport("0700010205AB00", 14).name, "ab");
    EXPECT_TRUE(CCallLog::Entries().empty());
}

TEST_F(UpbWire, MalformedReportsAssertAndYieldNoData) {
    struct Case {
        const char* text;
        int line;
    };
    // The first text holds 5 bytes, fewer than the 6 of a header. The second states length 6,
    // below the minimum of 7. The third states 10, which promises 3 data bytes, but only one byte
    // follows the header. Each case must trip its own check.
    for (const Case& c : {Case{"0800010586", 104}, Case{"06000105FF86", 119}, Case{"0A000105FF8601", 125}}) {
        CCallLog::Clear();
        const CUPBResponse message = CUPBResponse::FromReport(c.text, static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(message.Count(), 0) << c.text;
        EXPECT_EQ(Asserts("AssertWrap(pcs, " + std::to_string(c.line) + ")"), 1) << c.text;
    }
}

TEST_F(UpbWire, ReceiveBufferCutsLinesAndDropsWhatDoesNotFit) {
    CPCSReceiveBuffer buffer;
    const std::string two = "PA\rPK\rPU08";
    buffer.Append(reinterpret_cast<const std::uint8_t*>(two.data()), static_cast<int>(two.size()));
    std::string line;
    ASSERT_TRUE(buffer.TakeLine(line));
    EXPECT_EQ(line, "PA\r");
    ASSERT_TRUE(buffer.TakeLine(line));
    EXPECT_EQ(line, "PK\r");
    EXPECT_FALSE(buffer.TakeLine(line));
    // The unfinished "PU08" stays in the buffer until its carriage return arrives.
    EXPECT_EQ(buffer.Count(), 4);

    CPCSReceiveBuffer full;
    std::string bytes(CPCSReceiveBuffer::kSize - 1, 'x');
    // The carriage return takes the last free place and the Z is one byte too many: it is dropped
    // with an assertion, while the complete line before it survives.
    bytes += "\rZ";
    full.Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    EXPECT_EQ(full.Count(), CPCSReceiveBuffer::kSize);
    EXPECT_EQ(Asserts("AssertWrap(pcs, 1818)"), 1);
    ASSERT_TRUE(full.TakeLine(line));
    EXPECT_EQ(line, std::string(CPCSReceiveBuffer::kSize - 1, 'x') + "\r");
    EXPECT_EQ(full.Count(), 0);

    // Filled with noise and no line end, it is emptied for the next lines rather than jammed.
    CPCSReceiveBuffer jammed;
    const std::string noise(CPCSReceiveBuffer::kSize, 'n');
    jammed.Append(reinterpret_cast<const std::uint8_t*>(noise.data()), static_cast<int>(noise.size()));
    jammed.Append(reinterpret_cast<const std::uint8_t*>("PA\r"), 3);
    ASSERT_TRUE(jammed.TakeLine(line));
    EXPECT_EQ(line, "PA\r");
}

}  // namespace
