// I/O modules: their input and output components, points that follow the links, and output
// points that switch the module's channels.
#include <gtest/gtest.h>

#include "drivers/pcsdrv/tests/pcsfixture.h"
#include "drivers/pcsdrv/upbio.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// Tests here write registers straight into the plug-in's copy of a module, then feed in powerline
// traffic or switch points and look at what the bound components show.
class UpbModules : public qmtest::PcsTest {
protected:
    // Picks components by type and by the module's ID alone; the controller's ID is not compared,
    // so modules of two controllers with equal IDs would both match.
    template <typename T>
    std::vector<T*> Bound(CPCSDevice* module) {
        std::vector<T*> found;
        for (CSystemComponent* component : system->Components())
            if (auto* io = dynamic_cast<T*>(component); io && io->DeviceID() == module->ID()) found.push_back(io);
        return found;
    }
    static std::vector<std::string> Names(CIOController* io) {
        std::vector<std::string> names;
        for (int i = 0; i < io->NPoints(); ++i) names.push_back(NarrowText(io->Point(i)->Name()));
        return names;
    }
    bool Receive(const qmtest::PimSimulator::Packet& packet) {
        // The count is taken before sending, so a trace of this very packet ends the wait, not an
        // earlier one. When it returns true, the controller has traced a further message.
        const int before = TraceCount("RAWMSG");
        return sim.Send(qmtest::PimSimulator::Report(packet)) && PassUntil([&] { return TraceCount("RAWMSG") > before; });
    }
};

TEST_F(UpbModules, AnIOModuleGetsItsComponentsOnceAndLinkTrafficSetsTheirPoints) {
    ASSERT_TRUE(Start(R"({ "type": 8047, "name": "Garage", "address": "20" })"));
    CPCSDevice* garage = Device("Garage");
    // Exactly one component of each kind must be bound after this call; the size checks below
    // would catch a duplicate.
    EXPECT_EQ(pim->InstallIO(garage), 1);
    ASSERT_EQ(Bound<CUPBInput>(garage).size(), 1u);
    ASSERT_EQ(Bound<CUPBOutput>(garage).size(), 1u);
    CUPBInput* inputs = Bound<CUPBInput>(garage)[0];
    CUPBOutput* outputs = Bound<CUPBOutput>(garage)[0];
    EXPECT_EQ(Names(inputs), (std::vector<std::string>{"Input 1", "Input 2", "Input 3"}));
    EXPECT_EQ(Names(outputs), (std::vector<std::string>{"Ouput 1", "Ouput 2"}));
    EXPECT_EQ(inputs->ControllerID(), pim->CLightDeviceCtlr::ID());

    std::uint8_t* r = garage->Registers();
    // Points count from 0 and channels from 1, so channel 2 is Point(1). Its record starts at
    // 0x70, which is 0x40 + 48.
    r[0x40 + 48] = 11;  // output channel 2 follows link 11 at level 100
    r[0x41 + 48] = 100;
    r[0xA8] = 12;       // input 2 sends Activate Link 12, then Deactivate Link 12
    r[0xA9] = 0x20;
    r[0xAC] = 12;
    r[0xAD] = 0x21;
    // 0x8904 marks a link packet of 9 bytes: 7 of header and checksum plus the two data bytes. The
    // link, 11, stands where a unit ID would, followed by the source unit 3.
    ASSERT_TRUE(Receive({0x8904, 1, 11, 3, 0x20, {0xFF, 0xFF}}));
    EXPECT_EQ(outputs->Point(1)->State(), 1);
    EXPECT_EQ(outputs->Point(0)->State(), 0);
    // Source 20 is the module's own address, so this is the packet its second input would send:
    // link 12 with command 0x20, as set in the registers above.
    ASSERT_TRUE(Receive({0x8904, 1, 12, 20, 0x20, {0xFF, 0xFF}}));
    EXPECT_EQ(inputs->Point(1)->State(), 1);
    ASSERT_TRUE(Receive({0x8904, 1, 12, 20, 0x21, {0xFF, 0xFF}}));
    EXPECT_EQ(inputs->Point(1)->State(), 0);

    garage->SetName(CQMString("Shed"));
    // Both components take the module's name, so after this notification they must show the new
    // one.
    pim->NotifySubDeviceNameChanged(garage);
    EXPECT_TRUE(inputs->Name() == "Shed");
    EXPECT_TRUE(outputs->Name() == "Shed");
}

TEST_F(UpbModules, SwitchingAnOutputPointOfAnOutputModuleSendsAGotoForItsChannel) {
    Seen([&] { return &sim.AddDevice(9); });
    ASSERT_TRUE(Start(R"({ "type": 8049, "name": "Relays", "address": "9" })"));
    CPCSDevice* relays = Device("Relays");
    ASSERT_EQ(pim->InstallIO(relays), 1);
    EXPECT_TRUE(Bound<CUPBInput>(relays).empty());
    ASSERT_EQ(Bound<CUPBOutput>(relays).size(), 1u);
    CUPBOutput* outputs = Bound<CUPBOutput>(relays)[0];
    EXPECT_EQ(outputs->SetOutput(outputs->Point(1), 1), 1);
    // The state is checked before Drain(): the point changes as soon as the controller accepts the
    // command, and the packet is looked for afterwards.
    EXPECT_EQ(outputs->Point(1)->State(), 1);
    // Back at -1, the module no longer has a channel picked out for later commands.
    EXPECT_EQ(relays->SpecifiedChannel(), -1);
    ASSERT_TRUE(Drain());
    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].mdid, 0x22);
    EXPECT_EQ(packets[0].did, 9);
    // Level 100 comes first and the channel, 2, last; the channel is the point's own number, not
    // its index 1.
    EXPECT_EQ(packets[0].data, (std::vector<std::uint8_t>{100, 0xFF, 2}));
    // A point numbered 0 is no channel.
    CIOPoint zero(CQMString("Zero"), 0, 0);
    EXPECT_EQ(outputs->SetOutput(&zero, 1), 0);
    EXPECT_EQ(zero.State(), 0);
}

// The three-phase repeater's controller carries no output switching: the point keeps its state.
TEST_F(UpbModules, UnderAThreePhaseControllerAnOutputPointNeverSwitches) {
    ASSERT_TRUE(Start(""));
    // Static, so that the definition outlives the controller built from it.
    static CSystemComponentDef def(CPCSController::kThreePhaseTypeId, CQMString("PCS PRR"), CQMString("Network ID"), 0, 0);
    auto* repeater = new CPCSController(&def);
    system->AddComponent(repeater, 1);
    CPCSDevice* relays = CPCSController::AsUPBDevice(repeater->AddNewSubDevice(8049, CQMString("Relays"), 0));
    ASSERT_NE(relays, nullptr);
    relays->SetDeviceAddress(9);
    ASSERT_EQ(repeater->InstallIO(relays), 1);
    ASSERT_EQ(Bound<CUPBOutput>(relays).size(), 1u);
    CUPBOutput* outputs = Bound<CUPBOutput>(relays)[0];
    // The module and its output exist, but CUPBIO::Controller() accepts only the serial and USB
    // types and yields null here, so SetOutput() gives up before it touches the point or queues
    // anything.
    EXPECT_EQ(outputs->SetOutput(outputs->Point(1), 1), 0);
    EXPECT_EQ(outputs->Point(1)->State(), 0);
    EXPECT_EQ(repeater->NQueued(), 0);
}

}  // namespace
