// The Video Storm, Xantech, Key Digital and Gefen switches' outputs, the whole road through real
// processes: our gateway with a house holding the four switches on their lines, each switch's
// simulator program at its line's far end, and on the panel's side the zone model on its own
// connection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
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

class FourSwitchRoad : public ::testing::Test {
protected:
    // Starts the gateway once the simulators' own state is set by their remote controls.
    void Start(const std::vector<std::string>& xantechKeypad = {}) {
        for (const std::string& line : xantechKeypad) ASSERT_TRUE(xantech.Remote(line));
        for (const qmtest::SimulatorProgram* simulator : {&videostorm, &xantech, &keydigital, &gefen})
            ASSERT_FALSE(simulator->Pty().empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + videostorm.Pty() + R"(", "COM2": ")" + xantech.Pty() +
                                         R"(", "COM3": ")" + keydigital.Pty() + R"(", "COM4": ")" + gefen.Pty() + R"(" },
  "links": [ { "name": "Chain", "interface": 26, "serial": { "port": "COM1" }, "trace": true },
             { "name": "HDMI link", "interface": 62, "serial": { "port": "COM4" }, "trace": true } ],
  "components": [ { "name": "Den matrix", "type": 10027, "link": "Chain", )" + Sources("IN ", ", (digital coax, analog)") + R"( },
                  { "name": "Loft matrix", "type": 10115, "link": "Chain", "address": 1, )" + Sources("IN ", ", (digital coax, analog)") + R"( },
                  { "name": "Patio audio", "type": 10068, "serial": { "port": "COM2" }, "trace": true, )" + Sources("In ") + R"( },
                  { "name": "HDMI switch", "type": 10030, "serial": { "port": "COM3" }, "trace": true, )" + Sources("IN ") + R"( },
                  { "name": "HDMI matrix", "type": 10125, "link": "HDMI link", )" + Sources("Input ") + R"( } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        zones.clear();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }

    // A switch's first four inputs by the names it gives them.
    static std::string Sources(const std::string& before, const std::string& after = "") {
        std::string list;
        for (int n = 1; n <= 4; ++n)
            list += std::string(n > 1 ? ", " : "") + R"({ "name": ")" + before + std::to_string(n) + after + R"(" })";
        return R"("sources": [ )" + list + " ]";
    }
    // The media tab's zones of the switch, each with its zone model on the panel's connection.
    std::vector<CAudioZoneData*> Zones(const std::string& controller) {
        CQMQuery query;
        CQMMSG request(0, 4070), *reply = nullptr;
        std::vector<CAudioZoneData*> models;
        if (query.Ask(&reply, &request) != 1) return models;
        for (const qmtest::ListedZone& listed : qmtest::ZonesOf(*reply, controller)) {
            auto zone = std::make_unique<CAudioZoneData>(listed.id, CQMString(listed.name.c_str()), listed.options, listed.flags);
            for (const qmtest::ListedSource& source : listed.sources)
                zone->AddSource(source.id, source.word, CQMString(source.name.c_str()), CQMString(""));
            models.push_back(zone.get());
            zones.push_back(std::move(zone));
        }
        return models;
    }
    // Whether the zone's current source is its source at that index.
    static bool Shows(const CAudioZoneData& zone, int index) {
        return zone.GetSource(index) && zone.GetCurrentSourceID() == zone.GetSource(index)->id;
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram videostorm{root, "videostorm", QM_VIDEOSTORM_SIMULATOR, {}};
    qmtest::SimulatorProgram xantech{root, "xantech", QM_XANTECH_SIMULATOR, {}};
    qmtest::SimulatorProgram keydigital{root, "keydigital", QM_KEYDIGITAL_SIMULATOR, {}};
    qmtest::SimulatorProgram gefen{root, "gefen", QM_GEFEN_SIMULATOR, {}};
    qmtest::GatewayProcess gateway{root,
                                   QM_GATEWAY,
                                   {{QM_VIDEOSTORM_PLUGIN, "videostormdrv.so"},
                                    {QM_XANTECH_PLUGIN, "xantechdrv.so"},
                                    {QM_KEYDIGITAL_PLUGIN, "keydigitaldrv.so"},
                                    {QM_GEFEN_PLUGIN, "gefendrv.so"}}};
    CQMServer panel;
    std::vector<std::unique_ptr<CAudioZoneData>> zones;
};

// The media tab lists each switch's outputs; the panel's choice of the third input for an output
// writes the switch's route (for a unit of the chain behind its prefix), and the output is on
// with that source in the controller: registered with the route by the chain, the HD44 and, at
// once since it answers nothing, the Gefen.
TEST_F(FourSwitchRoad, APanelsSourceRoutesEachSwitchAndComesBack) {
    Start();
    struct Case {
        const char* controller;
        std::size_t outputs;
        int output;  // from 0
        const char* route;
        qmtest::SimulatorProgram* simulator;
        // The MSW registers its outputs' sources but never an output on, and an output that is
        // off shows no source: its outputs show the panel's choice only.
        bool registersOn = true;
    };
    const Case cases[] = {
        {"Den matrix", 4, 1, "V23D", &videostorm},   {"Loft matrix", 8, 4, "/FV53D", &videostorm},
        {"Patio audio", 8, 0, "!1SS3+", &xantech},   {"HDMI switch", 8, 5, "0223", &keydigital, false},
        {"HDMI matrix", 4, 2, "b", &gefen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        const std::vector<CAudioZoneData*> outputs = Zones(c.controller);
        ASSERT_EQ(outputs.size(), c.outputs);
        CAudioZoneData& zone = *outputs[static_cast<std::size_t>(c.output)];
        ASSERT_EQ(zone.GetSourceCount(), 4);
        EXPECT_FALSE(zone.GetSource(2)->name.IsEmpty());
        zone.SelectSource(zone.GetSource(2));
        ASSERT_TRUE(qmtest::WaitUntil([&] { return c.simulator->Received(c.route); }, 20000)) << c.simulator->Output();
        EXPECT_TRUE(qmtest::PumpUntil(panel, [&] { return Shows(zone, 2); })) << gateway.Trace();
        if (!c.registersOn) continue;
        // A panel that looks at the output afresh gets the controller's state, not its own choice.
        CAudioZoneData& fresh = *Zones(c.controller).at(static_cast<std::size_t>(c.output));
        EXPECT_TRUE(qmtest::PumpUntil(panel, [&] { return Shows(fresh, 2); })) << gateway.Trace();
    }
}

// What the switches' own keypads and front panels do reaches the panel: the HD44's zones as they
// answer the queries on connection, and a route made at the chain's CMX unit with its next status
// report, which turns the output on.
TEST_F(FourSwitchRoad, TheSwitchesOwnChangesReachThePanel) {
    Start({"zone 2 on 4"});
    CAudioZoneData& patio = *Zones("Patio audio").at(1);
    EXPECT_TRUE(qmtest::PumpUntil(panel, [&] { return Shows(patio, 3); })) << gateway.Trace();

    CAudioZoneData& loft = *Zones("Loft matrix").at(2);
    ASSERT_TRUE(videostorm.Remote("route 1 3 4 coax"));
    EXPECT_TRUE(qmtest::PumpUntil(panel, [&] { return Shows(loft, 3); }, 30000)) << gateway.Trace();
}

}  // namespace
