// Keypads: buttons pressed from the controller, indicators that follow the links, and the link
// sub-devices made for the links the devices use.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "drivers/pcsdrv/tests/pcsfixture.h"

namespace {

using Packet = qmtest::PimSimulator::Packet;

constexpr const char* kKeypadAndDimmer = R"({ "type": 8026, "name": "Keypad", "address": "12" },
    { "type": 8025, "name": "Hall", "address": "5" })";

class PcsKeypads : public qmtest::PcsTest {
protected:
    // Button b of a six-button keypad sends the link; its selector's two nibbles pick the
    // command table's entries 0 (Activate Link) and 1 (Deactivate Link).
    static void Button(CPCSDevice* keypad, int button, int link) {
        std::uint8_t* r = keypad->Registers();
        r[0x40 + button] = static_cast<std::uint8_t>(link);
        r[0x48 + 5 * button] = static_cast<std::uint8_t>(link);
        r[0x49 + 5 * button] = 0x01;
        r[0x90] = 0x20;
        r[0x93] = 0x21;
        r[0x8E] = 0x80 | 0x10;  // a link packet with an ACK pulse
    }
};

TEST_F(PcsKeypads, APresetSendsTheButtonsLinkPacketAndAppliesItAsReceived) {
    Seen([&] { return &sim.AddDevice(5); });
    ASSERT_TRUE(Start(kKeypadAndDimmer));
    CPCSDevice* keypad = Device("Keypad");
    CPCSDevice* hall = Device("Hall");
    Button(keypad, 0, 9);
    Record(hall, 0, 9, 60);
    // Preset 4 of a six-button keypad is its first button.
    EXPECT_EQ(pim->ActivateDevicePreset(keypad, 4), 1);
    EXPECT_EQ(hall->QMState(), 210);
    EXPECT_EQ(keypad->Led(0), 1);
    EXPECT_EQ(pim->IsDeviceState(keypad, 0, 0), 1);
    EXPECT_EQ(pim->LastLinkId(), 9);
    ASSERT_TRUE(Drain());
    const auto packets = Packets();
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(packets[0].control, 0x8914);
    EXPECT_EQ(packets[0].did, 9);
    EXPECT_EQ(packets[0].sid, 12);
    EXPECT_EQ(packets[0].mdid, 0x20);
    // Lit, the button's low nibble picks Deactivate Link.
    EXPECT_EQ(pim->ActivateDevicePreset(keypad, 4), 1);
    EXPECT_EQ(hall->QMState(), 1);
    EXPECT_EQ(keypad->Led(0), 0);
    EXPECT_EQ(pim->KeypadFlags(keypad->ID()), static_cast<int>(0x80000000u));
    EXPECT_EQ(pim->KeypadFlags(hall->ID()), 0);
    EXPECT_EQ(pim->TransmitAsDevice(keypad, 0x48, 0, 4), 0);
    EXPECT_EQ(pim->TransmitAsDevice(keypad, 0xFE, 0, 1), 0);
}

TEST_F(PcsKeypads, ChangedIndicatorsOfKeypadLinksQueueIndicatePackets) {
    Seen([&] { return &sim.AddDevice(5); });
    ASSERT_TRUE(Start(kKeypadAndDimmer));
    CPCSDevice* keypad = Device("Keypad");
    Button(keypad, 1, 4);
    Record(Device("Hall"), 0, 4, 30);
    // The dimmer going to the link's level makes the link's state agree: button 1 lights.
    EXPECT_EQ(pim->DimDeviceTo(Device("Hall"), 30), 1);
    EXPECT_EQ(keypad->Led(1), 1);
    EXPECT_EQ(TraceCount("Notify Change State Changed 4 -> 1"), 1);
    ASSERT_TRUE(Drain());
    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1].control, 0x8904);
    EXPECT_EQ(packets[1].did, 4);
    EXPECT_EQ(packets[1].mdid, 0x26);
    EXPECT_EQ(packets[1].data, (std::vector<std::uint8_t>{0xFF, 0xFF}));
}

TEST_F(PcsKeypads, Gen2MasksLightDarkenOrKeepEachIndicator) {
    ASSERT_TRUE(Start(R"({ "type": 8107, "name": "Gen2", "address": "14" })"));
    CPCSDevice* gen2 = Device("Gen2");
    std::uint8_t* r = gen2->Registers();
    r[0xC0] = 6;
    r[0xC1] = 0x08 | 0x10;  // mask A: buttons 3 and 4
    r[0xC2] = 0x10;         // mask B: button 4
    const auto link = [&](int mdid) {
        const std::string report = qmtest::PimSimulator::Report({0x8904, 1, 6, 3, static_cast<std::uint8_t>(mdid), {0xFF, 0xFF}});
        const int before = TraceCount("RAWMSG");
        ASSERT_TRUE(sim.Send(report));
        ASSERT_TRUE(PassUntil([&] { return TraceCount("RAWMSG") > before; }));
    };
    link(0x20);
    EXPECT_EQ(gen2->Led(3), 1);
    EXPECT_EQ(gen2->Led(4), 0);
    link(0x21);
    EXPECT_EQ(gen2->Led(3), 0);
    EXPECT_EQ(gen2->Led(4), 0);
}

TEST_F(PcsKeypads, LinksTheDevicesUseGetLinkSubDevicesAndFreeIdsAreListed) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" },
        { "type": 8028, "name": "Seven", "address": "7" })"));
    CPCSDevice* hall = Device("Hall");
    Record(hall, 0, 1, 0xFF);
    Record(hall, 1, 7, 0);
    Record(hall, 2, 20, 101);
    pim->OnComponentInit();
    ASSERT_NE(Device("All On"), nullptr);
    EXPECT_EQ(Device("All On")->UnitId(), 1);
    ASSERT_NE(Device("Link 20"), nullptr);
    EXPECT_EQ(Device("All Off"), nullptr);
    std::vector<CLinkComponent> components;
    EXPECT_EQ(pim->LoadLinkComponents(Device("Link 20"), components), 1);
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0].DeviceID(), hall->ID());
    EXPECT_EQ(components[0].Action(), 20);
    EXPECT_EQ(pim->LoadLinkComponents(hall, components), 0);
    CQMMSG msg(0, 0);
    pim->GetNewAddressRange(&msg, 8028);
    msg.ResetRead();
    // Links 1, 7 and 20 have their devices.
    EXPECT_EQ(msg.X_GetInt(), 252);
    EXPECT_EQ(msg.X_GetInt(), 2);
    EXPECT_EQ(msg.X_GetInt(), 3);
    CQMMSG other(0, 0);
    pim->GetNewAddressRange(&other, 8025);
    other.ResetRead();
    EXPECT_EQ(other.X_GetInt(), 0);
}

}  // namespace
