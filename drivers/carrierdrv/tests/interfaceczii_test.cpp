// The ComfortZone II bus base: the send gap between two commands and the link's sensor inputs.
#include <gtest/gtest.h>

#include "drivers/carrierdrv/interfaceczii.h"
#include "drivers/carrierdrv/messageczii.h"
#include "drivers/infrastructure_drv/devicenetworkcmd.h"
#include "tests/support/plugincoretest.h"
#include "varkel/house/numericinput.h"

namespace {

// A message that builds no bytes: it counts as sent without a line.
class SilentMsg : public CDeviceNetworkMsg {
public:
    CDeviceNetworkMsg* Clone() const override { return new SilentMsg(*this); }
    std::uint8_t* Build(int* count) override {
        *count = 0;
        return nullptr;
    }
};

// The base with hooks that do nothing, always ready, on no line.
class Bus : public CInterfaceCZII {
public:
    // Readiness is set here once, so HasCommand and ProcessCommand in these tests are decided by
    // the queue, the send gap and the line, not by a link that is still coming up.
    Bus() : CInterfaceCZII(nullptr, 64, 63000) { SetReady(1); }
    int Sent() const { return m_nSent; }

protected:
    // The count rises only after the base's call has returned, so a command that the base refuses
    // is not in Sent(): the failed-transmit test still reads 1 after its second ProcessCommand.
    void SendCommand(CDeviceNetworkCmd* cmd) override {
        CInterfaceCZII::SendCommand(cmd);
        ++m_nSent;
    }
    void OnLinkStateChanged(int) override {}
    int AcceptsClientType(int) override { return 0; }
    void OnReset() override {}
    int OnStatusQuery() override { return 1; }
    void ParseReceiveBuffer() override {}
    void PrioritizeQueue() override {}
    void MergeQueuedCommands() override {}
    void OnCommandSent(CDeviceNetworkCmd*) override {}
    int CommandTimeout() override { return 5000; }
    void OnCommandTimeout(int) override {}

private:
    int m_nSent = 0;
};

class CZIIBusBase : public qmtest::PluginCoreTest {
protected:
    // The bus member is constructed before this body runs, so Bus's constructor must not depend on
    // the CSystem created here.
    CZIIBusBase() { system = std::make_unique<CSystem>(); }
    void QueueSilent() { bus.QueueCommand(new CDeviceNetworkCmd(new SilentMsg(), 1), 0); }
    // Unlike SilentMsg, a clock read builds real bytes, so sending it needs a line, and this bus
    // has none.
    void QueueOnTheLine() { bus.QueueCommand(new CDeviceNetworkCmd(new CMessageCZII(CMessageCZII::kRead, new CDataBlockCZII_Time()), 1), 0); }

    Bus bus;
};

TEST_F(CZIIBusBase, ASecondCommandWaitsUntilMoreThan500msAfterTheFirstSend) {
    QueueSilent();
    QueueSilent();
    // Even the first command has to wait: at the start the gap has not yet passed, although
    // nothing was sent before.
    EXPECT_EQ(bus.HasCommand(), 0);
    Advance(501);
    ASSERT_EQ(bus.HasCommand(), 1);
    EXPECT_EQ(bus.ProcessCommand(), 1);
    EXPECT_EQ(bus.Sent(), 1);
    EXPECT_EQ(bus.HasCommand(), 0);
    // Tests the exact edge: 500 ms after the send is still too early, and 501 ms is enough.
    Advance(500);
    EXPECT_EQ(bus.HasCommand(), 0);
    Advance(1);
    EXPECT_EQ(bus.HasCommand(), 1);
    EXPECT_EQ(bus.ProcessCommand(), 1);
    EXPECT_EQ(bus.Sent(), 2);
    // With the queue empty there is nothing, however long ago the last send was.
    Advance(10000);
    EXPECT_EQ(bus.HasCommand(), 0);
}

TEST_F(CZIIBusBase, AFailedTransmitLeavesTheTimerRunningFromThePreviousSend) {
    QueueSilent();
    QueueOnTheLine();
    QueueSilent();
    Advance(501);
    ASSERT_EQ(bus.ProcessCommand(), 1);
    Advance(400);
    // No line: the read is refused, and the gap still counts from the first send.
    EXPECT_EQ(bus.ProcessCommand(), 0);
    EXPECT_EQ(bus.Sent(), 1);
    // This makes 400 + 101 = 501 ms since the first send. Had the refused read restarted the
    // timer, only 101 ms would have passed and HasCommand would still be 0.
    Advance(101);
    EXPECT_EQ(bus.HasCommand(), 1);
}

TEST_F(CZIIBusBase, InstallMakesOnlyTheMissingInputs) {
    CCallLog::Clear();
    bus.Install();
    ASSERT_EQ(bus.NInputs(), 2);
    const CNumericInput* outdoor = bus.InputByUserData(CInterfaceCZII::kOutdoorInput);
    const CNumericInput* humidity = bus.InputByUserData(CInterfaceCZII::kHumidityInput);
    ASSERT_NE(outdoor, nullptr);
    ASSERT_NE(humidity, nullptr);
    EXPECT_TRUE(outdoor->Name() == "Carrier Network Outdoor Temp");
    EXPECT_TRUE(humidity->Name() == "Carrier Network Humidity");
    EXPECT_NE(outdoor->ID(), humidity->ID());
    EXPECT_EQ(CCallLog::Count("NotifyWrite()"), 2);

    CCallLog::Clear();
    // A second Install finds both inputs by their user data, so it adds nothing and writes
    // nothing.
    bus.Install();
    EXPECT_EQ(bus.NInputs(), 2);
    EXPECT_EQ(CCallLog::Count("NotifyWrite()"), 0);

    Bus other;
    // The user data is what marks this input as the humidity one. OnInterfaceInit then has only
    // the outdoor input to make, hence the single NotifyWrite.
    other.AddNewInput(CQMString("Carrier Network Humidity"))->SetUserData(CInterfaceCZII::kHumidityInput);
    CCallLog::Clear();
    other.OnInterfaceInit();
    EXPECT_EQ(other.NInputs(), 2);
    ASSERT_NE(other.InputByUserData(CInterfaceCZII::kOutdoorInput), nullptr);
    EXPECT_TRUE(other.InputByUserData(CInterfaceCZII::kOutdoorInput)->Name() == "Carrier Network Outdoor Temp");
    EXPECT_EQ(CCallLog::Count("NotifyWrite()"), 1);
}

}  // namespace
