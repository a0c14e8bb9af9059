// The VPL-VW100 on RS-232 against the projector's simulator: set commands followed by their reads,
// the one start-up read, the reply wait, and the bytes it refuses.
#include "projectorfixture.h"

#include "drivers/sonydrv/sonyvw100serial.h"
#include "varkel/links/deviceinterface.h"

namespace {

using Sim = qmtest::SonyVPLSimulator;

class VW100SerialTest : public ProjectorTest {
protected:
    void SetUp() override { StartSerial(CSonyVW100serial::kType); }
    int Frames(std::uint16_t item, std::uint8_t type) {
        return Serial([&](Sim& sim) { return sim.Count(item, type); });
    }
    void Feed(const std::string& bytes) {
        Port()->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
};

TEST_F(VW100SerialTest, TheFirstStatusQueryReadsPowerAndInputOnce) {
    ASSERT_TRUE(AfterMs(CDeviceInterface::kDefaultStatusQueryMs, [&] {
        return Traced(". Power: Standby") && Traced(". Input: Video");
    }));
    clock.Advance(CDeviceInterface::kDefaultStatusQueryMs);
    Passes();
    EXPECT_EQ(Frames(0x0102, 0x01), 1);
    EXPECT_EQ(Frames(0x0001, 0x01), 1);
    EXPECT_TRUE(Traced("receive Sony Reply: 01 02"));
}

TEST_F(VW100SerialTest, ASetIsFollowedByTheReadOfWhatItChanged) {
    ASSERT_EQ(projector->SetMode(30), 1);  // brightness 50
    ASSERT_TRUE(PassUntil([&] { return Frames(0x0002, 0x01) == 1; }));
    const auto frames = Serial([](Sim& sim) { return sim.frames; });
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].item, 0x0011);
    EXPECT_EQ(frames[0].data, 0x0032);
    EXPECT_TRUE(Traced("send Sony MSG:  00 11"));
    EXPECT_TRUE(Traced("receive Sony ACK: 00 00"));
    EXPECT_EQ(projector->ModeName(30), "Brightness 50");
    EXPECT_EQ(projector->ModeName(57), "Wide Mode: Subtitle");
    EXPECT_EQ(projector->ModeName(58), "Error");
    EXPECT_EQ(projector->SetMode(58), 0);

    ASSERT_EQ(projector->SetDisplaySourceActive(4), 1);
    ASSERT_TRUE(PassUntil([&] { return Frames(0x176F, 0x00) == 1 && Frames(0x0001, 0x01) == 1; }));
    // Power on twice: sent twice, one request event.
    projector->SetDisplayActive(1);
    projector->SetDisplayActive(1);
    ASSERT_TRUE(PassUntil([&] { return Frames(0x172E, 0x00) == 2; }));
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    EXPECT_EQ(Serial([](Sim& sim) { return sim.input; }), 0);  // the VW100's own item, not the VW85's
}

TEST_F(VW100SerialTest, AnUnansweredCommandLetsTheNextGoAfter600Ms) {
    serialWire->SetAnswering(false);
    projector->SetMode(0);
    ASSERT_TRUE(PassUntil([&] { return Frames(0x1951, 0x00) == 1; }));
    Passes();
    EXPECT_EQ(Frames(0x0002, 0x01), 0);
    ASSERT_TRUE(AfterMs(601, [&] { return Frames(0x0002, 0x01) == 1; }));
    EXPECT_TRUE(Traced("Command timed out"));
}

TEST_F(VW100SerialTest, BadFramesAndOversizedChunksAreDropped) {
    std::string bad = Sim::MakeFrame(0x0102, 0x02, 3);
    bad[6] = 0x00;
    Feed("\x01\x02" + bad + Sim::MakeFrame(0x0002, 0x02, 1));
    EXPECT_FALSE(Traced(". Power:"));
    EXPECT_TRUE(Traced(". Picture Mode: Standard"));

    Feed(std::string(128, '\xA9'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sonyVW100ser, 461)"));
    Feed(Sim::MakeFrame(0x0102, 0x02, 3).substr(0, 5));  // a frame still coming
    Feed(std::string(125, '\x00'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sonyVW100ser, 468)"));
    Feed(Sim::MakeFrame(0x0001, 0x02, 5));
    EXPECT_TRUE(Traced(". Input: DVI"));
}

}  // namespace
