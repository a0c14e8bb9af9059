// The PowerLinc USB end to end: the plug-in in a core of its own, the simulated interface on the
// HID bus, the controller's own comm loop stepped by the core.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drivers/x10drv/powerlincusb.h"
#include "drivers/x10drv/sim/powerlincusbsimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::PowerLincUsbSimulator;
using Texts = std::vector<std::string>;

constexpr const char* kDeviceName = "powerlinc-usb";

std::string MsbBits(const std::string& bytes) {
    std::string bits;
    for (char c : bytes)
        for (int i = 7; i >= 0; --i) bits += (static_cast<unsigned char>(c) >> i) & 1 ? '1' : '0';
    return bits;
}

class PowerLincUSB : public qmtest::PluginCoreTest {
protected:
    // The link's report reads time out on the clock in the middle of a pass.
    bool ReadsUntil(const std::function<bool()>& done, bool idle = false) { return TickingUntil(done, idle); }
    PowerLincUSB() { platform::RegisterHidDevice(kDeviceName, PowerLincUsbSimulator::kVendorId, sim); }
    ~PowerLincUSB() override {
        StopCore();
        platform::UnregisterHidDevice(kDeviceName);
    }

    // The controller with the devices the house lists (the house file's "devices" entries); the
    // core steps from here, until the device is open.
    bool Start(const std::string& devices, const std::string& settings = "") {
        const std::string house = R"({ "components": [ { "name": "Link", "type": 3008, "devices": [ )" + devices +
                                  " ]" + settings + " } ] }";
        if (!LoadHouse(QM_X10DRV_PLUGIN, house)) return false;
        link = dynamic_cast<CPowerLincUSBController*>(system->ComponentByName("Link"));
        EXPECT_NE(link, nullptr);
        if (!link) return false;
        system->StartStepping();
        return ReadsUntil([&] { return link->ConnectionState() == CGeneralCommThread::kConnected; });
    }
    template <typename F>
    auto Seen(F read) {
        auto lock = sim->Lock();
        return read();
    }
    Texts Commands() {
        return Seen([&] { return sim->Commands(); });
    }
    int NReadyRequests() {
        return Seen([&] { return sim->NReadyRequests(); });
    }
    // Runs the loop until the queue is empty and the last command taken from it went out (it
    // waits for the readiness answer at one pause and is sent before the next).
    bool Drain() {
        if (!ReadsUntil([&] { return link->CommandStackEmpty(); })) return false;
        for (int i = 0; i < 2; ++i) system->CommPass();
        return true;
    }
    // Power-line traffic, handled once its report is traced.
    bool Hear(char house, char key) {
        const int before = TraceCount("RX:");
        sim->Hear(house, key);
        return ReadsUntil([&] { return TraceCount("RX:") > before; }, true);
    }
    CX10Device* Device(const char* name) { return CX10Controller::AsX10(link->SubDeviceByName(CQMString(name))); }

    std::shared_ptr<PowerLincUsbSimulator> sim = std::make_shared<PowerLincUsbSimulator>();
    CPowerLincUSBController* link = nullptr;
};

TEST_F(PowerLincUSB, EachCommandGoesAsAPaddedReportAfterTheReadinessCheck) {
    ASSERT_TRUE(Start(""));
    EXPECT_NE(TraceLog().find("Connected To Device"), std::string::npos);
    link->X10On('A', 1);
    link->X10PresetDim('C', 2, 5);
    link->X10PresetDim('C', 2, 17);
    link->X10AllLightsOff('P');
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands(), (Texts{"00 00 41 41 00 00 00 00 00", "00 00 41 63 00 00 00 00 00",
                                 "00 00 43 42 00 00 00 00 00", "00 00 44 64 00 00 00 00 00",
                                 "00 00 43 42 00 00 00 00 00", "00 00 4E 6C 00 00 00 00 00",
                                 "00 00 50 6D 00 00 00 00 00"}));
    EXPECT_EQ(NReadyRequests(), 7);
    EXPECT_EQ(TraceCount("TX:00-00-41-41-00-00-00-00-00"), 1);
    const auto stats = link->GetStatistics();
    EXPECT_EQ(stats.nSends, 7);
    EXPECT_EQ(stats.nBytesSent, 7 * 9);

    // A level outside the letter tables asserts and sends the letter 0.
    link->X10PresetDim('C', 2, 40);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands().back(), "00 00 00 64 00 00 00 00 00");
    StopThreads();
    EXPECT_EQ(link->ConnectionState(), CGeneralCommThread::kClosed);
}

TEST_F(PowerLincUSB, ABusyInterfaceIsAskedTenTimesThenReopened) {
    ASSERT_TRUE(Start(""));
    Seen([&] {
        sim->SetBusy(13);
        return 0;
    });
    link->X10On('A', 1);
    ASSERT_TRUE(ReadsUntil([&] { return link->GetStatistics().nConnectionAttempts == 2; }));
    EXPECT_EQ(TraceCount("Not Ready"), 10);
    EXPECT_TRUE(Commands().empty());
    // Reopened, the rest of the busy spell passes and the commands go.
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands(), (Texts{"00 00 41 41 00 00 00 00 00", "00 00 41 63 00 00 00 00 00"}));
    EXPECT_EQ(NReadyRequests(), 13 + 2);
    EXPECT_EQ(link->ConnectionState(), CGeneralCommThread::kConnected);
}

TEST_F(PowerLincUSB, APulledDeviceIsReopenedOnceItIsBack) {
    ASSERT_TRUE(Start(""));
    sim->Pull();
    ASSERT_TRUE(ReadsUntil([&] { return link->ConnectionState() == CGeneralCommThread::kOpenFailed; }));
    EXPECT_NE(TraceLog().find("ERROR 19"), std::string::npos);
    link->X10Off('B', 3);
    ASSERT_TRUE(ReadsUntil([&] { return link->GetStatistics().nConnectionFailures >= 2; }));
    EXPECT_EQ(link->NQueued(), 2);
    sim->PlugIn();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands(), (Texts{"00 00 42 43 00 00 00 00 00", "00 00 42 6B 00 00 00 00 00"}));
    EXPECT_EQ(link->ConnectionState(), CGeneralCommThread::kConnected);

    // Pulled while a command waits: the write fails and the command stays queued.
    const int failures = link->GetStatistics().nConnectionFailures;
    sim->Pull();
    link->X10On('B', 3);
    ASSERT_TRUE(ReadsUntil([&] { return link->GetStatistics().nConnectionFailures > failures; }));
    EXPECT_EQ(link->NQueued(), 2);
    sim->PlugIn();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands().size(), 4u);
}

TEST_F(PowerLincUSB, HeardReportsSetTheDevicesStates) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "A_1" },
                         { "type": 8000, "name": "Hall", "address": "A_2" },
                         { "type": 8002, "name": "Keypad", "address": "E_5" })"));
    // The keypad's status request comes due first; a readiness check takes the next report.
    clock.Advance(11000);
    system->IdlePass();
    ASSERT_TRUE(Drain());
    ASSERT_EQ(Commands().size(), 2u);
    ASSERT_TRUE(Hear('A', 'A'));
    ASSERT_TRUE(Hear('A', 'c'));
    EXPECT_EQ(Device("Lamp")->QMState(), CLightingDevice::kOn);
    EXPECT_EQ(TraceCount("Dimmer Activated, Querying Level..."), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands(), (Texts{"00 00 45 45 00 00 00 00 00", "00 00 45 6A 00 00 00 00 00",
                                 "00 00 41 41 00 00 00 00 00", "00 00 41 6A 00 00 00 00 00"}));

    ASSERT_TRUE(Hear('A', 'B'));
    ASSERT_TRUE(Hear('A', 'k'));
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOff);
    ASSERT_TRUE(Hear('A', 'e'));
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOn);
    ASSERT_TRUE(Hear('A', 'm'));
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOff);
    // An unknown letter and a house outside the table reach nobody.
    ASSERT_TRUE(Hear('A', 'z'));
    ASSERT_TRUE(Hear('Q', 'e'));
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOff);

    // A keypad's preset level names its button: the letter 'C' is level 4, the keypad's 2.
    ASSERT_TRUE(Hear('E', 'E'));
    ASSERT_TRUE(Hear('C', 'd'));
    EXPECT_NE(TraceLog().find("Preset Lev : 04 -> 02"), std::string::npos);
    EXPECT_EQ(Device("Keypad")->QMState(), 102);
    ASSERT_TRUE(Hear('E', 'E'));
    ASSERT_TRUE(Hear('M', 'l'));  // level 16 reads as the keypad's 28, its off
    EXPECT_NE(TraceLog().find("Preset Lev : 10 -> 1C"), std::string::npos);
    EXPECT_EQ(Device("Keypad")->QMState(), CLightingDevice::kOff);
    ASSERT_TRUE(Hear('E', 'E'));
    ASSERT_TRUE(Hear('Z', 'd'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(powerlincusb, 999)"));
}

TEST_F(PowerLincUSB, AnExtendedDimGoesAsRawPiecesAndRawReportsAreDecodedOnce) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "B_2" })"));
    CX10Device* lamp = Device("Lamp");
    EXPECT_EQ(link->DimDeviceTo(lamp, 50), 1);
    EXPECT_EQ(lamp->QMState(), 198);
    ASSERT_TRUE(Drain());
    // The frame of the serial PowerLinc's test (data byte 30), seven bytes to a piece.
    EXPECT_EQ(Seen([&] { return sim->RawCommands(); }),
              (Texts{"00 18 EA 96 AA A5 5A A5 69", "00 18 58 00 00 00 00 00 00"}));
    EXPECT_EQ(NReadyRequests(), 1);
    EXPECT_EQ(TraceCount("RAWDATA: EA-96-AA-A5-5A-A5-69-58-00"), 1);

    clock.Advance(11000);
    sim->HearRaw(std::string("\xEA\x96\xAA\xA5\x5A\xA5\x69\x58\x00", 9));
    ASSERT_TRUE(ReadsUntil([&] { return lamp->QMState() == 30 * 100 / 63 + 150; }, true));
    EXPECT_EQ(TraceCount("RAWX10Data: "), 1);
    // Decoded from 12 bytes, the two reports' six each.
    const std::string bits = "RAWX10Data: " + MsbBits(std::string("\xEA\x96\xAA\xA5\x5A\xA5\x69\x58\0\0\0\0", 12));
    const std::string log = TraceLog();
    const std::size_t at = log.find(bits);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(log[at + bits.size()], '0');
    EXPECT_EQ(link->GetStatistics().nConnectionAttempts, 1);

    // Bits with pair errors close the device, and the loop opens it again.
    sim->HearRaw("\xEF\xFF");
    ASSERT_TRUE(ReadsUntil([&] { return link->GetStatistics().nConnectionAttempts == 2; }));
    ASSERT_TRUE(ReadsUntil([&] { return link->ConnectionState() == CGeneralCommThread::kConnected; }));

    // More raw bits than a frame holds are dropped with a report.
    sim->HearRaw(std::string(30, '\x55'));
    ASSERT_TRUE(ReadsUntil([&] { return CCallLog::Contains("AssertWrap(powerlincusb, 447)"); }));
}

TEST_F(PowerLincUSB, ADueStatusRequestGoesOutOnTheIdlePass) {
    ASSERT_TRUE(Start(R"({ "type": 8002, "name": "Keypad", "address": "D_4" })"));
    const std::uint32_t from = clock.TickCount();
    system->IdlePass();
    ASSERT_LT(clock.TickCount() - from, 2000u);
    EXPECT_EQ(link->NQueued(), 0);
    clock.Advance(2000);
    system->IdlePass();
    EXPECT_EQ(link->NQueued(), 2);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands(), (Texts{"00 00 44 44 00 00 00 00 00", "00 00 44 6A 00 00 00 00 00"}));
}

TEST_F(PowerLincUSB, TheHouseMayNameTheDeviceAndNoDeviceMeansOpenFailures) {
    ASSERT_TRUE(LoadHouse(QM_X10DRV_PLUGIN,
                          R"({ "components": [ { "name": "Link", "type": 3008, "settings": { "device": "elsewhere" } } ] })"));
    link = dynamic_cast<CPowerLincUSBController*>(system->ComponentByName("Link"));
    ASSERT_NE(link, nullptr);
    system->StartStepping();
    ASSERT_TRUE(ReadsUntil([&] { return link->GetStatistics().nConnectionFailures >= 2; }));
    EXPECT_EQ(link->ConnectionState(), CGeneralCommThread::kOpenFailed);
    EXPECT_EQ(link->GetStatistics().nConnectionAttempts, link->GetStatistics().nConnectionFailures);

    ASSERT_TRUE(Start("", std::string(R"(, "settings": { "device": ")") + kDeviceName + "\" }"));
}

TEST_F(PowerLincUSB, OnItsOwnThreadAFailedOpenIsTriedAgainEvery2000Ms) {
    sim->Pull();
    ASSERT_TRUE(LoadHouse(QM_X10DRV_PLUGIN, R"({ "components": [ { "name": "Link", "type": 3008 } ] })"));
    link = dynamic_cast<CPowerLincUSBController*>(system->ComponentByName("Link"));
    ASSERT_NE(link, nullptr);
    system->Start();
    const auto failures = [&](int n) {
        for (int i = 0; i < 5000 && link->GetStatistics().nConnectionFailures < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return link->GetStatistics().nConnectionFailures;
    };
    // Each failed open pauses the loop until the clock has moved on by 2000 ms, and not before.
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(failures(n), n);
        clock.Advance(1999);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(link->GetStatistics().nConnectionFailures, n);
        clock.Advance(1);
    }
    EXPECT_EQ(failures(4), 4);
    StopThreads();
    EXPECT_EQ(link->ConnectionState(), CGeneralCommThread::kClosed);
}

TEST_F(PowerLincUSB, ItsDevicesSurviveARestartOfTheCore) {
    const char* devices = R"({ "type": 8001, "name": "Lamp", "address": "C_5" })";
    ASSERT_TRUE(Start(devices));
    CX10Device* lamp = Device("Lamp");
    ASSERT_TRUE(lamp->DeviceID(CQMString("D_7")));
    const int id = lamp->ID();
    ASSERT_TRUE(system->SaveData());

    ASSERT_TRUE(Start(devices));
    EXPECT_EQ(TraceLog().find("could not be read"), std::string::npos);
    EXPECT_EQ(link->NSubDevices(), 1);
    lamp = Device("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->ID(), id);
    EXPECT_TRUE(lamp->DeviceID() == "D_7");
}

}  // namespace
