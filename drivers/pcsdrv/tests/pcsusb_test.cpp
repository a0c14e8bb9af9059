// The PIM on USB end to end: the plug-in in a core of its own, the simulated PIM on the HID bus,
// the controller's own comm loop stepped by the core.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcsusbcontroller.h"
#include "drivers/pcsdrv/sim/usbpimsimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::UsbPimSimulator;

constexpr const char* kDeviceName = "pim-usb";

// Each test runs the plug-in against one simulated PIM. Tests on the fixture call Start() first,
// because pim stays null until a house is loaded.
class PcsUSB : public qmtest::PluginCoreTest {
protected:
    // The link's report reads time out on the clock in the middle of a pass.
    bool ReadsUntil(const std::function<bool()>& done, bool idle = false) { return TickingUntil(done, idle); }
    // sim is built by its member initializer before this body runs, so a live object is
    // registered, and that happens before any house is loaded.
    PcsUSB() { platform::RegisterHidDevice(kDeviceName, UsbPimSimulator::kVendorId, sim); }
    ~PcsUSB() override {
        // The core goes down before the device name does, so that its comm loop is no longer
        // stepped when the name disappears.
        StopCore();
        platform::UnregisterHidDevice(kDeviceName);
    }
    bool Start(const std::string& devices) {
        const std::string house = R"({ "components": [ { "name": "PIM", "type": 3010, "address": 1, "trace": true,
            "devices": [ )" + devices + " ] } ] }";
        if (!LoadHouse(QM_PCSDRV_PLUGIN, house)) return false;
        pim = dynamic_cast<CPCSUSBController*>(system->ComponentByName("PIM"));
        EXPECT_NE(pim, nullptr);
        // EXPECT_NE records a failure but carries on, so the null pointer has to be caught here
        // before the wait below uses it.
        if (!pim) return false;
        system->StartStepping();
        return ReadsUntil([&] { return pim->ConnectionState() == CGeneralCommThread::kConnected; });
    }
    // Plain auto returns by value: the result is copied out while the lock is still held, and the
    // caller may use it after the lock is gone.
    template <typename F>
    auto Seen(F read) {
        auto lock = sim->Lock();
        return read();
    }
    bool Finish() { return ReadsUntil([&] { return !pim->HasCommand(); }); }

    std::shared_ptr<UsbPimSimulator> sim = std::make_shared<UsbPimSimulator>();
    CPCSUSBController* pim = nullptr;
};

TEST_F(PcsUSB, EachFrameByteLeavesAsOneOutputReport) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" })"));
    CPCSDevice* hall = CPCSController::AsUPBDevice(pim->SubDeviceByName(CQMString("Hall")));
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(pim->DimDeviceTo(hall, 100), 1);
    ASSERT_TRUE(Finish());
    // A 7-byte packet: the command byte, 14 hex digits, the checksum's two and the carriage return.
    EXPECT_EQ(Seen([&] { return sim->NOutputReports(); }), 18);
    // The bytes 08 10 01 05 FF 22 64 add up to 0x1A3; the low byte A3 negated is the checksum 5D.
    // The literal is split after \x14 because a hex escape would otherwise swallow the digits that
    // follow.
    EXPECT_EQ(Seen([&] { return sim->Bytes(); }), "\x14" "08100105FF22645D\r");
    EXPECT_TRUE(Seen([&] { return sim->AllReportsWellFormed(); }));
    const auto stats = pim->GetStatistics();
    EXPECT_EQ(stats.nSends, 1);
    EXPECT_EQ(stats.nBytesSent, 18);
}

TEST_F(PcsUSB, AVerificationReadsTheDeviceThroughInputReports) {
    {
        // The block ends before Start(), so the lock is free again when the core begins to talk to
        // the PIM.
        auto lock = sim->Pim().Lock();
        auto& device = sim->Pim().AddDevice(5);
        device.registers[0x07] = 1;
        device.registers[0x09] = 1;
        // Only the five letters are copied, without a terminating zero. The house calls this unit
        // "Hall", so finding it as "Porch" later proves that the name came from the device.
        std::memcpy(&device.registers[0x30], "Porch", 5);
    }
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" })"));
    CPCSDevice* hall = CPCSController::AsUPBDevice(pim->SubDeviceByName(CQMString("Hall")));
    ASSERT_NE(hall, nullptr);
    pim->ResetConfig(hall);
    ASSERT_TRUE(Finish());
    // The whole image came back, the name register with it.
    EXPECT_EQ(pim->SubDeviceByName(CQMString("Porch")), hall);
    EXPECT_EQ(hall->Register(0x09), 1);
    EXPECT_GT(pim->GetStatistics().nReceives, 16);
}

TEST_F(PcsUSB, APulledPimIsOpenedAgainWhenPluggedIn) {
    ASSERT_TRUE(Start(""));
    Seen([&] {
        sim->Pull();
        return 0;
    });
    // Waiting for the failed open first makes sure the loss was noticed; otherwise the next wait
    // could succeed on the old connected state.
    ASSERT_TRUE(ReadsUntil([&] { return pim->ConnectionState() == CGeneralCommThread::kOpenFailed; }));
    Seen([&] {
        sim->PlugIn();
        return 0;
    });
    ASSERT_TRUE(ReadsUntil([&] { return pim->ConnectionState() == CGeneralCommThread::kConnected; }));
    StopThreads();
    EXPECT_EQ(pim->ConnectionState(), CGeneralCommThread::kClosed);
}

TEST(PcsUSBReport, TheCountInTheLowBitsOfByteOneSaysHowManyBytesFollow) {
    const std::uint8_t report[9] = {0x00, 0x33, 'P', 'A', '\r', 'x', 'y', 0, 0};
    EXPECT_EQ(CPCSUSBController::ReportBytes(report, 9), (std::vector<std::uint8_t>{'P', 'A', '\r'}));
    const std::uint8_t none[9] = {0x00, 0x30};
    EXPECT_TRUE(CPCSUSBController::ReportBytes(none, 9).empty());
    CCallLog::Enable(true);
    CCallLog::Clear();
    // 0x37 claims seven bytes, but a report of four has only two after its header, so nothing is
    // returned and the assertion is logged. With 0x33 above, three bytes are taken and "xy" is
    // left out.
    const std::uint8_t claims[4] = {0x00, 0x37, 'P', 'A'};
    EXPECT_TRUE(CPCSUSBController::ReportBytes(claims, 4).empty());
    EXPECT_EQ(CCallLog::Entries(), (std::vector<std::string>{"AssertWrap(pcsusb, 263)"}));
}

}  // namespace
