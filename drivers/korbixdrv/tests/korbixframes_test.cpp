// The converter link's frames: sent byte for byte, received over calls, damage dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/korbixdrv/korbixframe.h"
#include "drivers/korbixdrv/korbixmsg.h"
#include "varkel/runtime/calllog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class Receiver {
public:
    void Feed(const Bytes& bytes) {
        receiver.Take(bytes.data(), static_cast<int>(bytes.size()), [&](std::unique_ptr<CKorbixMsg> m) { messages.push_back(std::move(m)); });
    }
    static Bytes Of(const CKorbixMsg& m) { return Bytes(m.Bytes(), m.Bytes() + m.Count()); }

    CKorbixFrameReceiver receiver;
    std::vector<std::unique_ptr<CKorbixMsg>> messages;
};

TEST(KorbixFrames, SentFramesEscapeEveryByteAfterTheStartAndCountEscapesOnce) {
    CKorbixMsg message(5);
    for (std::uint8_t b : {0xFE, 0x7F, 0x00}) message.Push(b);
    EXPECT_EQ(message.Count(), 4);
    EXPECT_EQ(KorbixFrame::Encode(message), (Bytes{0xA4, 0x05, 0x04, 0xFE, 0x7F, 0x00, 0x7A}));
    // A4 in the payload goes as 1B 53, counted once in the count and in the checksum.
    CKorbixMsg escaped(5);
    escaped.Push(0xA4);
    EXPECT_EQ(KorbixFrame::Encode(escaped), (Bytes{0xA4, 0x05, 0x02, 0x1B, 0x53, 0x55}));
    // Extra bytes follow the message's own; the length byte is the sender's to set.
    CKorbixBytes extra;
    extra.Push(0x1B);
    CKorbixMsg withExtra(1);
    withExtra.SetLengthByte(2);
    withExtra.SetExtra(&extra);
    EXPECT_EQ(KorbixFrame::Encode(withExtra), (Bytes{0xA4, 0x01, 0x02, 0x1B, 0x1B, 0xE2}));
    EXPECT_EQ(KorbixFrame::Escape(Bytes{0xA4, 0x1B, 0x42}.data(), 3), (Bytes{0x1B, 0x53, 0x1B, 0x1B, 0x42}));
}

TEST(KorbixFrames, AReceivedFrameKeepsItsChecksumAsItsLastByte) {
    Receiver r;
    r.Feed({0xA4, 0x06, 0x03, 0x75, 0x01, 0x81});
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0]->Type(), 6);
    EXPECT_EQ(Receiver::Of(*r.messages[0]), (Bytes{4, 0x75, 0x01, 0x81}));
    // The same frame with its last byte changed goes without a word.
    r.Feed({0xA4, 0x06, 0x03, 0x75, 0x01, 0x82});
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.receiver.Held(), 0);
}

TEST(KorbixFrames, FramesCutOverCallsWaitForTheirRest) {
    Receiver r;
    r.Feed({0xA4});
    r.Feed({0x06, 0x03});
    EXPECT_TRUE(r.messages.empty());
    r.Feed({0x75, 0x01, 0x81});
    ASSERT_EQ(r.messages.size(), 1u);
    // A frame ending in an escape byte waits for the pair's second byte; the next frame's bytes
    // stay in the buffer untouched.
    r.Feed({0xA4, 0x02, 0x03, 0x1B});
    r.Feed({0x53, 0x30});
    EXPECT_EQ(r.messages.size(), 1u);
    r.Feed({0x27, 0xA4, 0x06});
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(Receiver::Of(*r.messages[1]), (Bytes{4, 0xA4, 0x30, 0x27}));
    EXPECT_EQ(r.receiver.Held(), 2);
}

// The type and the count come escaped like the payload: a frame whose type or count is the escape
// byte is read like any other.
TEST(KorbixFrames, ATypeOrCountThatIsTheEscapeByteIsUnescaped) {
    CKorbixMsg message(0x1B);
    for (int i = 0; i < 0x1A; ++i) message.Push(0);
    const Bytes frame = KorbixFrame::Encode(message);
    ASSERT_EQ(frame[1], 0x1B);
    Receiver r;
    r.Feed(frame);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0]->Type(), 0x1B);
    EXPECT_EQ(r.messages[0]->Count(), 0x1B + 1);
}

TEST(KorbixFrames, DamagedCountsAndOverflowsResynchroniseOnTheNextStartByte) {
    Receiver r;
    // Count 65: that start byte goes, and the next A4 starts the next frame.
    r.Feed({0xA4, 0x06, 65, 0x11, 0xA4, 0x06, 0x03, 0x75, 0x01, 0x81});
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(Receiver::Of(*r.messages[0]), (Bytes{4, 0x75, 0x01, 0x81}));
    // The frame after a damaged one is taken as it stands, however long; the one after that is
    // tested again.
    CKorbixMsg longMessage(8);
    for (int i = 0; i < 69; ++i) longMessage.Push(7);
    const Bytes longFrame = KorbixFrame::Encode(longMessage);
    Bytes fed{0xA4, 0x06, 70};
    fed.insert(fed.end(), longFrame.begin(), longFrame.end());
    fed.insert(fed.end(), longFrame.begin(), longFrame.end());
    r.Feed(fed);
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[1]->Count(), 71);
    r.messages.pop_back();
    // Garbage before a start byte is dropped.
    r.Feed({0x00, 0x13, 0xA4, 0x06, 0x03, 0x75, 0x01, 0x81});
    EXPECT_EQ(r.messages.size(), 2u);
    // Bytes that would overflow the buffer go with every byte held: the frame begun is lost.
    r.Feed({0xA4, 0x06, 0x03, 0x75});
    EXPECT_EQ(r.receiver.Held(), 4);
    r.Feed(Bytes(CKorbixFrameReceiver::kCapacity - 3, 0x00));
    EXPECT_EQ(r.receiver.Held(), 0);
    r.Feed({0x01, 0x81});
    EXPECT_EQ(r.messages.size(), 2u);
    r.Feed({0xA4, 0x06, 0x03, 0x75, 0x01, 0x81});
    EXPECT_EQ(r.messages.size(), 3u);
}

TEST(KorbixFrames, AFrameCutOffByTheNextStartByteGivesWayToIt) {
    // The rest of a keypad's report was read by a procedure: the report after it comes whole.
    Receiver r;
    r.Feed({0xA4, 0x08, 0x05, 0xFE, 0xA8});
    r.Feed({0xA4, 0x06, 0x03, 0x75, 0x01, 0x81});
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(Receiver::Of(*r.messages[0]), (Bytes{4, 0x75, 0x01, 0x81}));
    EXPECT_EQ(r.receiver.Held(), 0);
}

TEST(KorbixMessages, BytesOutsideTheMessageAreReportedAndReadAsZero) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    CKorbixMsg message(8);
    message.Push(254);
    EXPECT_EQ(message.Get(1), 254);
    EXPECT_EQ(message.Get(2), 0);
    EXPECT_EQ(message.At(2), nullptr);
    EXPECT_EQ(message.Get(-1), 0);
    EXPECT_EQ(CCallLog::Count("AssertWrap(korbixmsg"), 3);
    // Pushes past the capacity are dropped; the length byte wraps as a byte.
    for (int i = 0; i < CKorbixMsg::kCapacity + 10; ++i) message.Push(1);
    EXPECT_EQ(message.Count(), CKorbixMsg::kCapacity);
    EXPECT_EQ(message.Bytes()[0], 0);
    std::unique_ptr<CKorbixMsg> copy(message.Clone());
    EXPECT_EQ(copy->Count(), message.Count());
    EXPECT_EQ(copy->Type(), 8);
    CKorbixBytes bytes;
    bytes.Push16(0x1234);
    bytes.Push24(0xABCDEF);
    EXPECT_EQ(Bytes(bytes.Data(), bytes.Data() + bytes.Length()), (Bytes{0x34, 0x12, 0xEF, 0xCD, 0xAB}));
    CCallLog::Enable(false);
}

}  // namespace
