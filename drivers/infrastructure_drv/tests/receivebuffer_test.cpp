// The manager's receive buffer: bytes that fill it exactly are parsed, one more drops everything,
// noise without a start mark is dropped by the protocol, and garbage never stops the link.
#include "toybusfixture.h"

namespace {

void Receive(CToyInterface* bus, const std::string& bytes) {
    bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

TEST_F(ToyBusTest, BytesThatFillTheBufferExactlyAreParsed) {
    Build({Sensor("S1", 1)});
    const std::string reply = ">" + std::string(CToyInterface::kReceiveSize - 2, 'x') + "\r";
    Receive(bus, reply.substr(0, 40));
    Receive(bus, reply.substr(40));
    EXPECT_TRUE(CCallLog::Contains("Toy.Reply(" + reply.substr(1, reply.size() - 2) + ")"));
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(DeviceNetworkManager"));
}

TEST_F(ToyBusTest, OneByteTooManyDropsTheBufferAndTheNextReplyStartsClean) {
    Build({Sensor("S1", 1)});
    Receive(bus, ">VAL 1,");
    Receive(bus, std::string(CToyInterface::kReceiveSize - 6, '9'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(DeviceNetworkManager, 194)"));
    EXPECT_FALSE(CCallLog::Contains("Toy.Reply("));
    Receive(bus, ">VAL 1,5\r");
    EXPECT_TRUE(CCallLog::Contains("Toy.Reply(VAL 1,5)"));
    EXPECT_EQ(CCallLog::Count("Toy.Reply("), 1);
}

TEST_F(ToyBusTest, NoiseWithoutAStartMarkIsDroppedAndCounted) {
    Build({Sensor("S1", 1)});
    system->StartStepping();
    system->CommPass();
    wire.Send(std::string("\x01\xff garbage\r", 11));
    wire.Send("junk>VAL 1,3\r");
    ASSERT_TRUE(CommUntil([&] { return CCallLog::Contains("Toy.Reply(VAL 1,3)"); }));
    EXPECT_GE(system->LinkByName("Bus")->CommThread()->GetStatistics().nReceiveErrors, 1);
    EXPECT_EQ(CCallLog::Count("Toy.Reply("), 1);

    // The link goes on: the next command still gets its answer.
    bus->QueueGet(1);
    ASSERT_TRUE(CommUntil([&] { return SensorNamed("S1")->Value() == 10; }));
}

}  // namespace
