// The INSTEON controller on USB: the plug-in in a core of its own, the simulated PowerLinc V2 on
// the HID bus, the controller's own comm loop stepped by the core.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drivers/x10drv/insteonusb.h"
#include "drivers/x10drv/sim/insteonusbsimulator.h"
#include "tests/support/plugincoretest.h"

namespace {

using qmtest::InsteonModem;
using qmtest::InsteonUsbSimulator;
using Texts = std::vector<std::string>;

constexpr const char* kDeviceName = "insteon-usb";

class InsteonUSB : public qmtest::PluginCoreTest {
protected:
    // The link's report reads time out on the clock in the middle of a pass.
    bool ReadsUntil(const std::function<bool()>& done, bool idle = false) { return TickingUntil(done, idle); }
    InsteonUSB() { platform::RegisterHidDevice(kDeviceName, InsteonUsbSimulator::kVendorId, sim); }
    ~InsteonUSB() override {
        StopCore();
        platform::UnregisterHidDevice(kDeviceName);
    }
    // The controller, connected, its start-up procedure run and its own address known.
    bool Start() {
        const std::string house = R"({ "components": [ { "name": "Link", "type": 3020, "devices": [
            { "type": 8067, "name": "Hall", "address": "1A-2B-3C" } ],
            "settings": { "device": ")" + std::string(kDeviceName) + R"(" } } ] })";
        if (!LoadHouse(QM_X10DRV_PLUGIN, house)) return false;
        link = dynamic_cast<CInsteonUSBController*>(system->ComponentByName("Link"));
        EXPECT_NE(link, nullptr);
        if (!link) return false;
        system->StartStepping();
        return ReadsUntil([&] { return link->OwnAddress() != 0 && link->CommandStackEmpty(); });
    }
    template <typename F>
    auto Seen(F read) {
        auto lock = sim->Lock();
        return read();
    }
    std::vector<int> Counts() {
        return Seen([&] { return sim->Counts(); });
    }

    std::shared_ptr<InsteonUsbSimulator> sim = std::make_shared<InsteonUsbSimulator>();
    CInsteonUSBController* link = nullptr;
};

TEST_F(InsteonUSB, CommandsGoInReportsOfThreeBytesAndAnswersComeBack) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(link->ConnectionState(), CGeneralCommThread::kConnected);
    // Identify, the mask and the read of the own address.
    EXPECT_EQ(Counts(), (std::vector<int>{2, 3, 3, 3, 3}));
    EXPECT_EQ(Seen([&] { return sim->Modem().Commands(); }),
              (Texts{"02 48", "02 46 01 6F FF FF", "02 42 02 01 00 03"}));
    Seen([&] {
        sim->ClearCounts();
        return 0;
    });
    const std::uint8_t seven[7] = {0x02, 0x40, 0x01, 0x65, 0x00, 0x01, 0xFE};
    ASSERT_TRUE(link->SendBytes(seven, 7));
    EXPECT_EQ(Counts(), (std::vector<int>{3, 3, 1}));
    // A device's message reaches the device.
    CInsteonDevice* hall = dynamic_cast<CInsteonDevice*>(link->SubDeviceByName(CQMString("Hall")));
    Seen([&] {
        sim->Send(InsteonModem::FromDevice(0x1A2B3C, 0x0F, 0x11, 0xFF));
        return 0;
    });
    ASSERT_TRUE(ReadsUntil([&] { return hall->QMState() == 250; }));
}

TEST_F(InsteonUSB, AReportMarkedAsTheLastEndsThePreSendDrain) {
    ASSERT_TRUE(Start());
    Seen([&] {
        sim->SendInputReport({0, 0x85, 0x02, 0x47, 0x47, 0x00, 0x06, 0, 0});
        sim->SendInputReport({0, 0x03, 0x02, 0x45, 0x04, 0, 0, 0, 0});
        return 0;
    });
    const std::uint8_t identify[2] = {0x02, 0x48};
    ASSERT_TRUE(link->SendBytes(identify, 2));
    EXPECT_EQ(link->Assembler().NBuffered(), 5);
}

TEST_F(InsteonUSB, ADevicePulledDuringASendIsClosedAndOpenedAgain) {
    ASSERT_TRUE(Start());
    // The procedure is due at the loop's next pass, which meets the device gone.
    clock.Advance(CInsteonController::kProcGapMs);
    link->X10On('A', 1);
    sim->Pull();
    ASSERT_TRUE(ReadsUntil([&] { return link->ConnectionState() == CGeneralCommThread::kWriteFailed; }));
    EXPECT_EQ(link->GetStatistics().nSendErrors, 1);
    sim->PlugIn();
    ASSERT_TRUE(ReadsUntil([&] { return link->ConnectionState() == CGeneralCommThread::kConnected; }));
    EXPECT_GE(link->GetStatistics().nConnectionAttempts, 2);
    EXPECT_EQ(TraceCount("WriteFailed"), 1);
}

}  // namespace
