// IR codes through the remotes: the command built from a code (carrier divisor, words, length
// form, duration), the IR sender's choice of remote, and the codes reaching the simulated remote
// as command 11, spaced by their durations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7ircommand.h"
#include "drivers/pk7drv/pk7irtx.h"
#include "drivers/pk7drv/tests/pk7devicefixture.h"
#include "varkel/io/ircode.h"

namespace {

using pk7test::Sim;

std::unique_ptr<CIRCode> Code(int carrier, int pairs, int leadIn = 2, const char* name = "TV POWER") {
    auto code = std::make_unique<CIRCode>(CQMString(name), carrier, 3, leadIn);
    std::vector<CIRCodeWaveform::Pair> times;
    for (int i = 0; i < pairs; ++i) times.emplace_back(static_cast<std::uint16_t>(10 + i), static_cast<std::uint16_t>(20));
    code->AddWaveForm(CIRCodeWaveform(times));
    return code;
}

TEST(PK7IRCommand, TheCarrierDivisorIsTheLargestWhoseRoundedCarrierReachesTheFrequency) {
    struct Case {
        int hz;
        std::uint16_t divisor;
    };
    for (const Case& c : {Case{38000, 109}, Case{40000, 103}, Case{36000, 115}, Case{56000, 74}, Case{99, 0}, Case{0, 0}})
        EXPECT_EQ(CPK7IR_Command::CarrierDivisor(c.hz), c.divisor) << c.hz;
}

TEST(PK7IRCommand, WordsLengthFormAndDuration) {
    const auto code = Code(38000, 34);
    const CPK7IR_Command command(code.get(), 1, 0);
    ASSERT_TRUE(command.Refusal().empty());
    ASSERT_EQ(command.Words().size(), 72u);
    EXPECT_EQ(command.Words()[0], 0);
    EXPECT_EQ(command.Words()[1], 109);
    EXPECT_EQ(command.Words()[2], 2);
    EXPECT_EQ(command.Words()[3], 32);
    EXPECT_EQ(command.Words()[4], 10);
    EXPECT_EQ(command.Words()[5], 20);
    // (34 x 30 + 33 x 34 / 2) cycles at 38 kHz, and 10 ms after.
    const int cycles = 34 * 30 + 33 * 34 / 2;
    EXPECT_EQ(command.Duration(), cycles * 1000 / 38000 + 10);
    EXPECT_EQ(command.EncodedSize(), 2 + 146);
    EXPECT_EQ(CPK7IR_Command(Code(38000, 70).get(), 0, 0).EncodedSize(), 4 + 290);
}

TEST(PK7IRCommand, ACarrierOutsideTheIRRangeOrACodeTooLongForAPacketIsRefused) {
    EXPECT_FALSE(CPK7IR_Command(Code(5000000, 4).get(), 0, 0).Refusal().empty());
    EXPECT_FALSE(CPK7IR_Command(Code(5000, 4).get(), 0, 0).Refusal().empty());
    EXPECT_FALSE(CPK7IR_Command(Code(38000, 400).get(), 0, 0).Refusal().empty());
    EXPECT_TRUE(CPK7IR_Command(Code(38000, 340).get(), 0, 0).Refusal().empty());
    // No carrier at all: the divisor is 0 and the code is sent.
    const CPK7IR_Command bare(Code(50, 4).get(), 0, 0);
    EXPECT_TRUE(bare.Refusal().empty());
    EXPECT_EQ(bare.Words()[1], 0);
    const CPK7IR_Command pause(nullptr, 0, 500);
    EXPECT_TRUE(pause.IsPause());
    EXPECT_EQ(pause.Duration(), 500);
}

class PK7IRSender : public pk7test::RemoteFixture {
protected:
    CPK7IR_TX* Sender() { return Component<CPK7IR_TX>("PK7 IR Sender"); }
    std::vector<Sim::Command> IRCommands(const Sim& sim) const {
        std::vector<Sim::Command> ir;
        std::copy_if(sim.commands.begin(), sim.commands.end(), std::back_inserter(ir), [](const Sim::Command& c) { return c.opcode == 11; });
        return ir;
    }
};

TEST_F(PK7IRSender, ACodeReachesTheAwakeRemoteAsCommandEleven) {
    ASSERT_TRUE(Load());
    CPK7IR_TX* sender = Sender();
    ASSERT_NE(sender, nullptr);
    sender->SetTraceOn(1);
    const auto code = Code(38000, 34);
    EXPECT_FALSE(sender->SendCode(code.get(), 0));
    EXPECT_TRUE(Traced("WARNING: No Active PK7"));
    ASSERT_TRUE(PowerUp());
    ASSERT_TRUE(sender->SendCode(code.get(), 1));
    EXPECT_TRUE(Traced("PK7TX IR: TV POWER"));
    ASSERT_TRUE(Until([&] { return !IRCommands(remote).empty(); }, 20));
    const Sim::Command ir = IRCommands(remote).front();
    ASSERT_EQ(ir.body.size(), 146u);
    EXPECT_EQ(ir.U8(0), 1);  // repeat
    EXPECT_EQ(ir.U8(1), 3);  // kind
    EXPECT_EQ(ir.U16(2), 0);
    EXPECT_EQ(ir.U16(4), 109);
    EXPECT_EQ(ir.U16(6), 2);
    EXPECT_EQ(ir.U16(8), 32);
    EXPECT_EQ(ir.U16(10), 10);
    EXPECT_EQ(ir.U16(12), 20);
    EXPECT_FALSE(sender->SendCode(nullptr, 0));
}

TEST_F(PK7IRSender, CodesAreSpacedByTheirDurationsAndPausesSendNothing) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    const auto first = Code(38000, 70), second = Code(40000, 4, 0, "TV MUTE");
    const int firstMs = CPK7IR_Command(Code(38000, 70).get(), 0, 0).Duration();
    CPK7IR_TX* sender = Sender();
    ASSERT_TRUE(sender->SendCode(first.get(), 0));
    ASSERT_TRUE(sender->SendDelay(500));
    ASSERT_TRUE(sender->SendCode(second.get(), 0));
    ASSERT_TRUE(Until([&] { return IRCommands(remote).size() == 1; }));
    EXPECT_EQ(IRCommands(remote).front().body.size(), 290u);  // its length after 255, in 16 bits
    Advance(static_cast<std::uint32_t>(firstMs) - 1);
    Turns(3);
    EXPECT_EQ(device->QueuedIRCommands(), 2);  // the pause waits
    Advance(1);
    Turns(1);
    EXPECT_EQ(device->QueuedIRCommands(), 1);  // the pause went, sending nothing
    Advance(499);
    Turns(3);
    EXPECT_EQ(IRCommands(remote).size(), 1u);
    Advance(1);
    ASSERT_TRUE(Until([&] { return IRCommands(remote).size() == 2; }));
    EXPECT_EQ(IRCommands(remote)[1].U16(4), 103);
}

TEST_F(PK7IRSender, TheAwakeRemoteTouchedLastSendsAndSleepDropsTheQueue) {
    ASSERT_TRUE(Load());
    Sim other(3);
    CPK7Device* second = Enrol(other);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(PowerUp());
    ASSERT_TRUE(Say(Sim::Bare(Sim::kPowerUp), &other));
    Advance(10);
    ASSERT_TRUE(Say(Sim::Touch(Sim::kTouchDown, 100, 100), &other));
    const auto code = Code(38000, 4);
    EXPECT_EQ(Sender()->ActiveRemote(), second);
    Advance(10);
    ASSERT_TRUE(Say(Sim::Touch(Sim::kTouchDown, 100, 100)));
    EXPECT_EQ(Sender()->ActiveRemote(), device);
    // An asleep remote is never chosen, and its sleep takes its queue.
    device->SendIRCode(code.get(), 0);
    device->QueueIRDelay(100);
    ASSERT_EQ(device->QueuedIRCommands(), 2);
    ASSERT_TRUE(Say(Sim::Bare(Sim::kSleep)));
    EXPECT_EQ(device->QueuedIRCommands(), 0);
    EXPECT_EQ(Sender()->ActiveRemote(), second);
    device->SendIRCode(code.get(), 0);
    EXPECT_TRUE(Traced("Cannot Send Code, I'm Sleeping"));
    EXPECT_EQ(device->QueuedIRCommands(), 0);
}

TEST_F(PK7IRSender, ARefusedCodeIsTracedAndNotQueued) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    const auto code = Code(38000, 400, 0, "LONG");
    EXPECT_TRUE(Sender()->SendCode(code.get(), 0));
    EXPECT_TRUE(Traced("WARNING: IR code LONG refused: a code of 400 pairs does not fit one packet"));
    EXPECT_EQ(device->QueuedIRCommands(), 0);
}

}  // namespace
