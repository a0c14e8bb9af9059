// The Veo camera's messages read and built byte for byte, and the frame interval that follows
// the decoding time.
#include <gtest/gtest.h>

#include "drivers/veocamdrv/veocamera.h"
#include "drivers/veocamdrv/veomessages.h"

namespace {

// Builds a framed login answer: 139 data bytes and two of length, 141 in all. The mode count is
// written as asked, even when the table cannot hold that many.
std::vector<std::uint8_t> LoginAnswer(int status, int modes) {
    std::vector<std::uint8_t> data(139, 0);
    data[0] = static_cast<std::uint8_t>(status);
    data[7] = 0x12;
    data[8] = 0x34;
    data[18] = static_cast<std::uint8_t>(modes);
    // Entry i starts at 19 + 12 * i, so the tenth ends exactly at byte 139 and 11 is the first
    // count that does not fit. The low width byte is set to 160 + i, so the third mode reads 162.
    for (int i = 0; i < modes && 19 + 12 * i + 12 <= 139; ++i) data[19 + 12 * i + 1] = static_cast<std::uint8_t>(160 + i);
    return veo::Framed(data);
}

TEST(VeoMessages, TheLoginAnswerGivesTheConnectionAndModesOnlyWhenTheyFit) {
    const veo::LoginAnswer three = veo::ReadLoginAnswer(LoginAnswer(4, 3).data(), 141);
    EXPECT_TRUE(three.sized && three.ok);
    EXPECT_EQ(three.connection, 0x1234);
    ASSERT_EQ(three.modes.size(), 3u);
    EXPECT_EQ(three.modes[2].dx, 162);
    // 0 modes, or more than the answer holds, keep the table the camera had.
    for (const int modes : {0, 11, 49, 50}) EXPECT_TRUE(veo::ReadLoginAnswer(LoginAnswer(4, modes).data(), 141).modes.empty()) << modes;
    // Another status clears ok; an answer one byte short of 141 clears sized.
    EXPECT_FALSE(veo::ReadLoginAnswer(LoginAnswer(2, 3).data(), 141).ok);
    EXPECT_FALSE(veo::ReadLoginAnswer(LoginAnswer(4, 3).data(), 140).sized);
}

TEST(VeoMessages, WholeMessagesAreCutByTheirLength) {
    // A length of 1 is less than the length field itself and gives -1, while 0 means that more
    // bytes are needed. The whole message takes 4 of its 5 bytes, the 7 being left for the next
    // one.
    const std::uint8_t tooShort[] = {0, 1, 9}, tooLong[] = {0xFF, 0xFF}, half[] = {0, 6, 1, 2}, whole[] = {0, 4, 1, 2, 7};
    EXPECT_EQ(veo::WholeMessage(tooShort, 3), -1);
    EXPECT_EQ(veo::WholeMessage(tooLong, 2), 0);
    EXPECT_EQ(veo::WholeMessage(half, 4), 0);
    EXPECT_EQ(veo::WholeMessage(whole, 5), 4);
    EXPECT_EQ(veo::WholeMessage(whole, 1), 0);
}

TEST(VeoMessages, StreamMessagesShorterThanTheirFixedFieldsAreRefused) {
    // 26 bytes are a picture-start's fixed fields with no payload after them. The width is 0x0140,
    // which is 320.
    std::vector<std::uint8_t> message(26, 0);
    message[24] = 0x01;
    message[25] = 0x40;
    const veo::StreamMessage start = veo::ReadStreamMessage(message.data(), 26);
    EXPECT_EQ(start.kind, veo::StreamMessage::kPictureStart);
    EXPECT_EQ(start.width, 320);
    EXPECT_EQ(start.bytes, 0);
    EXPECT_EQ(veo::ReadStreamMessage(message.data(), 25).kind, veo::StreamMessage::kTooShort);
    // Byte 2 is the type, so the same buffer serves as a continuation, as audio and as an unknown
    // type.
    message[2] = 1;
    EXPECT_EQ(veo::ReadStreamMessage(message.data(), 7).kind, veo::StreamMessage::kTooShort);
    message[2] = 3;
    EXPECT_EQ(veo::ReadStreamMessage(message.data(), 12).bytes, 0);
    EXPECT_EQ(veo::ReadStreamMessage(message.data(), 11).kind, veo::StreamMessage::kTooShort);
    message[2] = 9;
    EXPECT_EQ(veo::ReadStreamMessage(message.data(), 3).kind, veo::StreamMessage::kUnexpected);
}

TEST(VeoMessages, TheCommandsAreTheCamerasBytes) {
    EXPECT_EQ(veo::StartMessage(3, 0x1235), (std::vector<std::uint8_t>{0, 11, 1, 3, 0, 0, 0x12, 0x35, 0, 0, 1}));
    EXPECT_EQ(veo::StopMessage(4), (std::vector<std::uint8_t>{0, 4, 2, 4}));
    // 200000 is 0x00030D40, sent high byte first.
    EXPECT_EQ(veo::SetModeMessage(1, 2, 200000), (std::vector<std::uint8_t>{0, 9, 20, 1, 2, 0, 0x03, 0x0D, 0x40}));
    EXPECT_EQ(veo::StepMessage(5, veo::kPanRight), (std::vector<std::uint8_t>{0, 5, 21, 5, 6}));
    EXPECT_EQ(veo::ResetMessage(7), (std::vector<std::uint8_t>{0, 4, 22, 7}));
    // The 70-letter user name is cut to its 64 bytes, 4 to 67, so the password still starts at 68.
    const std::vector<std::uint8_t> login = veo::LoginMessage(std::string(70, 'u'), "pw");
    ASSERT_EQ(login.size(), 132u);
    EXPECT_EQ(login[67], 'u');
    EXPECT_EQ(login[68], 'p');
    // This header is low byte first, unlike the messages: 320 is 0x40, 1.
    EXPECT_EQ(veo::PictureHeader(320, 240, 0x1234),
              (std::vector<std::uint8_t>{0x40, 1, 0, 0, 0xF0, 0, 0, 0, 0x34, 0x12, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0xAC, 0x03, 0x00,
                                         0x03, 0x0A, 0x00}));
}

struct IntervalCase {
    int average;
    std::uint32_t interval, dwMin, dwMax;
    std::uint32_t expected;
    std::string trace;
};

TEST(VeoFrameInterval, TheIntervalFollowsTheDecodingTime) {
    const IntervalCase cases[] = {
        {40, 200000, 66000, 1000000, 72000, "Trying to increase frame rate"},
        {80, 100000, 66000, 500000, 144000, "Trying to lower frame rate"},
        {10, 200000, 66000, 1000000, 66000, "Trying to increase frame rate"},
        {300, 100000, 66000, 500000, 500000, "Trying to lower frame rate"},
        {55, 100000, 66000, 500000, 100000, ""},
        {40, 66000, 66000, 1000000, 66000, ""},
    };
    // A changed interval is 1.8 times the average: 40 ms gives 72000 microseconds. 10 ms would
    // give 18000 and is raised to dwMin; 300 ms would give 540000 and is lowered to dwMax. The
    // last two rows keep their interval and trace nothing.
    for (const IntervalCase& c : cases) {
        veo::Mode mode;
        mode.target = c.interval;
        mode.dwMin = c.dwMin;
        mode.dwMax = c.dwMax;
        const CVeoCamera::Adjustment change = CVeoCamera::AdjustedInterval(mode, c.average);
        EXPECT_EQ(change.interval, c.expected) << c.average << " " << c.interval;
        EXPECT_EQ(std::string(change.trace), c.trace) << c.average << " " << c.interval;
    }
}

}  // namespace
