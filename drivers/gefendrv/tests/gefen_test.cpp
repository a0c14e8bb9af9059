// The Gefen matrices on their interfaces against the simulator on the fake clock: the route
// texts of both sizes, the route registered at once, the plain queue and its limit.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/gefendrv/gefeninterface.h"
#include "drivers/gefendrv/gefenmatrix.h"
#include "drivers/gefendrv/sim/hdmimatrixsimulator.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

using Strings = std::vector<std::string>;

// One matrix on its interface's line, the simulator at the far end.
class GefenTest : public qmtest::PluginCoreTest {
protected:
    void Start(int size, int interfaceId, int type) {
        sim = std::make_unique<qmtest::HDMIMatrixSimulator>(size);
        wire = std::make_unique<qmtest::DeviceWire>(*sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_GEFENDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "links": [ { "name": "Gefen", "interface": )" + std::to_string(interfaceId) + R"(, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Matrix", "type": )" + std::to_string(type) + R"(, "link": "Gefen" } ] })"));
        matrix = Component<CGefenMatrix>("Matrix");
        ASSERT_TRUE(matrix);
        link = dynamic_cast<CGefenInterface*>(system->LinkByName("Gefen"));
        ASSERT_TRUE(link);
        system->StartStepping();
        ASSERT_TRUE(CommUntil([&] { return link->CommThread() && link->CommThread()->PortOpen(); }));
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }
    Strings Lines() {
        auto lock = wire->Lock();
        return sim->Lines();
    }
    std::vector<int> Routes() {
        auto lock = wire->Lock();
        return sim->routes;
    }
    bool Took(std::size_t count) {
        return PassUntil([&] { return Lines().size() >= count && link->QueuedCommands() == 0; });
    }
    int Route(int output, int input) { return matrix->SetActiveSource(matrix->Zone(output - 1), matrix->Source(input - 1)); }

    std::unique_ptr<qmtest::HDMIMatrixSimulator> sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CGefenMatrix* matrix = nullptr;
    CGefenInterface* link = nullptr;
};

TEST_F(GefenTest, The4x4RoutesByOneCharacterAndRegistersTheRouteAtOnce) {
    Start(4, 62, 10125);
    EXPECT_TRUE(matrix->Zone(2)->Name() == "G4 Output 3");
    EXPECT_TRUE(matrix->Source(1)->ConfigName() == "Input 2");
    EXPECT_TRUE(matrix->SourceName(matrix->Source(1)) == "Source 2");
    EXPECT_TRUE(matrix->Source(1)->DisplayName() == "Source 2");
    ASSERT_EQ(Route(3, 2), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterSourceIsOn", matrix->Zone(2)->ID(), matrix->Source(1)->ID())));
    ASSERT_EQ(Route(4, 4), 1);
    ASSERT_EQ(Route(1, 1), 1);
    ASSERT_TRUE(Took(3));
    EXPECT_EQ(Lines(), (Strings{"a", "g", "1"}));
    EXPECT_EQ(Routes(), (std::vector<int>{1, 0, 2, 4}));
    EXPECT_TRUE(Traced("Set Video Route: Output: 3, Input 2"));
    EXPECT_TRUE(Traced("Keva SEND: a"));

    // A zone or source of another controller, or beyond the matrix.
    CAudioZone stranger(nullptr);
    EXPECT_EQ(matrix->SetActiveSource(&stranger, matrix->Source(0)), 0);
    EXPECT_EQ(matrix->SetActiveSource(matrix->Zone(0), nullptr), 0);
    EXPECT_EQ(link->QueuedCommands(), 0);
    // Zone power is the core's: nothing goes to the matrix.
    matrix->ZoneCommand(matrix->Zone(0), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    EXPECT_EQ(link->QueuedCommands(), 0);
}

TEST_F(GefenTest, The8x8RoutesByLetterAndNumber) {
    Start(8, 63, 10127);
    EXPECT_EQ(link->SerialSettings().baud, 9600);
    ASSERT_EQ(Route(8, 1), 1);
    ASSERT_EQ(Route(2, 7), 1);
    ASSERT_TRUE(Took(2));
    EXPECT_EQ(Lines(), (Strings{"H1", "B7"}));
    EXPECT_EQ(Routes()[7], 1);
}

TEST_F(GefenTest, AFullQueueIsEmptiedAndTheLineComingUpEmptiesIt) {
    Start(4, 62, 10126);
    // The comm thread is held, so that the queue fills.
    for (int i = 0; i < 101; ++i) Route(1, 2);
    EXPECT_EQ(link->QueuedCommands(), 101);
    EXPECT_FALSE(Asserted(".\\gefen_HDMI_4X4interface", 87));
    Route(2, 3);
    EXPECT_TRUE(Asserted(".\\gefen_HDMI_4X4interface", 87));
    EXPECT_EQ(link->QueuedCommands(), 1);
    link->Connected(1);
    EXPECT_EQ(link->QueuedCommands(), 0);
}

TEST_F(GefenTest, WithoutItsInterfaceAMatrixStillRegistersTheRoute) {
    Start(4, 62, 10125);
    CSystemComponentDef def(10125, "Gefen HDMI CAT5-444", "", 0, 0);
    CGEFEN_hdmi4x4 loose(&def);
    loose.Install();
    EXPECT_EQ(loose.Link(), nullptr);
    EXPECT_EQ(loose.SetActiveSource(loose.Zone(0), loose.Source(3)), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterSourceIsOn", loose.Zone(0)->ID(), loose.Source(3)->ID())));
    EXPECT_EQ(link->QueuedCommands(), 0);
}

}  // namespace
