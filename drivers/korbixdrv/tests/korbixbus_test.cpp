// The bus layer on the simulated converter: its queues, its procedures and the routing of what
// the bus reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/korbixdrv/korbixclient.h"
#include "drivers/korbixdrv/tests/bq2fixture.h"

namespace {

using qmtest::BQ2Simulator;
using Bytes = std::vector<std::uint8_t>;

// A procedure that says on the wire when it starts (a command frame with its mark) and notes its
// finishing call and its end.
class MarkProc : public CKORBIXProc {
public:
    MarkProc(std::uint8_t mark, bool starts, std::vector<std::string>* log) : m_mark(mark), m_bStarts(starts), m_pLog(log) {}
    ~MarkProc() override { m_pLog->push_back("deleted " + std::to_string(m_mark)); }
    bool Start(CKorbixI* bus) override {
        CKorbixMsg message(bus->MessageTypes().command);
        message.Push(m_mark);
        bus->SendMessage(message, 0);
        return m_bStarts;
    }
    void Tick(CKorbixI*) override { m_pLog->push_back("tick " + std::to_string(m_mark)); }

private:
    std::uint8_t m_mark;
    bool m_bStarts;
    std::vector<std::string>* m_pLog;
};

class KorbixBus : public qmtest::BQ2Test {
protected:
    // A bus message from a keypad, payload bytes 1 on: [254, 128 + address, 0, code, ...].
    static std::unique_ptr<CKorbixMsg> KeypadMessage(int address, const Bytes& rest) {
        auto message = std::make_unique<CKorbixMsg>(8);
        for (std::uint8_t b : Bytes{254, static_cast<std::uint8_t>(128 + address), 0}) message->Push(b);
        for (std::uint8_t b : rest) message->Push(b);
        message->Push(0);  // the checksum's place
        return message;
    }
    // Outlives the core, which deletes the procedures still queued.
    std::vector<std::string> log;

    void Feed(const std::string& bytes) { bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size())); }
};

TEST_F(KorbixBus, TwoProceduresRunInOrderAndTheBusModeFollowsTheSecond) {
    Load();
    ASSERT_TRUE(StartBus());
    const std::size_t before = TakenFrames().size();
    bus->QueueProcedure(std::make_unique<MarkProc>(1, true, &log));
    bus->QueueProcedure(std::make_unique<MarkProc>(2, false, &log));
    bus->QueueProcedure(std::make_unique<MarkProc>(3, true, &log));
    EXPECT_EQ(bus->HasCommand(), 1);
    // One procedure per pass; the one whose start failed is gone before any idle pass.
    system->CommPass();
    system->CommPass();
    EXPECT_EQ(log, (std::vector<std::string>{"deleted 2"}));
    system->CommPass();
    EXPECT_EQ(bus->HasCommand(), 0);
    system->IdlePass();
    EXPECT_EQ(log, (std::vector<std::string>{"deleted 2", "tick 1", "deleted 1", "tick 3", "deleted 3"}));
    ASSERT_TRUE(sim.WaitUntil([&] { return sim.frames.size() >= before + 4; }));
    std::vector<BQ2Simulator::Frame> frames = TakenFrames();
    frames.erase(frames.begin(), frames.begin() + static_cast<long>(before));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].payload, Bytes{1});
    EXPECT_EQ(frames[1].payload, Bytes{2});
    EXPECT_EQ(frames[2].payload, Bytes{3});
    EXPECT_EQ(frames[3].type, 0);
    EXPECT_EQ(frames[3].payload, (Bytes{1, 0, 0}));
}

TEST_F(KorbixBus, QueuesKeepTheNewest256AndPacketsGoOnePerPass) {
    Load();
    ASSERT_TRUE(StartBus());
    for (int i = 0; i < 257; ++i) {
        auto packet = std::make_unique<CKorbixPacket>();
        packet->destination = 255;
        packet->subAddress = static_cast<std::uint8_t>(i == 0 ? 4 : 11);
        packet->key1 = i;
        bus->QueuePacket(std::move(packet));
    }
    EXPECT_EQ(bus->QueuedPackets(), 256);
    // The first (sub-address 4) went.
    EXPECT_FALSE(bus->IsSubAddressQueued(4));
    EXPECT_TRUE(bus->IsPacketQueued(255, 11));
    bus->RemoveQueuedPackets(7, 0);
    EXPECT_EQ(bus->QueuedPackets(), 255);
    for (int i = 0; i < 257; ++i) bus->QueueProcedure(std::make_unique<MarkProc>(0, true, &log));
    EXPECT_EQ(bus->QueuedProcedures(), 256);
    EXPECT_EQ(log.size(), 1u);

    // The census's token was confirmed inside the census: long given up.
    Advance(CKorbixI::kSendPendingMs + 1);
    EXPECT_FALSE(bus->IsSendPending());
    system->CommPass();
    EXPECT_EQ(bus->QueuedPackets(), 254);
    EXPECT_TRUE(Traced("PRQLBroadcast"));
    // The token is outstanding until its command-done, and given up after 100 ms.
    EXPECT_TRUE(bus->IsSendPending());
    Advance(CKorbixI::kSendPendingMs + 1);
    EXPECT_FALSE(bus->IsSendPending());
    EXPECT_EQ(bus->Outstanding(), 0);
}

TEST_F(KorbixBus, ReceivedMessagesWaitForTheIdlePassAndReachTheKeypadByItsAddress) {
    Load({5});
    ASSERT_TRUE(StartBus());
    system->IdlePass();
    auto* keypad = Component<CUKOQM>("Keypad 5");
    ASSERT_NE(keypad, nullptr);
    Feed(BQ2Simulator::Encode(8, {254, 133, 0, 3, 1, 0, 2, 0}));
    EXPECT_EQ(bus->ReceivedMessages(), 1);
    EXPECT_EQ(bus->HasCommand(), 0);
    system->IdlePass();
    EXPECT_EQ(bus->ReceivedMessages(), 0);
    EXPECT_TRUE(Traced("MSG: PTC_MOUSE_DOWN"));

    // A configuration report handled as queued waits for the idle pass.
    bus->HandleMessage(*KeypadMessage(5, {0, 3, 120, 0, 110}), true);
    EXPECT_FALSE(keypad->IsConfigured());
    EXPECT_EQ(bus->ReceivedMessages(), 1);
    system->IdlePass();
    EXPECT_TRUE(keypad->IsConfigured());
    EXPECT_EQ(keypad->ScreenWidth(), 120);
    EXPECT_EQ(keypad->ScreenHeight(), 110);
}

TEST_F(KorbixBus, AReportOfATooSmallScreenReachesNeitherConfigureNorTheKeypad) {
    Load({5});
    auto* keypad = Component<CUKOQM>("Keypad 5");
    ASSERT_NE(keypad, nullptr);
    const int before = TraceCount("MSG: PTC_DEVICE_CONFIG");
    bus->HandleMessage(*KeypadMessage(5, {0, 3, 99, 0, 110}), false);
    bus->HandleMessage(*KeypadMessage(5, {0, 0, 120, 0, 110}), false);
    EXPECT_FALSE(keypad->IsConfigured());
    EXPECT_EQ(TraceCount("MSG: PTC_DEVICE_CONFIG"), before);
    // A code-0 message too short to be a report goes to the keypad only.
    bus->HandleMessage(*KeypadMessage(5, {0, 3, 120, 0}), false);
    EXPECT_FALSE(keypad->IsConfigured());
    EXPECT_EQ(TraceCount("MSG: PTC_DEVICE_CONFIG"), before + 1);
    // A message for an address without a keypad, or too short to name one, is dropped.
    bus->HandleMessage(*KeypadMessage(6, {3, 1}), false);
    CCallLog::Clear();
    CKorbixMsg shortMessage(8);
    bus->HandleMessage(shortMessage, false);
    EXPECT_GT(CCallLog::Count("AssertWrap(korbixmsg"), 0);
}

TEST_F(KorbixBus, AnAddressRequestWithEveryAddressTakenAssignsNothing) {
    std::vector<int> all;
    for (int a = CKorbixI::kLowestKeypad; a <= CKorbixI::kHighestKeypad; ++a) all.push_back(a);
    Load(all);
    Bytes rest{6, 0, 0};
    rest.resize(rest.size() + 16, 1);
    bus->HandleMessage(*KeypadMessage(126, rest), false);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(korbixi, 611)"));
    EXPECT_EQ(CCallLog::Count("AddNewComponent("), 0);
    EXPECT_EQ(bus->Outstanding(), 0);
}

// The amplifiers and matrices find the bus they are on among the house's bridges.
TEST_F(KorbixBus, ABusDeviceSelectsTheBridgeOfTheBusThatTakesItsType) {
    Load();
    CKorbixClient amplifier, stranger;
    amplifier.SelectBusBridge(10121, 0);
    EXPECT_EQ(amplifier.BridgeID(), bus->BridgeID());
    EXPECT_NE(amplifier.BridgeID(), 0);
    stranger.SelectBusBridge(10125, 0);
    EXPECT_EQ(stranger.BridgeID(), 0);
}

}  // namespace
