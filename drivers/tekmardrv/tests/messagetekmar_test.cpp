// The gateway's frames: building, stuffing, parsing, and the method blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/infrastructure_drv/hexdumptext.h"
#include "drivers/tekmardrv/messagetekmar.h"
#include "drivers/tekmardrv/tekmarnames.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the frame out of the message, so the comparison does not depend on how long the message
// keeps its buffer.
Bytes Wire(CMessageTekmar& message) {
    int count = 0;
    const std::uint8_t* bytes = message.GetData(&count);
    return Bytes(bytes, bytes + count);
}

std::unique_ptr<CTekmarReport> Parse(const Bytes& bytes) { return ParseFrame(bytes.data(), static_cast<int>(bytes.size())); }

TEST(MessageTekmar, FramesCarryLengthHeaderTypeMethodDataSumAndStuffing) {
    struct Row {
        const char* what;
        int type;
        CTekmarMethod* method;
        Bytes wire;
    };
    // The second byte counts the type, the four number bytes and the data: 1 + 4 + 2 = 7 for an
    // inventory. The sum starts at that byte, is taken modulo 256 and leaves out the stuffing: 07
    // + 06 + 01 + 67 + 01 is 76 hex. The setback frame with flag B3 adds up to 12F, so its sum
    // byte is 2F and is stuffed itself.
    const Row rows[] = {
        {"inventory of address 0", 1, new CTekmarMethod_DeviceInventory(0), {0xCA, 0x07, 0x06, 0x01, 0x67, 0x01, 0, 0, 0, 0, 0x76, 0x35}},
        {"a data byte 35", 1, new CTekmarMethod_DeviceInventory(0x35),
         {0xCA, 0x07, 0x06, 0x01, 0x67, 0x01, 0, 0, 0x2F, 0x35, 0, 0xAB, 0x35}},
        {"a sum of 2F", 0, new CTekmarMethod_SetbackEnable(0xB3), {0xCA, 0x06, 0x06, 0x00, 0x6F, 0x01, 0, 0, 0xB3, 0x2F, 0x2F, 0x35}},
        {"a data byte CA", 0, new CTekmarMethod_ModeSetting(0xCA, 2),
         {0xCA, 0x08, 0x06, 0x00, 0x27, 0x01, 0, 0, 0x2F, 0xCA, 0, 0x02, 0x02, 0x35}},
    };
    for (const Row& row : rows) {
        CMessageTekmar message(row.type, row.method);
        EXPECT_EQ(Wire(message), row.wire) << row.what;
        // What the gateway sends back is read the same way.
        const auto report = Parse(row.wire);
        // A null report ends the test here, before the lines below would follow it.
        ASSERT_NE(report, nullptr) << row.what;
        EXPECT_EQ(report->Type(), row.type);
        EXPECT_EQ(report->Method().Number(), message.Method().Number());
        EXPECT_EQ(Bytes(report->Method().Data(), report->Method().Data() + report->Method().Length()),
                  Bytes(message.Method().Data(), message.Method().Data() + message.Method().Length()));
    }
}

TEST(MessageTekmar, EveryValueLandsInItsPlaceLittleEndian) {
    const CTekmarMethod_HeatSetpoint heat(0x0105, 7, 44);
    EXPECT_EQ(Bytes(heat.Data(), heat.Data() + 4), (Bytes{0x05, 0x01, 7, 44}));
    EXPECT_EQ(heat.Address(), 0x0105);
    // The value bytes 65 87 01 00, lowest first, make 18765 hex, which is 100197.
    const std::uint8_t type[] = {0x05, 0x00, 0x65, 0x87, 0x01, 0x00};
    const CTekmarMethod_DeviceType received(type, 6);
    EXPECT_EQ(received.Address(), 5);
    EXPECT_EQ(received.DeviceType(), 100197u);
    // 05FA hex is 1530, which stands for (1530 - 850) / 10 = 68 degrees.
    const std::uint8_t temperature[] = {0x03, 0x00, 0xFA, 0x05};
    EXPECT_EQ(CTekmarMethod_CurrentTemperature(temperature, 4).Temperature(), 1530);
    const CTekmarMethod_OutdoorTemperature outdoor(1000);
    EXPECT_EQ(outdoor.Address(), 0);
    EXPECT_EQ(outdoor.Temperature(), 1000);
    // Copies keep number, block and address.
    const CTekmarMethod copy(heat);
    EXPECT_EQ(copy.Number(), 319);
    EXPECT_EQ(copy.Address(), 0x0105);
    EXPECT_EQ(Bytes(copy.Data(), copy.Data() + copy.Length()), (Bytes{0x05, 0x01, 7, 44}));
    // 124 is one above kMaxData, so the method is made without data instead of being refused.
    EXPECT_EQ(CTekmarMethod(263, 124, 0).Length(), 0);
    // The block is 2 address bytes and 2 value bytes, so a length of 3 throws.
    EXPECT_THROW(CTekmarMethod_CurrentTemperature(temperature, 3), std::invalid_argument);
}

TEST(MessageTekmar, ReceivedStuffingLeavesTheByteAfterIt) {
    // 2F 2F in the data is one 2F, and the sum counts it once.
    const Bytes frame{0xCA, 0x07, 0x06, 0x04, 0x67, 0x01, 0, 0, 0x2F, 0x2F, 0x00, 0xA8, 0x35};
    // The length byte 07 counts the pair once too: 1 + 4 + 2 data bytes. The sum 07 + 06 + 04 + 67
    // + 01 + 2F is A8 hex.
    const auto report = Parse(frame);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Type(), 4);
    EXPECT_EQ(report->Method().Address(), 0x2F);
}

TEST(MessageTekmar, BadFramesGiveNoReport) {
    const Bytes good{0xCA, 0x07, 0x06, 0x01, 0x67, 0x01, 0, 0, 0, 0, 0x76, 0x35};
    ASSERT_NE(Parse(good), nullptr);
    Bytes wrongStart = good, wrongEnd = good, wrongSum = good, unknown = good;
    wrongStart[0] = 0xCB;
    wrongEnd.back() = 0x36;
    wrongSum[10] = 0x77;
    unknown[4] = 0x68;  // 360 is no method
    // Raised by one along with the number, so the sum still holds and the refusal is due to the
    // number alone.
    unknown[10] = 0x77;
    const struct {
        const char* what;
        Bytes bytes;
    } rows[] = {
        {"wrong start", wrongStart},
        {"wrong end", wrongEnd},
        {"wrong sum", wrongSum},
        {"unknown method", unknown},
        {"shorter than a frame", {0xCA, 0x00, 0x00, 0x35}},
        {"stuffing before the end byte", {0xCA, 0x2F, 0x35}},
        {"a temperature of three bytes", {0xCA, 0x08, 0x06, 0x02, 0x37, 0x01, 0, 0, 0x05, 0x00, 0xFA, 0x47, 0x35}},
        {"empty", {}},
    };
    // The three-byte temperature has a matching length and sum. It fails because the method wants
    // 4 bytes and its constructor throws, which has to reach the caller as null and not as an
    // exception.
    for (const auto& row : rows) EXPECT_EQ(Parse(row.bytes), nullptr) << row.what;
    // The null method takes any block.
    const auto null = Parse({0xCA, 0x07, 0x06, 0x02, 0, 0, 0, 0, 1, 2, 0x12, 0x35});
    ASSERT_NE(null, nullptr);
    // The frame carries the data bytes 1 and 2, but the method keeps neither.
    EXPECT_EQ(null->Method().Length(), 0);
}

TEST(MessageTekmar, TraceNamesAreFixedWidth) {
    EXPECT_STREQ(MethodName(0), "NullMethod        ");
    EXPECT_STREQ(MethodName(263), "NetworkError      ");
    EXPECT_STREQ(MethodName(271), "ReportingEnable   ");
    EXPECT_STREQ(MethodName(319), "HeatSetpoint      ");
    EXPECT_STREQ(MethodName(423), "DateTime          ");
    // 264 and 431 lie one step of the index outside the table's use: the first falls below 271,
    // the second would be entry 21 of 20.
    for (int other : {264, 255, 431, 8, -1}) EXPECT_STREQ(MethodName(other), "Unknown           ") << other;
    EXPECT_STREQ(MessageTypeName(0), "Update         ");
    EXPECT_STREQ(MessageTypeName(4), "ResponseRequest");
    EXPECT_STREQ(MessageTypeName(5), "Unknown        ");
    const std::uint8_t bytes[] = {0x05, 0x00, 0x2C};
    EXPECT_EQ(HexDumpText("SENT", bytes, 3), "SENT (  3) { 05 00 2C }");
}

}  // namespace
