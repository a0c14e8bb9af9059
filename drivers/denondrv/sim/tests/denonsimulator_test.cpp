#include "drivers/denondrv/sim/denonsimulator.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace qmtest {
namespace {

// The simulator without a wire: bytes go in and come out through the wire-side calls.
class UnwiredSimulator : public DenonSimulator {
public:
    using DenonSimulator::DenonSimulator;
    std::string Exchange(const std::string& bytes) { return Receive(bytes); }
};

class DenonSimulatorTest : public testing::Test {
protected:
    platform::FakeClock clock;
    UnwiredSimulator simulator;
};

TEST_F(DenonSimulatorTest, AnswersTheProtocolInReceiverBytes) {
    struct Case {
        const char* sent;
        const char* answered;
    };
    const Case cases[] = {
        {"PW?\r", "PWSTANDBY\r"},
        {"MV45\r", ""},  // the main zone is off: only power commands and queries are answered
        {"MV?\r", "MV30\rMVMAX 80\r"},
        {"ZM?\r", "ZMOFF\r"},
        {"ZMON\r", "PWON\rZMON\r"},
        {"PW?\r", "PWON\r"},
        {"MV45\r", "MV45\r"},
        {"MV455\r", "MV455\r"},
        {"MV?\r", "MV455\rMVMAX 80\r"},
        {"MV4\r", ""},
        {"MUON\r", "MUON\r"},
        {"MU?\r", "MUON\r"},
        {"MUOFF\r", "MUOFF\r"},
        {"SICD\r", "SICD\r"},
        {"SI?\r", "SICD\r"},
        {"SICDR/TAPE1\r", "SICDR/TAPE1\r"},
        {"SINOSUCHINPUT\r", ""},
        {"MSDOLBY DIGITAL\r", "MSDOLBY DIGITAL\r"},
        {"MS?\r", "MSDOLBY DIGITAL\r"},
        {"PSMODE:PRO LOGIC\r", "PSMODE:PRO LOGIC\r"},
        {"PSTONE CTRL ?\r", "PSTONE CTRL OFF\r"},
        {"PSTONE CTRL ON\r", "PSTONE CTRL ON\r"},
        {"PSBAS 53\r", "PSBAS 53\r"},
        {"PSBAS ?\r", "PSBAS 53\r"},
        {"PSNIGHT_LOW\r", "PSNIGHT_LOW\r"},
        {"PSUNSET ?\r", ""},
        {"Z2?\r", "Z2DVD\rZ2OFF\rZ230\r"},
        {"Z255\r", ""},  // zone 2 is off
        {"Z2MU?\r", "Z2MUOFF\r"},
        {"Z2ON\r", "Z2ON\r"},
        {"Z255\r", "Z255\r"},
        {"Z2555\r", ""},
        {"Z2MUON\r", "Z2MUON\r"},
        {"Z2TUNER\r", "Z2TUNER\r"},
        {"Z2SOURCE\r", "Z2SOURCE\r"},
        {"Z2PSBAS 55\r", "Z2PSBAS 55\r"},
        {"Z3ON\r", "Z3ON\r"},
        {"Z1ON\r", ""},  // this receiver's third zone is "Z3"
        {"Z4ON\r", ""},  // and it has no fourth
        {"ZMOFF\r", "ZMOFF\r"},
        {"Z2OFF\r", "Z2OFF\r"},
        {"Z3OFF\r", "Z3OFF\rPWSTANDBY\r"},
        {"PWON\r", "PWON\rZMON\r"},
        {"PWSTANDBY\r", "PWSTANDBY\r"},
        {"XX?\r", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(simulator.Exchange(c.sent), c.answered) << c.sent;
    }
}

TEST_F(DenonSimulatorTest, OldestReceiversCallTheirThirdZoneZ1) {
    UnwiredSimulator old(DenonReceiver(3, "Z1"));
    EXPECT_EQ(old.Exchange("Z1ON\rZ115\r"), "PWON\rZ1ON\rZ115\r");
    EXPECT_EQ(old.Exchange("Z3ON\r"), "");
    EXPECT_EQ(old.Receiver().GetZone(2).volume, 150);
}

// Left on by its owner (the demo's receivers): every zone answers as on.
TEST_F(DenonSimulatorTest, AReceiverSwitchedOnAnswersWithEveryZoneOn) {
    DenonReceiver receiver;
    receiver.SwitchAllOn();
    UnwiredSimulator on(receiver);
    EXPECT_EQ(on.Exchange("PW?\rZM?\r"), "PWON\rZMON\r");
    EXPECT_EQ(on.Exchange("Z3MUON\r"), "Z3MUON\r");
}

TEST_F(DenonSimulatorTest, CutsCommandsAtCarriageReturnsWhateverTheBlocks) {
    EXPECT_EQ(simulator.Exchange("ZM"), "");
    EXPECT_EQ(simulator.Exchange("ON\rMV"), "PWON\rZMON\r");
    EXPECT_EQ(simulator.Exchange("20\r\nSIDVD\rMV2"), "MV20\rSIDVD\r");
    EXPECT_EQ(simulator.CommandTexts(), (std::vector<std::string>{"ZMON", "MV20", "SIDVD"}));
}

TEST_F(DenonSimulatorTest, DropsOverlongLinesWholeAndCarriesOn) {
    simulator.Exchange("ZMON\r");
    EXPECT_EQ(simulator.Exchange("MV" + std::string(DenonSimulator::kMaxCommand, '1') + "\r"), "");
    EXPECT_EQ(simulator.Exchange("MV" + std::string(DenonSimulator::kMaxCommand - 2, '1') + "\r"), "");
    EXPECT_EQ(simulator.Exchange("MV33\r"), "MV33\r");
    EXPECT_EQ(simulator.Commands().size(), 3u);  // the dropped line is not a command
}

TEST_F(DenonSimulatorTest, DelayedAnswersLeaveInOrderOnceTheirTimeHasCome) {
    simulator.SetAnswerDelay(1000);
    const std::uint32_t sent = platform::TickCount();
    EXPECT_EQ(simulator.Exchange("PW?\r"), "");
    clock.Advance(999);
    EXPECT_EQ(simulator.TakeDueOutput(), "");
    simulator.SetAnswerDelay(0);
    simulator.Exchange("ZM?\r");  // an undelayed answer does not overtake the delayed one
    clock.Advance(1);
    EXPECT_EQ(simulator.TakeDueOutput(), "PWSTANDBY\rZMOFF\r");
    EXPECT_EQ(simulator.Commands().front().tick, sent);
}

TEST_F(DenonSimulatorTest, SilentReceiverTakesCommandsWithoutActingOnThem) {
    simulator.SetSilent(true);
    EXPECT_EQ(simulator.Exchange("ZMON\rPW?\r"), "");
    EXPECT_FALSE(simulator.Receiver().PowerOn());
    EXPECT_EQ(simulator.Commands().size(), 2u);
    simulator.SetSilent(false);
    EXPECT_EQ(simulator.Exchange("PW?\r"), "PWSTANDBY\r");
}

TEST_F(DenonSimulatorTest, RemoteControlActsAndReportsWithoutBeingACommand) {
    simulator.RemoteControl("Z2ON");
    EXPECT_EQ(simulator.TakeDueOutput(), "PWON\rZ2ON\r");
    EXPECT_TRUE(simulator.Receiver().GetZone(1).on);
    EXPECT_TRUE(simulator.Commands().empty());
}

TEST_F(DenonSimulatorTest, SendsReportsAndRawBytesOfItsOwn) {
    simulator.Report("MSDOLBY PL2 C");
    simulator.SendRaw(std::string("\x04" "A\x00\xff", 4));
    EXPECT_EQ(simulator.TakeDueOutput(), std::string("MSDOLBY PL2 C\r\x04" "A\x00\xff", 18));
}

}  // namespace
}  // namespace qmtest
