// Discovery and configuration against the simulated PIM: the network found by ID pulses, the
// devices read block by block, re-read when changed, a device taken over in setup mode, renamed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "drivers/pcsdrv/tests/pcsfixture.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"
#include "varkel/house/systemlayout.h"

namespace {

using SimUnit = qmtest::PimSimulator::Device;
using qmtest::Identity;

// Puts units on the simulated powerline, starts the controller and lets it discover, read or
// configure them. The tests then compare the packets sent, the traces, the call log and the
// registers on both sides. Units are added before Start, so that they are there when the
// controller begins to look. Once the core runs, the simulator is touched under its lock, directly
// or through Seen.
class PcsDiscovery : public qmtest::PcsTest {
protected:
    // The reference stays in use after the lock is released, so tests write through it just before
    // Start and go through Seen or a lock of their own later.
    SimUnit& Unit(int unit, int manufacturer, int product, const char* name) {
        auto lock = sim.Lock();
        SimUnit& device = sim.AddDevice(unit);
        Identity(device, manufacturer, product, name);
        // Each upper register holds its own number, so a block stored at the wrong place shows up
        // as a wrong value.
        for (int r = 0xA0; r < 0x100; ++r) device.registers[r] = static_cast<std::uint8_t>(r);
        return device;
    }
    // Runs the comm thread until the procedures and commands are done.
    bool Finish() { return CommUntil([&] { return !pim->HasCommand(); }); }
    // The units the register reads went to, in order.
    std::vector<int> RegisterReads() {
        // One entry stands for one block read, so reading a whole device adds its unit 16 times.
        std::vector<int> units;
        for (const auto& packet : Packets())
            if (packet.mdid == 0x10) units.push_back(packet.did);
        return units;
    }
    static int Logged(const std::string& entry) {
        const auto entries = CCallLog::Entries();
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
};

TEST_F(PcsDiscovery, ResetFindsThreeDevicesByIdPulsesAndReadsThemInRisingOrder) {
    // The units are added as 9, 2, 7, so the rising order expected below cannot come from the
    // order of adding.
    Unit(9, 1, 10, "Hall");
    Unit(2, 1, 1, "Porch");
    Unit(7, 2, 5, "Odd");
    ASSERT_TRUE(Start(""));
    pim->Reset();
    ASSERT_TRUE(Finish());

    EXPECT_EQ(TraceCount("Progress 50: Starting System Reset"), 1);
    // The newline ends the number, so ID 2 would not match a longer ID that starts with 2. The
    // next check counts all the IDs, which rules out a fourth device.
    for (int id : {2, 7, 9}) EXPECT_EQ(TraceCount("Found Device at ID " + std::to_string(id) + "\n"), 1);
    EXPECT_EQ(TraceCount("Found Device at ID"), 3);
    // One step of 100/256 a slot: 256 slots end at 100.
    EXPECT_EQ(TraceCount("Progress 39: Enumerating Devices"), 3);  // slots 100 to 102
    EXPECT_EQ(TraceCount("Progress 100: Enumerating Devices"), 1);
    EXPECT_EQ(Seen([&] { return sim.ModeRegister() & 0x02; }), 0x02);  // message mode again

    // The 256 registers are read in 16 blocks of 16, and one device is finished before the next
    // begins.
    std::vector<int> expected(16, 2);
    expected.insert(expected.end(), 16, 7);
    expected.insert(expected.end(), 16, 9);
    EXPECT_EQ(RegisterReads(), expected);
    EXPECT_EQ(TraceCount("Progress 0: Reading DeviceID 2 Memory 0x00"), 1);
    // The name sits at register 0x30, so while block 0x00 is read the device still has its default
    // name. By block 0xF0 unit 9 is traced under its own.
    EXPECT_EQ(TraceCount("Progress 1: Memory OK Device 2 (New UPB Device) Memory 0x00"), 1);
    EXPECT_EQ(TraceCount("Memory OK Device 9 (Hall) Memory 0xF0"), 1);

    CPCSDevice* porch = Device("Porch");
    CPCSDevice* odd = Device("Odd");
    ASSERT_TRUE(porch && odd);
    EXPECT_EQ(porch->TypeID(), 8025);
    EXPECT_EQ(porch->UnitId(), 2);
    // An unknown maker's device is still read whole.
    EXPECT_EQ(odd->TypeID(), 8024);
    EXPECT_EQ(odd->Register(0xFF), 0xFF);
    EXPECT_EQ(odd->Signature(), Seen([&] { return sim.DeviceAt(7)->Signature(); }));
    // The two-channel module becomes two sub-devices.
    CPCSDevice* first = Device("Hall Ch1");
    CPCSDevice* second = Device("Hall Ch2");
    ASSERT_TRUE(first && second);
    // Both channels are sub-devices of the same physical unit 9 and differ in type and name.
    EXPECT_EQ(first->TypeID(), 8136);
    EXPECT_EQ(second->TypeID(), 8137);
    EXPECT_EQ(second->UnitId(), 9);

    // The clients see the latest progress on the idle pass.
    Passes(2);
    EXPECT_EQ(Logged("BroadcastConfigUpdate(100, Reading CheckSum 1, 0)"), 1);
}

TEST_F(PcsDiscovery, TheRoomRegisterPlacesADeviceInTheAreaOfThatName) {
    // The room name fills registers 0x20 to 0x2F. Blanks on both sides must be trimmed for it to
    // match the area Kitchen.
    std::memcpy(&Unit(2, 1, 1, "Porch").registers[0x20], "  Kitchen       ", 16);
    // The name ends at the null byte, so what follows it must not become part of the area name.
    std::memcpy(&Unit(3, 1, 1, "Sink").registers[0x20], "Kitchen\0Cellar", 14);
    std::memset(&Unit(4, 1, 1, "Stair").registers[0x20], ' ', 16);
    ASSERT_TRUE(Start(""));
    pim->Reset();
    ASSERT_TRUE(Finish());
    const CLevelArea* kitchen = CSystemLayout::AreaByName(CQMString("Kitchen"));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(Device("Porch")->AreaID(), kitchen->ID());
    EXPECT_EQ(Device("Sink")->AreaID(), kitchen->ID());
    EXPECT_EQ(Device("Stair")->AreaID(), 0);  // a blank room places nothing

    // The next start places it again from the saved register image.
    const int porch = Device("Porch")->ID();
    StopCore();
    ASSERT_TRUE(Start(""));
    auto* saved = CPCSController::AsUPBDevice(pim->SubDeviceByID(porch));
    ASSERT_NE(saved, nullptr);
    const CLevelArea* again = CSystemLayout::AreaByID(saved->AreaID());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(NarrowText(again->Name()), "Kitchen");
}

TEST_F(PcsDiscovery, StoreStateReReadsADeviceOnlyWhenItsSignatureChanged) {
    SimUnit& sim2 = Unit(2, 1, 1, "Porch");
    sim2.registers[0x40] = 12;  // the first receive record follows link 12
    ASSERT_TRUE(Start(""));
    pim->Reset();
    ASSERT_TRUE(Finish());
    const std::size_t reads = RegisterReads().size();

    // A failed ASSERT in here leaves the lambda but not the test, so the checks after a call still
    // run.
    const auto learn = [&] {
        const std::string line = Seen([&] { return sim.PressButton(30, 12, 0x31); });
        // Counted before the line is sent. On the second call the first call's trace is already
        // there, and waiting for more than this count keeps it from ending the wait at once.
        const int before = TraceCount("Entering Learn Mode LinkID 12");
        ASSERT_TRUE(sim.Send(line));
        ASSERT_TRUE(PassUntil([&] { return TraceCount("Entering Learn Mode LinkID 12") > before; }));
        ASSERT_TRUE(Finish());
    };
    learn();
    EXPECT_EQ(RegisterReads().size(), reads);  // same signature: no block read

    // Changes the level of the first receive record, which changes the signature and so makes the
    // next learn read all 16 blocks. The core is running by now, hence the lock through Seen.
    Seen([&] { return sim.DeviceAt(2)->registers[0x41] = 40; });
    learn();
    EXPECT_EQ(RegisterReads().size(), reads + 16);
    EXPECT_EQ(Device("Porch")->Register(0x41), 40);
}

TEST_F(PcsDiscovery, ResetConfigReReadsTheWholeDevice) {
    Unit(2, 1, 1, "Porch");
    ASSERT_TRUE(Start(""));
    pim->Reset();
    ASSERT_TRUE(Finish());
    const std::size_t reads = RegisterReads().size();
    // Nothing has changed in the unit since the reset, yet all 16 blocks are read again; this path
    // does not depend on a changed signature.
    pim->ResetConfig(Device("Porch"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(RegisterReads().size(), reads + 16);
    EXPECT_EQ(TraceCount("Reading CheckSum 2"), 1);
}

TEST_F(PcsDiscovery, RefusedPulseModeShowsTheErrorThenClearsTheProgress) {
    ASSERT_TRUE(Start(""));
    // The PIM falls silent after Start, because Start waits until the mode register has been read
    // and written.
    Seen([&] {
        sim.SetSilent(true);
        return 0;
    });
    pim->Reset();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(TraceCount("Progress 99: Error: Can't put PIM in PULSE Mode"), 1);
    EXPECT_EQ(TraceCount("Progress 0: \n"), 1);
    EXPECT_EQ(pim->NSubDevices(), 0);
}

TEST_F(PcsDiscovery, SetupModeDeviceGetsTheFirstFreeUnitAndItsNames) {
    // Unit 1 is taken just on the powerline and unit 2 just in the house file, so arriving at 3
    // takes a check of both.
    Unit(1, 1, 1, "Taken");  // answers at unit 1
    {
        // The lock has to end with this block, since Start takes it again through Seen.
        auto lock = sim.Lock();
        SimUnit& fresh = sim.AddSetupDevice();
        Identity(fresh, 1, 10, "");
    }
    // Unit 2 is a sub-device's; 3 is free.
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Known", "address": "2" })"));
    // The 5 and 6 come back in each AddConfigMessage. The number after them is 0 while the work
    // goes on, 1 on success and 2 on failure, and the last one is the new sub-device's ID or 0.
    pim->AutoAddSubDevice(5, 6, CQMString("Hall"));
    ASSERT_TRUE(Finish());

    EXPECT_EQ(Logged("AddConfigMessage(5, 6, 0, Looking for Device in Setup Mode, 0)"), 1);
    EXPECT_EQ(Logged("AddConfigMessage(5, 6, 0, Configuring Device..., 0)"), 1);
    // Searched by type, because the first channel's name is checked just for its beginning.
    CPCSDevice* hall = nullptr;
    for (int i = 0; i < pim->NSubDevices(); ++i)
        if (auto* d = CPCSController::AsUPBDevice(pim->SubDevice(i)); d && d->TypeID() == 8136) hall = d;
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Logged("AddConfigMessage(5, 6, 1, Success, " + std::to_string(hall->ID()) + ")"), 1);
    EXPECT_EQ(hall->UnitId(), 3);
    EXPECT_EQ(NarrowText(hall->Name()).rfind("Hall", 0), 0u);
    CPCSDevice* second = Device("HallCh2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->UnitId(), 3);

    // Held to the end of the test, as placed points into the simulator's own data.
    auto lock = sim.Lock();
    EXPECT_FALSE(sim.InSetupMode());
    const SimUnit* placed = sim.DeviceAt(3);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->registers[0x00], 1);  // the controller's network
    EXPECT_EQ(placed->registers[0x01], 3);
    // Names are padded with blanks to the full 16 registers. With no area set, the room register
    // is written as 16 blanks.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&placed->registers[0x30]), 16), "Hall            ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&placed->registers[0x20]), 16), std::string(16, ' '));
    const std::string host = NarrowText(CSystem::SystemName()).substr(0, 16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&placed->registers[0x10]), host.size()), host);
}

TEST_F(PcsDiscovery, SetupModeThatIsNotStoppedKeepsNoSubDevice) {
    {
        auto lock = sim.Lock();
        SimUnit& fresh = sim.AddSetupDevice();
        Identity(fresh, 1, 1, "");
        // 0x45 is the last byte of record 1 and must survive; 0x50 lies in record 5 and must be
        // cleared. Record 2 starts at 0x40 + 3 * 2 = 0x46, and the sixteen records end before
        // 0x70.
        fresh.registers[0x45] = 0x33;
        fresh.registers[0x50] = 0x44;
        // The device is configured but never leaves setup mode, so the procedure fails late and
        // must not leave its sub-device behind.
        fresh.staysInSetup = true;
    }
    ASSERT_TRUE(Start(""));
    pim->AutoAddSubDevice(5, 6, CQMString("Porch"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Logged("AddConfigMessage(5, 6, 2, Failed to Locate New Device, 0)"), 1);
    EXPECT_EQ(pim->NSubDevices(), 0);
    // The dimmer's receive records 2 to 15 were cleared before, the first two kept.
    auto lock = sim.Lock();
    ASSERT_TRUE(sim.InSetupMode());
    const SimUnit& fresh = sim.SetupDevice();
    EXPECT_EQ(fresh.registers[0x45], 0x33);
    for (int r = 0x46; r < 0x70; ++r) EXPECT_EQ(fresh.registers[r], 0xFF) << r;
    // 0x91 includes bit 7, the bit that lets a type 8025 device dim.
    EXPECT_EQ(fresh.registers[0x8D], 0x91);
}

TEST_F(PcsDiscovery, NoDeviceInSetupModeFailsToLocate) {
    ASSERT_TRUE(Start(""));
    pim->AutoAddSubDevice(5, 6, CQMString("Porch"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Logged("AddConfigMessage(5, 6, 2, Failed to Locate New Device, 0)"), 1);
}

TEST_F(PcsDiscovery, RenameWritesFifteenCharactersUnderThePasswordAndHidesIt) {
    SimUnit& porch = Unit(5, 1, 1, "Porch");
    // Registers 2 and 3 hold the password with its high byte first, matching the setting "1234"
    // read as hexadecimal 0x1234.
    porch.registers[0x02] = 0x12;
    porch.registers[0x03] = 0x34;
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Porch", "address": "5" })",
                      R"(, "settings": { "password": "1234" }, "area": "Master Bedroom Suite")"));
    CPCSDevice* device = Device("Porch");
    ASSERT_NE(device, nullptr);
    device->SetName(CQMString("Twenty characters ok"));
    pim->NotifySubDeviceNameChanged(device);
    ASSERT_TRUE(Finish());
    std::vector<int> mdids;
    for (const auto& packet : Packets()) mdids.push_back(packet.mdid);
    // A single Write Enable (0x01) covers both register writes (0x11), one for the name and one
    // for the room, and 0x02 ends the sequence.
    EXPECT_EQ(mdids, (std::vector<int>{0x01, 0x11, 0x11, 0x02}));
    const auto registers = [&](int at) {
        return Seen([&] { return std::string(reinterpret_cast<const char*>(&sim.DeviceAt(5)->registers[at]), 16); });
    };
    EXPECT_EQ(registers(0x30), "Twenty characte ");
    // The controller's area goes to the room register the same way.
    EXPECT_EQ(registers(0x20), "Master Bedroom  ");

    // Read back, the device's 16 characters are the name.
    pim->ResetConfig(device);
    ASSERT_TRUE(Finish());
    // The device name keeps the blank in its 16th place, while the area name is trimmed and so
    // becomes "Master Bedroom", without the "Suite" that was cut off.
    EXPECT_EQ(NarrowText(device->Name()), "Twenty characte ");
    EXPECT_EQ(NarrowText(CSystemLayout::AreaByID(device->AreaID())->Name()), "Master Bedroom");
    EXPECT_EQ(device->Password(), 0x1234);
    // No trace shows the password: not the Write Enable, not register block 0.
    EXPECT_EQ(TraceCount("FF011234"), 0);
    EXPECT_GE(TraceCount("FF01XXXX"), 1);
    // Block 0 starts with network 01, unit 05 and the two password bytes, so this is how it would
    // look in a trace with the password left in.
    EXPECT_EQ(TraceCount("01051234"), 0);
}

}  // namespace
