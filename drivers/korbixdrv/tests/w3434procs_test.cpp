// The matrix's memory procedures against the simulated units: the read merged for dual chassis
// mode and answered to the clients still there, the write split again with its checksums, and
// the failures of a unit or a part.
#include <gtest/gtest.h>

#include <numeric>

#include "common/qmmsg.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/tests/w3434ffixture.h"
#include "drivers/korbixdrv/w3434procs.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class W3434Memory : public qmtest::WithConfigClients<qmtest::W3434FTest> {
protected:
    // The 4144 record: the unit buffer count, the map, the unit buffers.
    struct Config {
        int units = 0;
        Bytes map;
        std::vector<Bytes> buffers;
    };
    Config Received(CServerClient& to) {
        const Bytes bytes = to.Received().at(0);
        CQMMSG record(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        EXPECT_EQ(record.MessageID(), 4144);
        Config config;
        config.units = record.X_GetInt();
        config.map.resize(256);
        record.GetData(config.map.data(), 256);
        for (int i = 0; i < config.units; ++i) {
            config.buffers.emplace_back(256);
            record.GetData(config.buffers.back().data(), 256);
        }
        return config;
    }
    std::uint8_t* Memory(int unit) { return sim.matrix.units[static_cast<std::size_t>(unit)].memory.data(); }

};

TEST_F(W3434Memory, ADualChassisReadMergesTheSecondUnitsLines) {
    LoadMatrix(CW3434F::kDualType, 2);
    {
        auto lock = sim.Lock();
        Memory(1)[6] = 0x05;         // line 0 byte 6: the second chassis' low nibble
        Memory(1)[14] = 0x81;        // in use: bit 7 of the image's flags
        Memory(1)[12] = 0x3C;        // becomes the image's byte 15
        Memory(0)[512 + 5] = 0x77;   // the unit map from the first unit's input block
        qmtest::MemoryUnit::Seal(sim.matrix.units[0].memory);
        qmtest::MemoryUnit::Seal(sim.matrix.units[1].memory);
    }
    ASSERT_EQ(matrix->LoadConfigData(0, &client, 12, nullptr), 1);
    ASSERT_EQ(matrix->LoadConfigData(0, &other, 13, nullptr), 1);
    EXPECT_EQ(bus->QueuedProcedures(), 1);
    // A client gone by the end is passed over.
    CServerHost::RemoveClient(&other);
    ASSERT_TRUE(PassUntil([&] { return client.Received().size() == 1; }));
    EXPECT_TRUE(other.Received().empty());
    const Config config = Received(client);
    ASSERT_EQ(config.units, 1);
    EXPECT_EQ(config.map[5], 0x77);
    EXPECT_EQ(config.buffers[0][6], 0x53);  // 0x03 of the first chassis | 0x05 << 4
    EXPECT_EQ(config.buffers[0][14] & 0x80, 0x80);
    EXPECT_EQ(config.buffers[0][15], 0x3C);
    EXPECT_TRUE(Broadcast("99, Done: Unit # 1 OK, Unit # 2 OK, , 3"));
    EXPECT_TRUE(Broadcast("100, , 0"));
    EXPECT_TRUE(Traced(". type 06  01"));

    // Written back, the second chassis gets its nibble again, the first its own.
    std::copy(config.buffers[0].begin(), config.buffers[0].end(), matrix->Image(0).begin());
    CW3434WriteE2Memory write(matrix);
    const Bytes first = write.WriteImage(0), second = write.WriteImage(1);
    ASSERT_EQ(first.size(), 2058u);
    EXPECT_EQ(first[10 + 6], 0x03);
    EXPECT_EQ(second[10 + 6], 0x05);
    EXPECT_EQ(second[10 + 14] & 0x81, 0x01);
    EXPECT_EQ(second[10 + 12], 0x3C);
    EXPECT_EQ(second[10 + 512 + 2], 2);  // the second chassis' map line is of kind 2
    EXPECT_EQ(first[10 + 11] & 3, 1);
    EXPECT_EQ(second[10 + 11] & 3, 2);
    CCallLog::Clear();
    matrix->ExeConfigProc();
    ASSERT_TRUE(PassUntil([&] { return Broadcast("100, , 0"); }));
    EXPECT_TRUE(Broadcast("100, Unit # 2 OK, , 3"));
    auto lock = sim.Lock();
    EXPECT_EQ(Memory(0)[6], 0x03);
    EXPECT_EQ(Memory(1)[6], 0x05);
    EXPECT_EQ(sim.matrix.units[1].writes, 1);
}

TEST_F(W3434Memory, AFailedInputBlockLeavesTheMapEmptyAndTheUnitFailed) {
    LoadMatrix();
    {
        auto lock = sim.Lock();
        sim.matrix.units[0].failedReads = {0x20000200};
    }
    ASSERT_EQ(matrix->LoadConfigData(0, &client, 12, nullptr), 1);
    ASSERT_TRUE(PassUntil([&] { return client.Received().size() == 1; }));
    const Config config = Received(client);
    EXPECT_EQ(std::accumulate(config.map.begin(), config.map.end(), 0), 0);
    EXPECT_EQ(config.buffers[0][0], 1);  // the output block still read
    EXPECT_TRUE(Broadcast("99, Done: Unit # 1 Failed, , 3"));
    EXPECT_EQ(CCallLog::Count("BroadcastConfigUpdate(40, Unit #1 ERROR:Mem Upload, 3)"), 3);
    EXPECT_TRUE(Broadcast("40, Unit # 1, Failed, 1"));
}

TEST_F(W3434Memory, AUnitThatDoesNotAnswerFailsAndTheOthersAreRead) {
    LoadMatrix(CW3434F::kSingleType, 2);
    CQMMSG units(0, 1);
    for (int value : {2, 0, 0, 0, 0, 0, 0, 0, 0}) units.PutInt(value);
    CQMMSG in(reinterpret_cast<const QMT_HEADER*>(units.Header()));
    matrix->SetCustomData(&in);
    ASSERT_EQ(matrix->Units(), 2);
    {
        auto lock = sim.Lock();
        sim.matrix.units[0].answering = false;
    }
    ASSERT_EQ(matrix->LoadConfigData(0, &client, 12, nullptr), 1);
    ASSERT_TRUE(PassUntil([&] { return client.Received().size() == 1; }));
    EXPECT_TRUE(Broadcast("0, Unit #1 ERROR:Not Responding, 3"));
    EXPECT_TRUE(Broadcast("99, Done: Unit # 1 Failed, Unit # 2 OK, , 3"));
    EXPECT_EQ(Received(client).buffers[1][0], 1);
}

TEST_F(W3434Memory, TheWriteSealsTheLinesAndVerifiesEveryUnit) {
    LoadMatrix();
    CW3434F::Block& image = matrix->Image(0);
    image[16 * 3 + 9] = 0x44;  // line 3 feeds no zone: its bytes 9 to 12 go out as 0
    image[16 * 4] = 5;
    image[16 * 4 + 9] = 0x44;
    matrix->UnitMap()[0] = 1;
    CCallLog::Clear();
    matrix->ExeConfigProc();
    matrix->ExeConfigProc();
    EXPECT_EQ(bus->QueuedProcedures(), 1);
    EXPECT_TRUE(Broadcast("0, Operation Pending... Please Wait, 1"));
    ASSERT_TRUE(PassUntil([&] { return Broadcast("100, , 0"); }));
    auto lock = sim.Lock();
    const auto& unit = sim.matrix.units[0];
    EXPECT_EQ(unit.writes, 1);
    for (int line : {0, 256 - 16, 512, 768 - 16})
        EXPECT_EQ(std::accumulate(unit.memory.begin() + line, unit.memory.begin() + line + 16, 0) & 0xFF, 0) << line;
    EXPECT_EQ(unit.memory[16 * 3 + 9], 0);
    EXPECT_EQ(unit.memory[16 * 4 + 9], 0x44);
    EXPECT_EQ(unit.memory[512], 1);
    EXPECT_EQ(unit.memory[1024], 0xFF);
    for (const char* text : {"34, Unit # 1 Write OK, 1", "66, Unit # 1, Verify OK, 3", "100, Unit # 1 OK, , 3"})
        EXPECT_TRUE(Broadcast(text)) << text;
    lock.unlock();
    // The zones went off first, and the next start clears the counters.
    EXPECT_TRUE(Taken({11, 21, 0, 0}));
    matrix->OnPostSystemInit();
    EXPECT_TRUE(Traced(">>> Startup"));
}

TEST_F(W3434Memory, AWriteWhoseUnlockFailsReportsTheUnitFailed) {
    LoadMatrix();
    {
        auto lock = sim.Lock();
        sim.matrix.units[0].refusedCommand = CW3434Proc::kUnlock;
    }
    CCallLog::Clear();
    matrix->ExeConfigProc();
    ASSERT_TRUE(PassUntil([&] { return Broadcast("100, , 0"); }));
    EXPECT_EQ(TraceCount("Flash UnLock..."), 3);
    EXPECT_TRUE(Broadcast("100, Unit # 1 Failed, , 3"));
    auto lock = sim.Lock();
    EXPECT_EQ(sim.matrix.units[0].writes, 0);
}

}  // namespace
