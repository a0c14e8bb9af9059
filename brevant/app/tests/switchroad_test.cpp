// The A/V matrix switch's outputs, the whole road through real processes: our gateway with a
// house holding the Extron CrossPoint on its serial line, the switch's simulator program at the
// line's far end, and on the panel's side the zone model on its own connection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brevant/pages/media/kit/auddata.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/zonelist.h"

namespace {

class SwitchRoad : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "extron", QM_EXTRON_SIMULATOR, std::vector<std::string>{});
        const std::string pty = simulator->Pty();
        ASSERT_FALSE(pty.empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + pty + R"(" },
  "components": [ { "name": "Video matrix", "type": 10026, "serial": { "port": "COM1" }, "trace": true,
                    "sources": [ { "name": "IN 1" }, { "name": "IN 2" }, { "name": "IN 3" } ] } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        zone.reset();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_EXTRON_PLUGIN, "extrondrv.so"}}};
    CQMServer panel;
    std::unique_ptr<CAudioZoneData> zone;
};

// The media tab lists the eight outputs with the wired inputs; the panel's source choice for the
// first output routes the input on the switch, and the switch's tie reply comes back to the panel
// as the output's source.
TEST_F(SwitchRoad, APanelsSourceRoutesTheInputAndTheSwitchsReplyComesBack) {
    CQMQuery query;
    CQMMSG request(0, 4070), *reply = nullptr;
    ASSERT_EQ(query.Ask(&reply, &request), 1);
    const std::vector<qmtest::ListedZone> zones = qmtest::ZonesOf(*reply, "Video matrix");
    ASSERT_EQ(zones.size(), 8u);
    const qmtest::ListedZone& first = zones.front();
    EXPECT_EQ(first.name, "Output 1");
    zone = std::make_unique<CAudioZoneData>(first.id, CQMString(first.name.c_str()), first.options, first.flags);
    int thirdId = 0;
    for (const qmtest::ListedSource& source : first.sources) {
        zone->AddSource(source.id, source.word, CQMString(source.name.c_str()), CQMString(""));
        if (source.name == "IN 3") thirdId = source.id;
    }
    ASSERT_EQ(zone->GetSourceCount(), 3);
    zone->SelectSource(zone->GetSource(2));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("3*1!"); }, 20000)) << simulator->Output();
    EXPECT_TRUE(qmtest::PumpUntil(panel, [&] { return zone->GetCurrentSourceID() == thirdId; })) << gateway.Trace();
}

}  // namespace
