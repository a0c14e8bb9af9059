// The INSTEON link databases: the PowerLinc's image, the device link records reached by peek
// and poke, and the maintenance that keeps them in line with the groups.
#include <gtest/gtest.h>

#include "drivers/x10drv/insteonplcimage.h"
#include "drivers/x10drv/tests/insteonfixture.h"

namespace {

using qmtest::InsteonModem;
using Texts = std::vector<std::string>;

// Checks the link records on both sides of a link: the image written to the PowerLinc's memory and
// the record poked into the device's own. The image test stands alone, without a controller. The
// others change devices and groups, then let RunUntil alternate procedures and idle passes until
// maintenance has carried the change over. A record address of zero in a device's entry means that
// its record is not yet in place, so the tests wait on that field. Records are eight bytes long
// and are compared as hex text.
TEST(InsteonPLCImage, SharedHomesChainIntoOverflowRecordsWrittenAfterTheHomes) {
    CInsteonPLCImage image;
    image.Insert(0x11220C, 1, 255);
    image.Insert(0x33440D, 1, 128);
    ASSERT_EQ(CInsteonPLCImage::HomeRecord(0x11220C), 0xFFC8);
    // The link to the next record and the low three bits of the device address share the first two
    // bytes: 0xFBF8 plus 4, from 0x0C, gives FB FC. Then come the other address bytes, the group
    // and the level.
    const std::uint8_t* home = image.Record(0xFFC8);
    EXPECT_EQ(Texts({qmtest::InsteonHex(std::string(home, home + 8))}), Texts({"FB FC 22 11 01 FF 00 00"}));
    const std::uint8_t* overflow = image.Record(0xFBF8);
    EXPECT_EQ(qmtest::InsteonHex(std::string(overflow, overflow + 8)), "00 05 44 33 01 80 00 00");
    CInsteonProc proc;
    image.QueueWrites(proc);
    // The homes fill 1024 bytes, sent as 16 blocks of 64; the overflow record adds the seventeenth
    // step.
    ASSERT_EQ(proc.NSteps(), 17);
    for (int n = 0; n < 16; ++n) {
        // Eight bytes of header (command, address, length and checksum) precede the 64 of data.
        EXPECT_EQ(proc.Step(n).nCommand, 8 + 64);
        // The status is the percentage already written: step 8 gives 8 * 6400 / 1024 = 50.
        EXPECT_EQ(proc.Step(n).statusCode, n * 6400 / 1024);
    }
    // The overflow record alone, from 0xFBF8 up to the homes.
    EXPECT_EQ(qmtest::InsteonHex(std::string(proc.Step(16).command, proc.Step(16).command + 6)),
              "02 40 FB F8 00 08");
}

class InsteonLinks : public qmtest::InsteonTest {
protected:
    static constexpr int kHall = 0x1A2B3C;
    // A SwitchLinc joined to the default group, known to the simulated power line.
    CInsteonDevice* AddHall(int address = kHall) {
        Seen([&] {
            sim.Modem().AddDevice(address);
            return 0;
        });
        CInsteonDevice* hall = link->AddDevice(CInsteonDevice::kSwitchLincDimmer, CQMString("Hall"));
        EXPECT_NE(hall, nullptr);
        // The setter is given the upper two address bytes in the high word and the last byte in
        // the low word: 0x1A2B3C becomes 0x1A2B003C.
        hall->SetDeviceAddress(((address >> 8) << 16) | (address & 0xFF));
        return hall;
    }
    // The simulated device must have been added before, as its memory is read without a check.
    std::string DeviceRecord(int address, int at) {
        return Seen([&] {
            const auto& memory = sim.Modem().Device(address)->memory;
            return qmtest::InsteonHex(std::string(memory.begin() + at, memory.begin() + at + 8));
        });
    }
};

TEST_F(InsteonLinks, ANewDeviceIsWrittenToThePowerLincAndRegisteredInItsDefaultGroup) {
    ASSERT_TRUE(Start());
    CInsteonDevice* hall = AddHall();
    // EntryFor can return null until the device is registered, so it is tested first. The empty
    // queue shows that the writes have finished too.
    ASSERT_TRUE(RunUntil([&] { return hall->EntryFor(1) && hall->EntryFor(1)->recordAddress && link->CommandStackEmpty(); }));
    // The PowerLinc's image: the home record of 0x3C.
    const int home = CInsteonPLCImage::HomeRecord(kHall);
    std::string record;
    for (int i = 0; i < 8; ++i) record += static_cast<char>(Seen([&] { return sim.Modem().Memory(home + i); }));
    // No further record is linked, and 0x3C leaves 4 in its low three bits.
    EXPECT_EQ(qmtest::InsteonHex(record), "00 04 2B 1A 01 FF 00 00");
    EXPECT_EQ(TraceCount("Updating PLC Memory..."), 1);
    // The device's record for group 1 at the top of its memory.
    EXPECT_EQ(hall->EntryFor(1)->recordAddress, 0x0FF8);
    EXPECT_EQ(DeviceRecord(kHall, 0x0FF8), "E2 01 0A 0B 0C FF 1F 00");
    EXPECT_EQ(TraceCount("FREE MEM FOUND POKING GROUP DATA(1) at 0x0FF8"), 1);
}

TEST_F(InsteonLinks, LevelChangesAndLeftGroupsReachTheDeviceRecords) {
    ASSERT_TRUE(Start());
    CInsteonDevice* hall = AddHall();
    ASSERT_TRUE(RunUntil([&] { return hall->EntryFor(1) && hall->EntryFor(1)->recordAddress; }));
    link->Group(1)->SetLevelFor(hall->ID(), 128);
    ASSERT_TRUE(RunUntil([&] { return DeviceRecord(kHall, 0x0FF8) == "E2 01 0A 0B 0C 80 1F 00"; }));
    // The level is the sixth byte of the record, at 0x0FF8 + 5 = 0x0FFD, and is poked alone.
    EXPECT_EQ(TraceCount("CLEARMEM POKING NEW LEVEL AT 0x0FFDS"), 1);
    // A second group takes the next record; leaving it clears that record.
    CInsteonDevice* evening = link->AddDevice(CInsteonDevice::kGroup, CQMString("Evening"));
    evening->SetLevelFor(hall->ID(), 255);
    ASSERT_TRUE(RunUntil([&] { return hall->EntryFor(2) && hall->EntryFor(2)->recordAddress; }));
    // Records grow downwards from the top, eight bytes at a time.
    EXPECT_EQ(hall->EntryFor(2)->recordAddress, 0x0FF0);
    EXPECT_EQ(DeviceRecord(kHall, 0x0FF0), "A2 02 0A 0B 0C FF 1F 00");
    evening->RemoveKey(hall->ID());
    ASSERT_TRUE(RunUntil([&] { return !hall->EntryFor(2) && link->CommandStackEmpty(); }));
    ASSERT_TRUE(RunProcs());
    // Clearing zeroes the first byte and leaves the rest of the record as it was.
    EXPECT_EQ(DeviceRecord(kHall, 0x0FF0), "00 02 0A 0B 0C FF 1F 00");
    EXPECT_EQ(DeviceRecord(kHall, 0x0FF8), "E2 01 0A 0B 0C 80 1F 00");
}

TEST_F(InsteonLinks, APokeOfTheHeldValueOnlyPeeks) {
    ASSERT_TRUE(Start());
    CInsteonDevice* hall = AddHall();
    Seen([&] {
        sim.Modem().Device(kHall)->memory[0x0FF9] = 0x01;
        sim.Modem().ClearLogs();
        return 0;
    });
    EXPECT_TRUE(CInsteonProc::PokeDeviceByte(*link, *hall, 0x0FF9, 0x01));
    // The two messages set the high address byte, 0F, and peek at the low one, F9. The value found
    // is already 01, so no write follows.
    EXPECT_EQ(Messages(), (Texts{"1A 2B 3C 0F 28 0F", "1A 2B 3C 0F 2B F9"}));
    EXPECT_TRUE(CInsteonProc::PokeDeviceByte(*link, *hall, 0x0FF9, 0x07));
    // The log was not cleared: two messages from the first call, three from the second.
    EXPECT_EQ(Messages().size(), 5u);
    EXPECT_EQ(Messages().back(), "1A 2B 3C 0F 29 07");
}

TEST_F(InsteonLinks, AnAddressChangeClearsTheEntriesAndRegistersTheDeviceAnew) {
    ASSERT_TRUE(Start());
    CInsteonDevice* hall = AddHall();
    ASSERT_TRUE(RunUntil([&] { return hall->EntryFor(1) && hall->EntryFor(1)->recordAddress; }));
    // The new address must answer on the line before maintenance can peek and poke there.
    Seen([&] {
        sim.Modem().AddDevice(0x1A2B3D);
        return 0;
    });
    ASSERT_TRUE(hall->DeviceID(CQMString("1A-2B-3D")));
    // The old entries described records at the former address, so they go at once and the database
    // is marked for rewriting.
    EXPECT_EQ(hall->NEntries(), 0);
    EXPECT_TRUE(link->DatabaseDirty());
    ASSERT_TRUE(RunUntil([&] { return hall->EntryFor(1) && hall->EntryFor(1)->recordAddress; }));
    EXPECT_EQ(DeviceRecord(0x1A2B3D, 0x0FF8), "E2 01 0A 0B 0C FF 1F 00");
}

TEST_F(InsteonLinks, MaintenanceWaitsUntilNothingIsQueued) {
    ASSERT_TRUE(Start());
    // Pausing first keeps the X10 command in the queue, which is what holds maintenance back.
    link->PauseProcessing();
    link->X10On('A', 1);
    AddHall();
    for (int i = 0; i < 5; ++i) {
        clock.Advance(1001);
        system->CommPass();
        system->IdlePass();
    }
    EXPECT_TRUE(link->DatabaseDirty());
    link->ResumeProcessing();
    // Once the queue drains, maintenance runs and clears the mark.
    ASSERT_TRUE(RunUntil([&] { return !link->DatabaseDirty(); }));
}

}  // namespace
