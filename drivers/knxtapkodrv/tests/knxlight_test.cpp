// The KNX lighting controller on the Tapko interface against the simulated module: the core's
// lighting operations as group writes, bus telegrams as device states, shades, scenes and the
// datapoint tables kept with the house.
#include <memory>

#include "common/memoryfile.h"
#include "common/qmmsg.h"
#include "drivers/knxtapkodrv/KNX_Light.h"
#include "drivers/knxtapkodrv/datapointknx.h"
#include "drivers/knxtapkodrv/knxlightingdevice.h"
#include "knxtapkofixture.h"

namespace qmtest {
namespace {

// Group addresses of the bus devices: the hall dimmer's switch 1/1/1 (2305), brightness 1/1/2,
// switch status 1/1/3, brightness status 1/1/4, relative dim 1/1/5; the switch 1/2/1 (2561);
// the shade's up/down 2/0/1 (4097) and louvre 2/0/2; the 8-bit scene 3/0/1 (6145).
constexpr const char* kLights = R"({ "name": "Lights", "type": 3040, "link": "KNX", "devices": [
  { "type": 8146, "name": "Hall", "config": [5, 11, 2305, 0, 0, 19, 2307, 0, 0, 12, 2306, 39, 0, 20, 2308, 39, 0, 14, 2309, 35, 0] },
  { "type": 8146, "name": "Den", "config": [2, 12, 2310, 41, 0, 20, 2311, 41, 0] },
  { "type": 8145, "name": "Porch", "config": [2, 11, 2561, 0, 0, 19, 2562, 0, 0] },
  { "type": 8156, "name": "Blind", "config": [3, 17, 4097, 7, 0, 18, 4098, 21, 0, 12, 4099, 39, 0] },
  { "type": 8155, "name": "Evening", "config": [1, 13, 6145, 182, 5] },
  { "type": 8154, "name": "Party", "config": [2, 15, 6146, 20, 1, 16, 6147, 20, 1] } ] })";

// Fixture for a house whose lighting controller is linked to the simulated module. The tests call
// the controller directly, then compare the lines the module received, the device states and the
// entries of the call log.
class KnxLightTest : public KnxTapkoTest {
protected:
    void SetUp() override {
        StartHouse(kLights);
        lights = Component<CLightDeviceCtrlKNX>("Lights");
        ASSERT_NE(lights, nullptr);
        // Loading the house may leave entries in the log. The tests look for entries and count
        // them, so they have to start from an empty log.
        CCallLog::Clear();
    }
    CLightingDevice* Device(const char* name) { return lights->SubDeviceByName(CQMString(name)); }
    // The lines the module took for the operations so far.
    std::vector<std::string> Sent(std::size_t n) {
        // Waits for at least n lines and an idle link, then returns everything received. A
        // superfluous line therefore makes the caller's comparison fail instead of going
        // unnoticed.
        EXPECT_TRUE(PassUntil([&] { return Commands().size() >= n && Quiet(); }));
        std::vector<std::string> lines = Commands();
        auto lock = sim.Lock();
        // Emptying the list lets the next call count from zero again, so each check sees only the
        // lines of its own operation.
        ClearCommands();
        return lines;
    }
    // Puts a value on the bus as if device 1.1.5 had sent it. Length class 0 is for short values
    // such as a switch bit, 1 for a value of one byte.
    bool Telegram(const std::string& address, int lengthClass, const std::string& value) {
        return sim.ChangeBusValue("1.1.5", address, {lengthClass, value});
    }

    CLightDeviceCtrlKNX* lights = nullptr;
};

using Lines = std::vector<std::string>;

// The same percentage gives different bytes, as the two dimmers use different datapoint types. 50
// percent of 255 is 127.5: Hall (DPT 39) rounds it to 128, $80, while Den (DPT 41) cuts it to 127,
// $7F. The states are 150 plus the percentage, so 50 gives 200 and 100 gives 250; off is 1.
TEST_F(KnxLightTest, DimWritesTheLevelInTheBrightnessDptAndSetsTheStateAtOnce) {
    struct Case {
        const char* device;
        int percent;
        const char* line;
        int state;
    };
    for (const Case& c : {Case{"Hall", 50, "tds (1/1/2 $01) $80", 200}, Case{"Den", 50, "tds (1/1/6 $01) $7F", 200},
                          Case{"Hall", 100, "tds (1/1/2 $01) $FF", 250}, Case{"Den", 100, "tds (1/1/6 $01) $FF", 250},
                          Case{"Den", 0, "tds (1/1/6 $01) $00", 1}}) {
        EXPECT_EQ(lights->DimDeviceTo(Device(c.device), c.percent), 1);
        // The state is checked before Sent runs any pass, which shows that it does not wait for
        // the module.
        EXPECT_EQ(Device(c.device)->QMState(), c.state) << c.line;
        EXPECT_EQ(Sent(1), Lines{c.line});
    }
}

TEST_F(KnxLightTest, ASecondDimOfADeviceReplacesTheFirstInTheQueue) {
    // The link is busy with a read, so both dims wait in the queue.
    QueueRead("7/7/7");
    lights->DimDeviceTo(Device("Hall"), 20);
    lights->DimDeviceTo(Device("Hall"), 60);
    lights->DimDeviceTo(Device("Den"), 30);
    // No pass has run yet, so the read still counts. The three entries are the read, Hall at 60
    // and Den at 30; Hall at 20 is gone.
    EXPECT_EQ(bus->NQueued(), 3);
    // Writes go before reads.
    EXPECT_EQ(Sent(3), (Lines{"tds (1/1/2 $01) $99", "tds (1/1/6 $01) $4C", "trs (7/7/7)"}));
}

TEST_F(KnxLightTest, OnAndOffUseTheSwitchObjectWhenItHasAnAddressAndTheLevelOtherwise) {
    // Hall has a brightness object too, but its switch object at 1/1/1 takes precedence. The
    // status addresses are not written.
    EXPECT_EQ(lights->ActivateDevice(Device("Hall")), 1);
    EXPECT_EQ(lights->DeactivateDevice(Device("Porch")), 1);
    EXPECT_EQ(Sent(2), (Lines{"tds (1/1/1 $00) $01", "tds (1/2/1 $00) $00"}));
    // The Den dimmer has no switch object.
    EXPECT_EQ(lights->ActivateDevice(Device("Den")), 1);
    // Without a switch object, on is a dim to 100 percent and off a dim to 0, so the state changes
    // at once here as well.
    EXPECT_EQ(Device("Den")->QMState(), 250);
    EXPECT_EQ(Sent(1), Lines{"tds (1/1/6 $01) $FF"});
    EXPECT_EQ(lights->DeactivateDevice(Device("Den")), 1);
    EXPECT_EQ(Device("Den")->QMState(), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (1/1/6 $01) $00"});
}

TEST_F(KnxLightTest, BusTelegramsSetTheStatesOfTheirDevices) {
    struct Case {
        const char* device;
        const char* address;
        int lengthClass;
        const char* value;
        int state;
    };
    // For a switch, state 0 is on and 1 is off. A dimmer's byte is turned back into a percentage:
    // $80 is 128/255, 50 percent, state 200; $7F on Den is 49.8, cut to 49, state 199. Rows for
    // the same device alternate its state, so that the wait cannot end on the value left by the
    // row before.
    for (const Case& c : {Case{"Porch", "1/2/2", 0, "$01", 0}, Case{"Porch", "1/2/1", 0, "$00", 1},
                          Case{"Hall", "1/1/4", 1, "$FF", 250}, Case{"Hall", "1/1/4", 1, "$00", 1},
                          Case{"Hall", "1/1/2", 1, "$80", 200}, Case{"Den", "1/1/7", 1, "$7F", 199}}) {
        CCallLog::Clear();
        ASSERT_TRUE(Telegram(c.address, c.lengthClass, c.value));
        ASSERT_TRUE(PassUntil([&] { return Device(c.device)->QMState() == c.state; })) << c.address << " " << c.value;
        EXPECT_TRUE(CCallLog::Contains("UpdateScenes(1)"));
    }
    // A value that does not fit the datapoint (a byte for a switch) and an address no device
    // has change nothing.
    CCallLog::Clear();
    // The two ineffective telegrams go first and a valid one for Hall last. Once Hall shows 175
    // (64/255 is 25 percent), the earlier ones have been handled too, and the checks below mean
    // something.
    ASSERT_TRUE(Telegram("1/2/2", 1, "$01"));
    ASSERT_TRUE(Telegram("9/0/9", 0, "$01"));
    ASSERT_TRUE(Telegram("1/1/4", 1, "$40"));
    ASSERT_TRUE(PassUntil([&] { return Device("Hall")->QMState() == 175; }));
    EXPECT_EQ(Device("Porch")->QMState(), 1);
    // The single update belongs to Hall; a second would mean that one of the ignored telegrams had
    // been taken as a change.
    EXPECT_EQ(CCallLog::Count("UpdateScenes(1)"), 1);
}

TEST_F(KnxLightTest, ScenesRecallAndStoreTheirNumber) {
    EXPECT_EQ(lights->ActivateDevice(Device("Evening")), 1);
    // The scene number 5 from the configuration goes out counted from zero, as $04. Storing sets
    // the top bit of the same byte: $80 + $04 is $84.
    EXPECT_EQ(Sent(1), Lines{"tds (3/0/1 $01) $04"});
    EXPECT_EQ(lights->ExecuteStoreScene(Device("Evening")), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (3/0/1 $01) $84"});
    EXPECT_EQ(lights->ActivateDevice(Device("Party")), 1);
    // Party has one-bit objects instead of a scene number, with separate addresses: 3/0/2 recalls
    // and 3/0/3 stores.
    EXPECT_EQ(Sent(1), Lines{"tds (3/0/2 $00) $01"});
    EXPECT_EQ(lights->ExecuteStoreScene(Device("Party")), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (3/0/3 $00) $01"});
    // A dimmer stores no scene.
    EXPECT_EQ(lights->ExecuteStoreScene(Device("Hall")), 0);
    // The passes give a wrongly queued command the time to reach the module; without them the
    // empty list would prove nothing.
    Passes(5);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(KnxLightTest, AShadeMovesReportsItsRampAndIsTakenToHaveStoppedAfterThirtySeconds) {
    CLightingDevice* blind = Device("Blind");
    // Only the start of the log entry. Each check appends the direction: 1 for up, -1 for down and
    // 0 for stopped.
    const std::string moving = "BroadcastRampState(" + std::to_string(lights->ID()) + ", " + std::to_string(blind->ID());
    EXPECT_EQ(lights->ExecuteRampDevice(blind, 134), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (2/0/1 $00) $00"});
    EXPECT_TRUE(CCallLog::Contains(moving + ", 1)"));
    // The stop is inferred from the clock in the idle pass. After 29 seconds the shade still
    // counts as moving; another 1.5 seconds make 30.5 and pass the limit.
    clock.Advance(29000);
    system->IdlePass();
    EXPECT_FALSE(CCallLog::Contains(moving + ", 0)"));
    clock.Advance(1500);
    system->IdlePass();
    EXPECT_TRUE(CCallLog::Contains(moving + ", 0)"));

    // The log already holds a stop entry from the first movement, which would satisfy the check
    // after action 136 below.
    CCallLog::Clear();
    EXPECT_EQ(lights->ExecuteRampDevice(blind, 135), 1);
    EXPECT_TRUE(CCallLog::Contains(moving + ", -1)"));
    EXPECT_EQ(lights->ExecuteRampDevice(blind, 136), 1);
    EXPECT_TRUE(CCallLog::Contains(moving + ", 0)"));
    // The stop replaced the down command in the queue, if it was still there.
    const Lines lines = Sent(1);
    // One or two lines may have arrived, depending on whether the down command had already left
    // the queue, so only the last is compared.
    EXPECT_EQ(lines.back(), "tds (2/0/2 $00) $00");
    // The louvre steps, and actions a shade does not know.
    EXPECT_EQ(lights->ExecuteDeviceFunction(blind, 139), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (2/0/2 $00) $01"});
    EXPECT_EQ(lights->ExecuteDeviceFunction(blind, 138), 1);
    EXPECT_EQ(Sent(1), Lines{"tds (2/0/2 $00) $00"});
    EXPECT_EQ(lights->ExecuteDeviceFunction(blind, 140), 0);
    // Action 133 is answered with 1 although no telegram follows, so the answer alone does not
    // show that something was sent.
    EXPECT_EQ(lights->ExecuteRampDevice(blind, 133), 1);
    Passes(5);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(KnxLightTest, ADimmerRampSendsRelativeDimCodesAndAnswersThatItWasSent) {
    struct Case {
        int action;
        const char* line;
    };
    // The code is a direction bit, worth 8, and a three-bit step. Up is 8 + 1, $09, and down is
    // $01. A stop has step 0 but keeps the direction of the ramp before it, $08 after up and $00
    // after down, so the order of these rows matters.
    for (const Case& c : {Case{134, "tds (1/1/5 $00) $09"}, Case{136, "tds (1/1/5 $00) $08"}, Case{135, "tds (1/1/5 $00) $01"},
                          Case{136, "tds (1/1/5 $00) $00"}}) {
        EXPECT_EQ(lights->ExecuteRampDevice(Device("Hall"), c.action), 1) << c.action;
        EXPECT_EQ(Sent(1), Lines{c.line});
    }
    // The Den dimmer has no relative-dim datapoint: nothing is sent.
    EXPECT_EQ(lights->ExecuteRampDevice(Device("Den"), 134), 0);
    // A dimmer ramp left running is cleared by the idle pass, and that is broadcast.
    EXPECT_EQ(lights->ExecuteRampDevice(Device("Hall"), 135), 1);
    clock.Advance(31000);
    system->IdlePass();
    EXPECT_TRUE(CCallLog::Contains("BroadcastRampState(" + std::to_string(lights->ID()) + ", " + std::to_string(Device("Hall")->ID()) + ", 0)"));
}

TEST_F(KnxLightTest, ConfigurationRecordsReadBackAndTheTablesSurviveTheSavedData) {
    CQMMSG msg(0, 0);
    // The record is the number of datapoints, then type, group address, DPT and extra value for
    // each: the same layout as the "config" lists above.
    lights->GetKNXConfig(Device("Evening"), &msg);
    msg.ResetRead();
    std::vector<int> ints;
    for (std::int32_t v; msg.GetInt(&v);) ints.push_back(v);
    EXPECT_EQ(ints, (std::vector<int>{1, 13, 6145, 182, 5}));

    CMemoryFile file;
    ASSERT_EQ(lights->WriteData(&file, CSystem::kDataVersion), 1);
    CSystemComponentDef def(3040, "Tapko SIM-KNX", "", 0, 0);
    // This copy belongs to no house and has no link. Its devices and their tables can only come
    // from the file.
    CLightDeviceCtrlKNX copy(&def);
    ASSERT_EQ(copy.ReadData(&file, CSystem::kDataVersion), 1);
    ASSERT_EQ(copy.NSubDevices(), 6);
    auto* hall = dynamic_cast<CKNXLightingDevice*>(copy.SubDeviceByName(CQMString("Hall")));
    ASSERT_NE(hall, nullptr);
    const CDataPointKNX* brightness = hall->Datapoints().FindByType(12);
    ASSERT_NE(brightness, nullptr);
    EXPECT_EQ(brightness->GroupAddress(), 2306);
    EXPECT_EQ(brightness->DptIndex(), 39);
    EXPECT_EQ(hall->Capabilities() & CKNXLightingDevice::kDimCapability, CKNXLightingDevice::kDimCapability);

    // A record of more datapoints than a device can have is refused and leaves the table empty.
    CQMMSG big(0, 0);
    // 1025 is one above the largest count accepted. The refusal is logged as an assertion.
    big.PutInt(1025);
    big.ResetRead();
    lights->SetKNXConfig(Device("Porch"), &big);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(knxconfig, 74)"));
    // With its table emptied, Porch has neither a switch nor a brightness object to write to, so
    // switching it on now answers 0.
    EXPECT_EQ(lights->ActivateDevice(Device("Porch")), 0);
}

TEST_F(KnxLightTest, DevicesAnswerTheQueriesOfTheirType) {
    struct Case {
        const char* device;
        int dim, toggle, on, off, control;
    };
    // A shade can be dimmed but not switched or toggled, and a scene can only be turned on.
    // Control type 202 fits just the device whose default is 178, the shade.
    for (const Case& c : {Case{"Hall", 1, 1, 1, 1, 141}, Case{"Porch", 0, 1, 1, 1, 145}, Case{"Blind", 1, 0, 0, 0, 178},
                          Case{"Evening", 0, 0, 1, 0, 200}, Case{"Party", 0, 0, 1, 0, 200}}) {
        CLightingDevice* device = Device(c.device);
        EXPECT_EQ(device->CanDim(), c.dim) << c.device;
        EXPECT_EQ(device->CanToggle(), c.toggle) << c.device;
        EXPECT_EQ(device->CanTurnOn(), c.on) << c.device;
        EXPECT_EQ(device->CanTurnOff(), c.off) << c.device;
        EXPECT_EQ(device->DefaultControlType(), c.control) << c.device;
        EXPECT_EQ(device->CompatibleWithControlType(202), c.control == 178 ? 1 : 0) << c.device;
    }
    EXPECT_EQ(Device("Party")->CompatibleWithControlType(200), 1);
    EXPECT_EQ(lights->IncludeInBulk(Device("Hall")), 1);
    EXPECT_EQ(lights->IncludeInBulk(Device("Blind")), 0);
    EXPECT_EQ(lights->IncludeInBulk(Device("Evening")), 0);
}

TEST_F(KnxTapkoTest, WithoutATapkoInterfaceTheLightingOperationsAnswerZero) {
    // The component has no "link" entry, so there is no interface to queue a command on.
    ASSERT_TRUE(LoadHouse(QM_KNXTAPKODRV_PLUGIN, R"({ "components": [ { "name": "Lights", "type": 3040, "devices": [
  { "type": 8146, "name": "Hall", "config": [1, 12, 2306, 39, 0] } ] } ] })"));
    auto* lights = dynamic_cast<CLightDeviceCtrlKNX*>(system->ComponentByName("Lights"));
    ASSERT_NE(lights, nullptr);
    CLightingDevice* hall = lights->SubDeviceByName(CQMString("Hall"));
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(lights->DimDeviceTo(hall, 50), 0);
    EXPECT_EQ(lights->ActivateDevice(hall), 0);
    EXPECT_EQ(lights->DeactivateDevice(hall), 0);
    EXPECT_EQ(lights->ExecuteRampDevice(hall, 134), 0);
    // With an interface a dim sets the state at once; here the failed dim to 50 must leave it at
    // off.
    EXPECT_EQ(hall->QMState(), 1);
}

}  // namespace
}  // namespace qmtest
