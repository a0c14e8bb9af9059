// The amplifier's procedures against the simulated chassis memory: the read answered to every
// configuration client waiting, the write with its checksums and verify, and their failures.
#include <gtest/gtest.h>

#include <numeric>

#include "common/qmmsg.h"
#include "drivers/korbixdrv/n4procs.h"
#include "drivers/korbixdrv/tests/n4fixture.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

class N4Memory : public qmtest::WithConfigClients<qmtest::N4Test> {
protected:
    // The second zone of chassis 1 in the simulated memory: balance -5, maximum volume 97,
    // page groups 1 and 8, whole-house mode; source 1's routing and gain +3.
    void PrepareMemory() {
        auto lock = sim.Lock();
        auto& memory = sim.amplifier.chassis[0].memory;
        std::uint8_t* zone = memory.data() + 16;
        zone[4] = 30, zone[8] = 0, zone[9] = 5, zone[10] = 1, zone[13] = 0x03, zone[14] = 0x01;
        zone[0] = 0x5A;  // not the component's: kept by a write
        memory[512] = 0x0A, memory[513] = 9;
        qmtest::N47BAmplifier::Seal(memory);
    }
    CQMMSG Reply(CServerClient& to, std::size_t i) {
        bytes = to.Received().at(i);
        return CQMMSG(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
    }
    int Chassis(int k, int qmtest::N47BAmplifier::Chassis::*count) {
        auto lock = sim.Lock();
        return sim.amplifier.chassis[static_cast<std::size_t>(k)].*count;
    }

    std::vector<std::uint8_t> bytes;
};

TEST_F(N4Memory, AReadAnswersEveryRequestWaitingForIt) {
    LoadAmplifier(10121, 1);
    PrepareMemory();
    ASSERT_EQ(amp->LoadConfigData(4139, &client, 12, nullptr), 1);
    ASSERT_EQ(amp->LoadConfigData(4137, &other, 13, nullptr), 1);
    EXPECT_EQ(bus->QueuedProcedures(), 1);
    ASSERT_TRUE(PassUntil([&] { return client.Received().size() == 1 && other.Received().size() == 1; }));
    EXPECT_EQ(Chassis(0, &qmtest::N47BAmplifier::Chassis::reads), 16);

    CQMMSG zones = Reply(client, 0);
    EXPECT_EQ(zones.MessageID(), 4140);
    EXPECT_EQ(zones.X_GetInt(), 1);
    zones.GetString();
    for (int i = 0; i < 9; ++i) zones.X_GetInt();
    EXPECT_TRUE(zones.GetString() == "Zone 2");
    // Maximum, maximum and minimum turn-on, page turn-on, whole-house, balance, page group,
    // doorbell and its volume.
    const int expected[] = {97, 80, 10, 50, 1, -5, 0x103, 0, 75};
    for (int value : expected) EXPECT_EQ(zones.X_GetInt(), value);
    CQMMSG sources = Reply(other, 0);
    EXPECT_EQ(sources.MessageID(), 4138);
    EXPECT_EQ(sources.X_GetInt(), 1);
    EXPECT_EQ(sources.X_GetInt(), 8);
    sources.GetString();
    EXPECT_EQ(sources.X_GetInt(), 0x0A);
    EXPECT_TRUE(sources.GetString() == "3");

    for (const char* text : {"0, Locating Chassis # 1, 1", "0, Getting Device Report Chassis # 1, 1", "6, Reading Chassis # 1, 1",
                             "100, Reading Chassis # 1, 1", "100, Success, 1", "100, Success, 5"})
        EXPECT_TRUE(Broadcast(text)) << text;
}

TEST_F(N4Memory, AChassisThatDoesNotAnswerKeepsItsZonesAndTheReadStillSucceeds) {
    LoadAmplifier();
    PrepareMemory();
    {
        auto lock = sim.Lock();
        sim.amplifier.chassis[1].answering = false;
    }
    amp->Zone(7)->m_nBalance = 7;
    // The first client has gone by the time the read is done: the second is still answered.
    ASSERT_EQ(amp->LoadConfigData(4139, &other, 12, nullptr), 1);
    ASSERT_EQ(amp->LoadConfigData(4139, &client, 12, nullptr), 1);
    CServerHost::RemoveClient(&other);
    ASSERT_TRUE(PassUntil([&] { return client.Received().size() == 1; }));
    EXPECT_TRUE(Broadcast("100, ERROR: Chassis 2 not responding, 3"));
    EXPECT_FALSE(Broadcast("100, Success, 1"));
    EXPECT_EQ(Reply(client, 0).X_GetInt(), 1);
    EXPECT_EQ(amp->Zone(1)->m_nBalance, -5);
    EXPECT_EQ(amp->Zone(7)->m_nBalance, 7);
}

TEST_F(N4Memory, BusyRepliesAreToleratedSixTimes) {
    for (int busy : {6, 7}) {
        LoadAmplifier(10121, 1);
        {
            auto lock = sim.Lock();
            sim.amplifier.chassis[0].busy = busy;
            sim.amplifier.chassis[0].busyCommand = CN4Proc::kRead;
        }
        CServerClient asking{busy};
        CServerHost::AddClient(&asking);
        ASSERT_EQ(amp->LoadConfigData(4139, &asking, 12, nullptr), 1);
        ASSERT_TRUE(PassUntil([&] { return !asking.Received().empty(); })) << busy;
        EXPECT_EQ(Reply(asking, 0).X_GetInt(), busy == 6 ? 1 : 0) << busy;
        EXPECT_EQ(Broadcast("0, Chassis #1 ERROR:Mem Upload, 3"), busy == 7) << busy;
        CServerHost::RemoveClient(&asking);
        StopCore();
        CCallLog::Clear();
    }
}

TEST_F(N4Memory, TheWriteSealsEveryLineAndVerifies) {
    LoadAmplifier(10121, 1);
    PrepareMemory();
    CAudioZone* zone = amp->Zone(1);
    zone->m_nBalance = -9;
    zone->SetMaxVolume(50);
    zone->SetName("  Kitchen ");
    zone->m_nZnDB = 0;
    amp->Source(0)->SetAudioInputValue("-2");
    CCallLog::Clear();
    amp->NotifyAZCConfigChanged(0, nullptr, nullptr, 0, nullptr);
    amp->NotifyAZCConfigChanged(0, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(bus->QueuedProcedures(), 1);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("NotifyWrite()"); }));
    EXPECT_EQ(Chassis(0, &qmtest::N47BAmplifier::Chassis::writes), 1);
    {
        auto lock = sim.Lock();
        const auto& memory = sim.amplifier.chassis[0].memory;
        for (int line = 0; line < 2048; line += 16)
            EXPECT_EQ(std::accumulate(memory.begin() + line, memory.begin() + line + 16, 0) & 0xFF, 0) << line;
        const std::uint8_t* line = memory.data() + 16;
        EXPECT_EQ(line[0], 0x5A);
        EXPECT_EQ(line[4], 68);
        EXPECT_EQ(line[8], 0);
        EXPECT_EQ(line[9], 9);
        EXPECT_EQ(line[14] & 4, 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(memory.data() + 256 + 16)), "Kitchen");
        EXPECT_EQ(memory[512 + 1], 4);
        // The long frame: destination, command, then the 2058 bytes from the header on.
        const auto& frames = sim.frames;
        const auto write = std::find_if(frames.begin(), frames.end(), [](const auto& frame) { return frame.type == 2; });
        ASSERT_NE(write, frames.end());
        ASSERT_EQ(write->payload.size(), 2u + 2058u);
        EXPECT_EQ(std::vector<std::uint8_t>(write->payload.begin(), write->payload.begin() + 12),
                  (std::vector<std::uint8_t>{0x74, 0xE1, 0x08, 0x08, 0, 0, 0, 0, 0x20, 0, 0x08, 0}));
    }
    for (const char* text : {"10, Writing Chassis # 1, 1", "20, Chassis # 1 Is Present, 1", "50, Chassis # 1 Writing Block, 1",
                             "90, Chassis # 1 Verify OK, 1", "0, Success, 3"})
        EXPECT_TRUE(Broadcast(text)) << text;
    // The zones were turned off before and after.
    EXPECT_TRUE(Taken({4, 2, 4, 0}));
}

// A chassis whose read fails is not written: its image holds none of the amplifier's values.
TEST_F(N4Memory, AFailedReadLeavesTheChassisOutOfTheWrite) {
    LoadAmplifier(10121, 1);
    {
        auto lock = sim.Lock();
        sim.amplifier.chassis[0].refusedCommand = CN4Proc::kRead;
    }
    CCallLog::Clear();
    amp->NotifyAZCConfigChanged(0, nullptr, nullptr, 0, nullptr);
    ASSERT_TRUE(PassUntil([&] { return Broadcast("0, Chassis #1 ERROR:Mem Upload, 3") && bus->QueuedProcedures() == 0; }));
    Passes();
    EXPECT_EQ(Chassis(0, &qmtest::N47BAmplifier::Chassis::writes), 0);
    EXPECT_FALSE(CCallLog::Contains("NotifyWrite()"));
}

}  // namespace
