// ComfortZone II frames: building, the CRC, the receive buffer's scan and parsing into rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/carrierdrv/messageczii.h"
#include "drivers/carrierdrv/sim/comfortzoneframe.h"
#include "drivers/infrastructure_drv/hexdumptext.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::ComfortZoneFrame;
using Bytes = std::vector<std::uint8_t>;

// Copies the frame into a vector, so comparisons cover both length and content and do not hold on
// to the message's own buffer.
Bytes Built(CMessageCZII& message) {
    int count = 0;
    const std::uint8_t* bytes = message.GetData(&count);
    return Bytes(bytes, bytes + count);
}

std::unique_ptr<CMessageCZII> Parsed(const Bytes& frame) { return CMessageCZII::Parse(frame.data(), static_cast<int>(frame.size())); }

TEST(CZIIFrame, TheClockReadBuildsToTheBusBytesAndParsesBack) {
    CMessageCZII read(CMessageCZII::kRead, new CDataBlockCZII_Time());
    // Eight header bytes: destination 1, source 0x14, length 7, function 0x0B. The length counts
    // what follows up to the CRC: a 0, table 1, row 0x12 (18) and four data bytes. The CRC comes
    // last, low byte first, giving 8 + 7 + 2 = 17 bytes.
    const Bytes expected{0x01, 0x00, 0x14, 0x00, 0x07, 0x00, 0x00, 0x0B, 0x00, 0x01, 0x12, 0x00, 0x00, 0x00, 0x00, 0x13, 0x01};
    EXPECT_EQ(Built(read), expected);
    // Parse takes this frame although it is addressed to station 1. The check on the destination
    // belongs to ScanFrameStart, which refuses such a frame.
    const auto back = Parsed(expected);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Function(), 0x0B);
    EXPECT_EQ(back->Block().Id(), CDataBlockCZII::kTime);
    EXPECT_STREQ(CDataBlockCZII::BlockText(back->Block().Id()), "Time       ");
    // The standard check value of CRC-16/ARC.
    const std::string check = "123456789";
    // The length passed in includes the two CRC bytes at the end of a frame, which the sum leaves
    // out. Nine digits plus two filler bytes make 11, and only the digits are summed.
    EXPECT_EQ(CZIICrc16(reinterpret_cast<const std::uint8_t*>((check + "..").data()), 11), 0xBB3D);
}

TEST(CZIIFrame, EveryKnownRowBuildsAndParsesRoundTrip) {
    struct Row {
        int table, row, length;
        const char* text;
    };
    for (const Row& r : {Row{1, 2, 14, "Access     "}, Row{1, 5, 5, "EEPROM     "}, Row{1, 7, 16, "Error      "}, Row{1, 9, 15, "Humidity   "},
                         Row{1, 12, 14, "Operating  "}, Row{1, 16, 16, "Setpoint   "}, Row{1, 18, 4, "Time       "},
                         Row{1, 24, 10, "Temperature"}, Row{10, 17, 16, "Schedule   "}}) {
        Bytes data;
        // Values count up from 1, so a lost, shifted or swapped byte shows in the comparison,
        // which a row of zeros would hide.
        for (int i = 0; i < r.length; ++i) data.push_back(static_cast<std::uint8_t>(i + 1));
        const auto received = Parsed(ComfortZoneFrame::FromMaster(0x06, r.table, r.row, data));
        ASSERT_NE(received, nullptr) << r.text;
        const CDataBlockCZII& block = received->Block();
        EXPECT_STREQ(CDataBlockCZII::BlockText(block.Id()), r.text);
        EXPECT_EQ(block.Table(), r.table);
        EXPECT_EQ(block.Row(), r.row);
        EXPECT_EQ(Bytes(block.Data(), block.Data() + block.Length()), data) << r.text;
        // Sent back as a write, the same row and bytes go out.
        CMessageCZII write(CMessageCZII::kWrite, block.Clone());
        EXPECT_EQ(Built(write), ComfortZoneFrame::Encode(1, 0x14, 0x0C, r.table, r.row, data)) << r.text;
    }
    EXPECT_STREQ(CDataBlockCZII::BlockText(0), "Null       ");
    // An id holds the table in its high byte and the row in its low byte: 0x0103 is table 1, row
    // 3, which has no block type of its own.
    EXPECT_STREQ(CDataBlockCZII::BlockText(0x0103), "Unknown    ");
}

TEST(CZIIFrame, ScheduleRowsAreNumberedByZoneAndDay) {
    // The row is (zone - 1) * 7 + day, with both counted from 1. Zone 3, day 6 gives 2 * 7 + 6 =
    // 20, and zone 8, day 7 gives 56, the highest row.
    for (const auto& [row, zone, day] : {std::tuple{1, 1, 1}, std::tuple{8, 2, 1}, std::tuple{56, 8, 7}, std::tuple{20, 3, 6}}) {
        const auto received = Parsed(ComfortZoneFrame::FromMaster(0x06, 10, row, Bytes(16, 0)));
        ASSERT_NE(received, nullptr) << row;
        const auto& schedule = dynamic_cast<const CDataBlockCZII_Schedule&>(received->Block());
        // The id is the same for every schedule row, with 0 in its low byte. Zone and day have to
        // be read from the block itself.
        EXPECT_EQ(schedule.Id(), 0x0A00);
        EXPECT_EQ(schedule.Zone(), zone) << row;
        EXPECT_EQ(schedule.Day(), day) << row;
        CMessageCZII read(CMessageCZII::kRead, new CDataBlockCZII_Schedule(zone, day));
        // Byte 10 of a frame is the row: eight header bytes, a 0, the table, then the row.
        EXPECT_EQ(Built(read)[10], row);
    }
}

TEST(CZIIFrame, AOneByteAnswerParsesToTheEmptyBlock) {
    const Bytes ack = ComfortZoneFrame::Short(0x14, 1, 0x06);
    // Eight header bytes, one data byte and two CRC bytes.
    ASSERT_EQ(ack.size(), 11u);
    const auto message = Parsed(ack);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Function(), 0x06);
    EXPECT_EQ(message->Block().Id(), 0);
    EXPECT_EQ(message->Block().Length(), 0);
    EXPECT_TRUE(message->Block().IsValid());
    // With a data byte other than 0 the scan never finds it.
    const Bytes odd = ComfortZoneFrame::Short(0x14, 1, 0x06, 1);
    const CZIIFrameStart start = ScanFrameStart(odd.data(), static_cast<int>(odd.size()));
    EXPECT_FALSE(start.found);
}

TEST(CZIIFrame, FramesThatYieldNoMessage) {
    Bytes badCrc = ComfortZoneFrame::FromMaster(0x06, 1, 18, {1, 2, 3, 4});
    badCrc.back() ^= 0x01;
    // Appends a correct CRC, low byte first, so the frames with a bad length are refused for their
    // length and not for their checksum.
    auto sealed = [](Bytes frame) {
        const std::uint16_t crc = ComfortZoneFrame::Crc(frame.data(), frame.size());
        frame.push_back(static_cast<std::uint8_t>(crc));
        frame.push_back(static_cast<std::uint8_t>(crc >> 8));
        return frame;
    };
    const Bytes lengthZero = sealed({0x14, 0, 1, 0, 0, 0, 0, 0x06});
    // A length of 2 fits neither kind of frame: a short answer has 1, and a frame with a table and
    // row has at least 3.
    const Bytes lengthTwo = sealed({0x14, 0, 1, 0, 2, 0, 0, 0x06, 0, 1});
    const struct {
        const char* what;
        Bytes frame;
    } cases[] = {
        {"crc", badCrc},
        {"L 0", lengthZero},
        {"L 2", lengthTwo},
        {"unknown row", ComfortZoneFrame::FromMaster(0x06, 1, 3, Bytes(8, 0))},
        {"unknown table", ComfortZoneFrame::FromMaster(0x06, 2, 18, Bytes(4, 0))},
        {"clock of 5 bytes", ComfortZoneFrame::FromMaster(0x06, 1, 18, Bytes(5, 0))},
        {"schedule of 15 bytes", ComfortZoneFrame::FromMaster(0x06, 10, 8, Bytes(15, 0))},
        {"schedule row 0", ComfortZoneFrame::FromMaster(0x06, 10, 0, Bytes(16, 0))},
        {"cut short", Bytes(badCrc.begin(), badCrc.end() - 1)},
    };
    CCallLog::Enable(true);
    CCallLog::Clear();
    for (const auto& c : cases) EXPECT_EQ(Parsed(c.frame), nullptr) << c.what;
    // Bad input from the bus is an expected case: Parse answers it with null and raises no
    // assertion.
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
    // The log switch is static and outlives this test, so it is turned off again. The checks above
    // are EXPECTs, which do not return early, so this line is reached even when one fails.
    CCallLog::Enable(false);
}

TEST(CZIIFrame, TheScanDropsLeadingBytesOneAtATimeUntilAPlausibleHeader) {
    const Bytes clock = ComfortZoneFrame::FromMaster(0x06, 1, 18, {1, 9, 30, 0});
    // The stray 0x14 is the value a real frame begins with, so the first byte alone cannot mark a
    // start. The scan has to look further and drop this byte too.
    Bytes noisy{0x00, 0x14, 0xFF};
    noisy.insert(noisy.end(), clock.begin(), clock.end());
    CZIIFrameStart start = ScanFrameStart(noisy.data(), static_cast<int>(noisy.size()));
    EXPECT_TRUE(start.found);
    EXPECT_EQ(start.drop, 3);
    // The index is that of the last CRC byte, counted from the start of the frame: the clock frame
    // has 8 + 3 + 4 + 2 = 17 bytes, so 16.
    EXPECT_EQ(FrameEndIndex(noisy.data() + 3, static_cast<int>(noisy.size()) - 3), static_cast<int>(clock.size()) - 1);

    // Never found: from station 10, to another station, a table of two bytes, a reserved byte
    // out of range, an unknown function.
    auto changed = [&](int at, std::uint8_t value) {
        Bytes frame = clock;
        frame[static_cast<std::size_t>(at)] = value;
        return frame;
    };
    for (const auto& [what, frame] : {std::pair{"source 10", changed(2, 10)}, std::pair{"destination 1", changed(0, 1)},
                                      std::pair{"byte 8", changed(8, 1)}, std::pair{"byte 6", changed(6, 2)},
                                      std::pair{"function", changed(7, 0x07)}, std::pair{"row 57", changed(10, 57)}}) {
        start = ScanFrameStart(frame.data(), static_cast<int>(frame.size()));
        EXPECT_FALSE(start.found) << what;
        // A refused header must drop at least one byte. With a drop of 0 the same bytes would be
        // judged again and the buffer would not move on.
        EXPECT_GE(start.drop, 1) << what;
    }
}

TEST(CZIIFrame, AHeaderIsJudgedOnlyOnceItsBytesAreThere) {
    // L = 3: an access row read answered with no data bytes would be 13 bytes.
    const Bytes frame = ComfortZoneFrame::FromMaster(0x06, 1, 2, {});
    ASSERT_EQ(frame.size(), 13u);
    CZIIFrameStart start = ScanFrameStart(frame.data(), 10);
    EXPECT_FALSE(start.found);
    // Not found with a drop of 0 means "wait for more bytes". The row is at index 10, so a header
    // with a table and row can be judged from 11 bytes on.
    EXPECT_EQ(start.drop, 0);
    start = ScanFrameStart(frame.data(), 11);
    EXPECT_TRUE(start.found);
    // A found start does not mean a whole frame: the end index stays -1 until the two CRC bytes
    // are in, at 8 + 3 + 2 = 13.
    EXPECT_EQ(FrameEndIndex(frame.data(), 11), -1);
    EXPECT_EQ(FrameEndIndex(frame.data(), 12), -1);
    EXPECT_EQ(FrameEndIndex(frame.data(), 13), 12);
    // A short answer is judged at 9 bytes; 4 or fewer are never judged.
    const Bytes ack = ComfortZoneFrame::Short(0x14, 1, 0x15);
    EXPECT_FALSE(ScanFrameStart(ack.data(), 8).found);
    EXPECT_TRUE(ScanFrameStart(ack.data(), 9).found);
    EXPECT_EQ(FrameEndIndex(ack.data(), 11), 10);
    EXPECT_EQ(ScanFrameStart(ack.data(), 4).drop, 0);
    EXPECT_EQ(FrameEndIndex(ack.data(), 4), -1);
}

TEST(CZIIFrame, TraceTexts) {
    // Each text is five characters wide, padded where needed, so that trace columns line up.
    EXPECT_STREQ(FunctionText(0x06), "Acknw");
    EXPECT_STREQ(FunctionText(0x0B), "Read ");
    EXPECT_STREQ(FunctionText(0x0C), "Write");
    EXPECT_STREQ(FunctionText(0x15), "Rjctd");
    EXPECT_STREQ(FunctionText(0x07), "?????");
    const std::uint8_t bytes[] = {0x01, 0x0A, 0xFF};
    EXPECT_EQ(HexDumpText("SENT", bytes, 3), "SENT (  3) { 01 0A FF }");
    // An empty buffer still gives a complete line, with a count of 0 and a single space between
    // the braces.
    EXPECT_EQ(HexDumpText("RCVD", bytes, 0), "RCVD (  0) { }");
}

}  // namespace
